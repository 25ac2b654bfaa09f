// Damaged resources from outside: each file the game reads, missing, empty, cut short, garbage, of
// the wrong size or holding nothing, in a resource root of its own. The game names the file once,
// does not crash, and without the atlas every screen is drawn from it stops with a message instead
// of running blind.
#include "ProgramRun.h"

#include "engine/render/SdlRenderDevice.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

enum class Damage { Missing, Empty, Truncated, LastByte, Flipped, Garbage, WrongSize, Hollow };

const char* nameOf(Damage d)
{
    switch (d) {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::Truncated:
        return "truncated";
    case Damage::LastByte:
        return "without its last byte";
    case Damage::Flipped:
        return "with bits flipped";
    case Damage::Garbage:
        return "garbage";
    case Damage::WrongSize:
        return "wrong size";
    case Damage::Hollow:
        return "hollow";
    }
    return "";
}

int linesNaming(const std::string& log, const std::string& name)
{
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(name) != std::string::npos;
    return n;
}

class DamagedResourcesProgramTest : public ProgramRun {
  protected:
    // A resource root whose res/ links every file to the real one, except `file`, damaged (or,
    // with `text`, written with that text), and `left` (when named), left out.
    std::string makeRoot(const std::string& file, Damage damage, const std::string& left = "",
                         const std::string& text = "")
    {
        const fs::path real = fs::path(MIRROWEND_SOURCE_DIR) / "res";
        const fs::path root = dir_ / "root";
        fs::remove_all(root);
        for (const auto& e : fs::recursive_directory_iterator(real)) {
            fs::path rel = fs::relative(e.path(), real);
            if (e.is_directory()) {
                fs::create_directories(root / "res" / rel);
            } else if (rel.string() != file && rel.string() != left) {
                fs::create_symlink(e.path(), root / "res" / rel);
            }
        }
        const fs::path target = root / "res" / file;
        if (!text.empty()) {
            std::ofstream(target, std::ios::binary) << text;
            return root.string();
        }
        std::ifstream in(real / file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        switch (damage) {
        case Damage::Missing:
            break;
        case Damage::Empty:
            std::ofstream(target, std::ios::binary);
            break;
        case Damage::Truncated:
            std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            break;
        case Damage::LastByte:
            std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() - 1);
            break;
        case Damage::Flipped:
            // One byte in every 4 KiB past the header inverted, as a failing disk or a bad copy
            // leaves it. (A JPEG has no checksum: a lone flipped bit may decode unnoticed.)
            for (size_t at = 1024; at < bytes.size(); at += 4096)
                bytes[at] = static_cast<char>(~bytes[at]);
            std::ofstream(target, std::ios::binary) << bytes;
            break;
        case Damage::Garbage: {
            std::string junk(bytes.size(), '\0');
            unsigned x = 12345;
            for (char& c : junk)
                c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
            std::ofstream(target, std::ios::binary) << junk;
            break;
        }
        case Damage::Hollow:
            // A well-formed property list with nothing in it.
            std::ofstream(target, std::ios::binary)
                << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict/></plist>\n";
            break;
        case Damage::WrongSize: {
            // A sound image of its kind, only far too small: 64 x 64 pixels.
            auto device = engine::SdlRenderDevice::createOffscreen(64, 64);
            EXPECT_TRUE(device && device->saveScreenshot(target.string()));
            break;
        }
        }
        return root.string();
    }
};

TEST_F(DamagedResourcesProgramTest, EachDamagedFileIsNamedAndTheGameDoesNotCrash)
{
    struct Case {
        std::string file;
        std::vector<Damage> damages;
        bool essential;        // the game cannot run without it
        bool heard;            // a sound: a run with audio (a window) opens it, a silent one looks at it
        std::string left = ""; // a file left out as well
        std::string lang = "en";
    };
    const std::vector<Damage> all = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage};
    const Case cases[] = {
        {"HD/images.plist", all, true, false},
        // The atlas's pixel file is preferred to its PNG: damaged, it is named and the PNG used.
        {"HD/images.argb.zst",
         {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage, Damage::WrongSize},
         false,
         false},
        {"HD/images.png",
         {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage, Damage::WrongSize},
         true,
         false,
         "HD/images.argb.zst"},
        // Not read while its pixel file is good, but what stands in for it: damaged, it is named.
        {"HD/images.png", {Damage::Truncated, Damage::Flipped, Damage::Garbage}, false, false},
        // A JPEG cut short or with damaged data decodes as far as it can: shown, and named.
        {"HD/background.jpg",
         {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::LastByte, Damage::Flipped,
          Damage::Garbage},
         false,
         false},
        {"fonts/AuctionGothic_Bold.ttf", all, false, false},
        {"fonts/NanumSquareRound_Bold.ttf", all, false, false},
        // A language's own font: missing, its texts fall back to the game font; damaged, the
        // renderer names it.
        {"fonts/TextJapanese_Bold.otf", all, false, false, "", "ja"},
        {"locales/en.xml",
         {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage, Damage::Hollow},
         false,
         false},
        {"sounds/button.wav",
         {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage},
         false,
         true},
        {"sounds/bgm.mp3", {Damage::Missing, Damage::Empty, Damage::Garbage}, false, true},
    };
    // The level map (its numbers drawn), the options (a button sound), back, level 1 with its help
    // page: texts, art and sounds.
    write("play.txt", "wait 1\nshot " + path("map.png") +
                          "\ntap 245 455\nwait 1\nkey back\nwait 0.5\ntap 135 240\nwait 3\nshot " +
                          path("shot.png") + "\n");
    write("hear.txt", "wait 1\ntap 245 455\nwait 0.3\n");
    for (const Case& c : cases) {
        for (Damage d : c.damages) {
            // A sound is played in a window on SDL's dummy drivers (the test set-up names them), in
            // real time: the options' button sound over the music; and looked at in a silent run.
            for (bool window : c.heard ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
                const std::string what = c.file + " " + nameOf(d) + (window ? " (window)" : "");
                ::setenv("MIRROWEND_ROOT", makeRoot(c.file, d, c.left).c_str(), 1);
                ProgramResult r =
                    window ? run("--window 270x480 --lang " + c.lang + " --script " + path("hear.txt"))
                           : run("--headless --lang " + c.lang + " --script " + path("play.txt"));
                ::setenv("MIRROWEND_ROOT", MIRROWEND_SOURCE_DIR, 1);
                ASSERT_NE(r.exitCode, -1) << what << ": killed by a signal\n" << r.err;
                EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << "\n" << r.err;
                EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << what << "\n" << r.err;
                // Named once, however many labels, texts or frames trip over it.
                EXPECT_EQ(linesNaming(r.err, fs::path(c.file).filename().string()), 1) << what << "\n"
                                                                                       << r.err;
                if (c.essential) {
                    EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.err;
                    EXPECT_NE(r.err.find("The game cannot start without its sprite atlas"), std::string::npos)
                        << what << "\n"
                        << r.err;
                } else {
                    EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
                }
            }
        }
    }
}

TEST_F(DamagedResourcesProgramTest, AGoodLanguageFileLackingATextNamesThatText)
{
    std::ifstream in(fs::path(MIRROWEND_SOURCE_DIR) / "res/locales/en.xml");
    std::string xml((std::istreambuf_iterator<char>(in)), {});
    const std::string entry = "  <key>button_music</key>\n  <string>Music</string>\n";
    ASSERT_NE(xml.find(entry), std::string::npos);
    xml.erase(xml.find(entry), entry.size());
    ::setenv("MIRROWEND_ROOT", makeRoot("locales/en.xml", Damage::Missing, "", xml).c_str(), 1);
    write("play.txt", "wait 1\ntap 245 455\nwait 1\nkey back\nwait 1\ntap 245 455\nwait 1\n");
    ProgramResult r = run("--headless --lang en --script " + path("play.txt"));
    ::setenv("MIRROWEND_ROOT", MIRROWEND_SOURCE_DIR, 1);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The options are opened twice; their missing text is said once.
    EXPECT_EQ(linesNaming(r.err, "Missing text \"button_music\" in res/locales/en.xml"), 1) << r.err;
    EXPECT_EQ(linesNaming(r.err, "Missing text"), 1) << r.err;
    EXPECT_EQ(linesNaming(r.err, "Texts from res/locales/en.xml (72 keys)"), 1) << r.err;
}

} // namespace
