// Picture files read without any window: each kind told by its first bytes, decoded into rows of
// any pitch as ARGB8888 words, and every damaged or foreign file refused with a line naming it.
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zstd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Each test works in a temporary directory named after itself, so the files of two tests never
// share a path. The path that `write` hands back is also the text the tests look for in error and
// damage messages.
class ImageFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("imagefile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before `TearDown` may have left; a directory that isn't
        // there is no error. The "missing.png" case relies on starting empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const char* name, const Bytes& bytes)
    {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A file that can't be opened gives an empty vector, so callers that slice the result need the
    // picture to be present.
    static Bytes read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

// Three by two pixels, each channel different, two of them translucent: blue, green, red, alpha
// in memory, as ARGB8888 words lie on this little-endian machine.
const Bytes kBgra = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0,
                     15, 25, 35, 255, 45, 55, 65, 255, 75, 85, 95, 64};

// Encodes through libpng's simplified API in two passes: with no buffer the first call only
// reports the size needed, and the second writes into a buffer of that size.
Bytes pngOf(const Bytes& bgra, int w, int h)
{
    // libpng requires the structure zeroed, with `version` set, before its first use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The stride of 0 means the rows of `bgra` lie packed, with no padding between them.
    png_image_write_to_memory(&image, nullptr, &size, 0, bgra.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, bgra.data(), 0, nullptr);
    return out;
}

// Builds a zstd skippable frame that carries the header, followed by an ordinary zstd frame with
// the packed pixels. The skippable frame's length, 16, counts the eight bytes inserted after it
// plus the two 4-byte sizes; it must change if the header does.
Bytes pixelFileOf(const Bytes& bgra, uint32_t w, uint32_t h)
{
    Bytes out;
    // Writes the low byte first whatever the machine's own order: 0x184D2A50 goes out as 50 2A 4D
    // 18.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put32(0x184D2A50);
    put32(16);
    out.insert(out.end(), {'M', 'W', 'P', 'X', 1, 1, 0, 0});
    put32(w);
    put32(h);
    // The bound is the worst case, so compression has room; the frame is then shrunk to the size
    // really written, or unused bytes would trail the file.
    Bytes frame(ZSTD_compressBound(bgra.size()));
    frame.resize(ZSTD_compress(frame.data(), frame.size(), bgra.data(), bgra.size(), 3));
    out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

// The rows decoded at a pitch wider than the picture, the padding filled with a marker.
Bytes decodeWide(ImageFile& file, size_t pitch)
{
    // The file must already be open, since the buffer is sized from its height.
    Bytes rows(pitch * static_cast<size_t>(file.height()), 0xEE);
    EXPECT_TRUE(file.decode(rows.data(), pitch)) << file.error();
    return rows;
}

TEST_F(ImageFileTest, PngAndPixelFileGiveTheSamePixelsAtAnyPitch)
{
    for (const auto& [name, bytes, kind] :
         {std::tuple{"p.png", pngOf(kBgra, 3, 2), ImageFile::Kind::Png},
          std::tuple{"p.argb.zst", pixelFileOf(kBgra, 3, 2), ImageFile::Kind::PixelFile}}) {
        ImageFile file(write(name, bytes));
        ASSERT_TRUE(file.open()) << name << ": " << file.error();
        EXPECT_EQ(file.kind(), kind) << name;
        EXPECT_EQ(file.width(), 3) << name;
        EXPECT_EQ(file.height(), 2) << name;
        // The sample has alphas of 128, 0 and 64, so neither format may report it opaque.
        EXPECT_FALSE(file.opaque()) << name;
        const Bytes rows = decodeWide(file, 16);
        for (int y = 0; y < 2; ++y) {
            // Rows start 16 bytes apart in the output but 12 in the sample. An exact match also
            // shows that colours aren't multiplied by alpha: the pixel with alpha 0 must keep its
            // 70, 80, 90.
            EXPECT_EQ(std::memcmp(rows.data() + y * 16, kBgra.data() + y * 12, 12), 0)
                << name << " row " << y;
            for (int x = 12; x < 16; ++x)
                EXPECT_EQ(rows[static_cast<size_t>(y * 16 + x)], 0xEE) << name << ": wrote past the row";
        }
        EXPECT_EQ(file.error(), "");
    }
}

// Equal source and target sizes must leave nothing to interpolate, so the stretched path is held
// to the plain decode byte for byte.
TEST_F(ImageFileTest, AJpegStretchedToItsOwnSizeIsTheJpegDecodedWhole)
{
    const std::string jpeg = std::string(MIRROWEND_SOURCE_DIR) + "/res/SD/background.jpg";
    ImageFile whole(jpeg), stretched(jpeg);
    ASSERT_TRUE(whole.open()) << whole.error();
    ASSERT_TRUE(stretched.open()) << stretched.error();
    EXPECT_EQ(whole.kind(), ImageFile::Kind::Jpeg);
    EXPECT_TRUE(whole.opaque());
    const int w = whole.width(), h = whole.height();
    const size_t pitch = static_cast<size_t>(w) * 4;
    Bytes a(pitch * static_cast<size_t>(h)), b(a.size());
    ASSERT_TRUE(whole.decode(a.data(), pitch));
    ASSERT_TRUE(stretched.decodeStretched(b.data(), pitch, w, h)) << stretched.error();
    EXPECT_TRUE(a == b);
    // Halved, each pixel lies between the four it is made of.
    ImageFile half(jpeg);
    ASSERT_TRUE(half.open());
    Bytes c(static_cast<size_t>(w / 2) * 4 * static_cast<size_t>(h / 2));
    ASSERT_TRUE(half.decodeStretched(c.data(), static_cast<size_t>(w / 2) * 4, w / 2, h / 2));
    // Steps of 7 and 5 sample the picture rather than visit each pixel. Halving rounds down, so 2
    // * y + 1 and 2 * x + 1 stay inside the full-size picture even when a side is odd.
    for (int y = 0; y < h / 2; y += 7)
        for (int x = 0; x < w / 2; x += 5)
            for (int ch = 0; ch < 4; ++ch) {
                // The range starts inverted, so the first of the four samples sets both ends.
                int lo = 255, hi = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int v = a[static_cast<size_t>((2 * y + dy) * w + 2 * x + dx) * 4 + ch];
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                const int v = c[static_cast<size_t>(y * (w / 2) + x) * 4 + ch];
                // One level of slack on either side allows for rounding in the scaler.
                EXPECT_TRUE(v >= lo - 1 && v <= hi + 1) << x << "," << y << " channel " << ch;
            }
}

TEST_F(ImageFileTest, DamagedAndForeignFilesAreRefusedNamingTheFile)
{
    const Bytes png = pngOf(kBgra, 3, 2);
    const Bytes jpeg = read(std::string(MIRROWEND_SOURCE_DIR) + "/res/SD/background.jpg");
    Bytes badPixels = pixelFileOf(kBgra, 3, 2);
    // Offset 12 is the byte right after the four letters: 4 bytes of frame magic, 4 of length,
    // then the letters at 8 to 11.
    badPixels[12] = 9; // a version to come
    struct Case {
        const char* name;
        Bytes bytes; // none: no file at all
        bool exists;
        ImageFile::Kind kind;
        const char* error; // what the line holds after the path; "" for a file left to another decoder
    } cases[] = {
        {"missing.png", {}, false, ImageFile::Kind::Other, ""},
        {"empty.png", {}, true, ImageFile::Kind::Other, ""},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, true, ImageFile::Kind::Other, ""},
        {"header.png", Bytes(png.begin(), png.begin() + 12), true, ImageFile::Kind::Png,
         "Could not load image "},
        {"later.argb.zst", badPixels, true, ImageFile::Kind::PixelFile, "Could not load image "},
        {"start.jpg", Bytes(jpeg.begin(), jpeg.begin() + 4), true, ImageFile::Kind::Jpeg,
         "Could not load image "},
    };
    // The kind is checked even though opening fails: a few leading bytes settle it, as with the
    // PNG cut at 12 bytes, whose 8-byte signature is whole but whose header isn't.
    for (const Case& c : cases) {
        const std::string path = c.exists ? write(c.name, c.bytes) : (dir_ / c.name).string();
        ImageFile file(path);
        EXPECT_FALSE(file.open()) << c.name;
        EXPECT_EQ(file.kind(), c.kind) << c.name;
        if (*c.error) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the reason after the colon is left free.
            EXPECT_EQ(file.error().rfind(c.error + path + ": ", 0), 0u) << c.name << ": " << file.error();
            EXPECT_EQ(file.error().find('\n'), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(file.error(), "") << c.name;
        }
    }
}

TEST_F(ImageFileTest, AFileCutInItsPixelsFailsToDecodeOrShowsItsDamage)
{
    // A PNG's header is whole but its pixels stop: the decode fails, naming the file.
    Bytes big(64 * 64 * 4);
    // A row is 256 bytes, and 256 * 31 is a multiple of 256, so the first term alone would make
    // all rows equal. Adding the row number, i / 256, shifts each one: byte 0 is 0, byte 256 is 1.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<unsigned char>(i * 31 + i / 256);
    const Bytes png = pngOf(big, 64, 64);
    const std::string cutPng =
        write("cut.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    ImageFile file(cutPng);
    ASSERT_TRUE(file.open()) << file.error();
    Bytes rows(64 * 64 * 4);
    EXPECT_FALSE(file.decode(rows.data(), 64 * 4));
    EXPECT_EQ(file.error().rfind("Could not decode image " + cutPng + ": ", 0), 0u) << file.error();

    // A JPEG cut midway decodes (the rest grey) and says it is damaged.
    const Bytes jpeg = read(std::string(MIRROWEND_SOURCE_DIR) + "/res/SD/background.jpg");
    const std::string cutJpeg =
        write("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    ImageFile damaged(cutJpeg);
    ASSERT_TRUE(damaged.open()) << damaged.error();
    // The size comes from the opened file, so this has to follow `open`.
    Bytes pixels(static_cast<size_t>(damaged.width()) * 4 * static_cast<size_t>(damaged.height()));
    // Here the decode succeeds and the trouble is told through `damage()`, unlike the PNG above,
    // which fails and fills `error()`.
    EXPECT_TRUE(damaged.decode(pixels.data(), static_cast<size_t>(damaged.width()) * 4));
    EXPECT_EQ(damaged.damage().rfind("Image " + cutJpeg + " is damaged (", 0), 0u) << damaged.damage();
}

} // namespace
