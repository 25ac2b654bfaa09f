// The checks that tell a damaged file without decoding it: a WAV against the length its header
// declares, a PNG against its chunks' checksums; each on the game's own file, whole and damaged.
#include "engine/platform/SoundFileCheck.h"
#include "engine/render/PngCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives the file's bytes unchanged, since binary mode turns off any line-ending translation. A
// path that cannot be opened gives an empty string, not an error, so each test first asserts a
// least size.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct Damage {
    const char* what;
    // Takes the bytes by value, so each case spoils its own copy and the whole file serves them
    // all.
    std::function<std::string(std::string)> make;
    const char* said; // a part of what the check says; "" when the file is sound
};

TEST(ResourceFileCheckTest, AWavIsWholeOnlyWithTheBytesItsHeaderDeclares)
{
    const std::string wav = readFile(fs::path(MIRROWEND_SOURCE_DIR) / "res/sounds/button.wav");
    ASSERT_GT(wav.size(), 1000u);
    // Overwrites four bytes with v, lowest byte first, as RIFF stores its sizes: 1u << 20 becomes
    // 00 00 10 00. The string keeps its length, so only that field changes.
    auto put32 = [](std::string b, size_t at, uint32_t v) {
        std::string le(4, '\0');
        for (size_t i = 0; i < 4; ++i)
            le[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b.replace(at, 4, le);
    };
    // The offsets are those of a plain 44-byte header: RIFF size at 4, format chunk name at 12,
    // data size at 40. The case without sound sets the RIFF size to 36, which is 44 - 8, so both
    // lengths are true and only the emptiness is left to report.
    const Damage cases[] = {
        {"whole", [](std::string b) { return b; }, ""},
        {"cut to 500 bytes", [](std::string b) { return b.substr(0, 500); }, "cut short"},
        {"without its last byte", [](std::string b) { return b.substr(0, b.size() - 1); }, "cut short"},
        {"a header alone", [](std::string b) { return b.substr(0, 8); }, "not a WAV"},
        {"something else", [](std::string b) { return "OggS" + b.substr(4); }, "not a WAV"},
        // The RIFF length agrees with the file, but the data chunk claims more than there is.
        {"a data chunk too long", [&](std::string b) { return put32(b, 40, 1u << 20); },
         "data chunk declares"},
        {"no sound in it", [&](std::string b) { return put32(put32(b.substr(0, 44), 4, 36), 40, 0); },
         "holds no sound"},
        {"its format renamed", [](std::string b) { return b.replace(12, 4, "junk"); }, "before its format"},
    };
    for (const Damage& c : cases) {
        const std::string why = engine::SoundFileCheck::checkWav(c.make(wav));
        // An empty string is found in any message, so the sound file needs an exact comparison;
        // find() alone would accept a complaint about it.
        if (*c.said == 0)
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
    }
}

TEST(ResourceFileCheckTest, APngIsWholeOnlyToItsEndWithEveryChecksumRight)
{
    const std::string png = readFile(fs::path(MIRROWEND_SOURCE_DIR) / "res/SD/images.png");
    ASSERT_GT(png.size(), 10000u);
    // A PNG's signature is 8 bytes, and its closing IEND chunk 12: length, type and checksum with
    // no data. The flipped bit leaves every length as it was, so only a checksum can tell.
    const Damage cases[] = {
        {"whole", [](std::string b) { return b; }, ""},
        {"its signature alone", [](std::string b) { return b.substr(0, 8); },
         "cut short after its signature"},
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }, "cut short in its IDAT"},
        {"without its end", [](std::string b) { return b.substr(0, b.size() - 12); },
         "cut short before its end"},
        {"one bit flipped", [](std::string b) { return b.replace(b.size() / 2, 1, 1, b[b.size() / 2] ^ 4); },
         "does not match its checksum"},
        {"not a PNG", [](std::string b) { return "GIF89a" + b.substr(6); }, "not a PNG"},
    };
    // The process id keeps test runs at the same time from writing over each other's file.
    const fs::path file =
        fs::temp_directory_path() / ("mirrowend-pngcheck-" + std::to_string(::getpid()) + ".png");
    for (const Damage& c : cases) {
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // the check opens it. Opening it also empties what the last case wrote.
        std::ofstream(file, std::ios::binary) << c.make(png);
        const std::string why = engine::PngCheck::check(file.string());
        if (*c.said == 0)
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
    }
    // Once removed, the same path serves as the case of a file that is not there.
    fs::remove(file);
    EXPECT_NE(engine::PngCheck::check(file.string()).find("cannot be opened"), std::string::npos);
}

} // namespace
