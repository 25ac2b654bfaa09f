// Pixel files: the committed atlases hold their PNGs' very pixels, damaged files of every kind are
// refused with the reason, and an atlas whose pixel file is damaged names it and loads its PNG.
#include "engine/render/PixelFile.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zstd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the number lowest byte first, whatever the machine's own byte order: 16 becomes 16, 0,
// 0, 0.
void put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A pixel file as the generator writes it: the header, then one zstd frame with its checksum.
Bytes pixelFile(uint32_t w, uint32_t h, bool opaque, const Bytes& bgra)
{
    Bytes out;
    put32(out, PixelFile::kFrameMagic);
    // The number of header bytes that follow: the four-letter tag, four single bytes, and width
    // and height at four bytes each. With the two words before them the header takes 24 bytes, and
    // the damage cases below count on these offsets: tag at 8, version at 12, format at 13, flags
    // at 14, width at 16, height at 20.
    put32(out, 16);
    out.insert(out.end(), {'M', 'W', 'P', 'X', PixelFile::kVersion, PixelFile::kFormatArgb8888,
                           static_cast<unsigned char>(opaque ? 1 : 0), 0});
    put32(out, w);
    put32(out, h);
    ZSTD_CCtx* c = ZSTD_createCCtx();
    // zstd writes no checksum unless asked. With it, a changed byte is noticed even where the
    // damaged data would still decompress.
    ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
    // ZSTD_compressBound gives the worst-case size, so the output always has room; the resize then
    // cuts the buffer to the length that ZSTD_compress2 returns.
    Bytes frame(ZSTD_compressBound(bgra.size()));
    frame.resize(ZSTD_compress2(c, frame.data(), frame.size(), bgra.data(), bgra.size()));
    ZSTD_freeCCtx(c);
    out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

// w x h pixels of a pattern that tells rows, columns and channels apart.
Bytes pattern(int w, int h)
{
    // The bytes go in the order blue, green, red, alpha. In the 6 x 4 pattern the pixel at x 2, y
    // 1 is 14, 13, 3, 253, so a swapped row, column or channel changes the bytes.
    Bytes p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.insert(p.end(), {static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 13),
                               static_cast<unsigned char>(x + y), static_cast<unsigned char>(255 - x)});
    return p;
}

// "" and the pixels, or why the bytes were refused.
std::string decode(const Bytes& file, Bytes& pixels, size_t pitch = 0)
{
    // The header is read first because the size of the pixel buffer comes from it. A file refused
    // here leaves the caller's pixels untouched.
    PixelFile::Header h;
    std::string why = PixelFile::readHeader(file.data(), file.size(), h);
    if (!why.empty()) return why;
    // A pitch of 0 asks for rows without gaps, four bytes a pixel.
    if (!pitch) pitch = static_cast<size_t>(h.width) * 4;
    pixels.assign(pitch * static_cast<size_t>(h.height), 0);
    return PixelFile::decode(file.data(), file.size(), h, pixels.data(), pitch);
}

TEST(PixelFileTest, EachCommittedAtlasHoldsThePixelsOfItsPng)
{
    for (const char* set : {"SD", "HD", "HDR"}) {
        const std::string dir = std::string(MIRROWEND_SOURCE_DIR) + "/res/" + set + "/";
        Bytes file, pixels;
        std::string why;
        // The fatal assertions end the whole test at the first set that fails, since the later
        // steps need the bytes read here.
        ASSERT_TRUE(PixelFile::readFile(dir + "images.argb.zst", file, why)) << set << ": " << why;
        ASSERT_EQ(decode(file, pixels), "") << set;

        png_image png{};
        // libpng's simplified interface wants the struct zeroed and its version set before the
        // first call.
        png.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&png, (dir + "images.png").c_str())) << set;
        png.format = PNG_FORMAT_BGRA; // ARGB8888 words on this little-endian machine
        // The size follows from the format chosen on the line before, four bytes a pixel here, so
        // the format has to be set first.
        Bytes expected(PNG_IMAGE_SIZE(png));
        // A row stride of 0 means packed rows, the same layout that decode gives without a pitch,
        // so the two buffers can be compared whole.
        ASSERT_TRUE(png_image_finish_read(&png, nullptr, expected.data(), 0, nullptr)) << set;
        PixelFile::Header h;
        // decode keeps its header to itself, so it is read again for the size and the flag. The
        // result needs no check, as the same bytes passed just above.
        PixelFile::readHeader(file.data(), file.size(), h);
        EXPECT_EQ(h.width, static_cast<int>(png.width)) << set;
        EXPECT_EQ(h.height, static_cast<int>(png.height)) << set;
        EXPECT_FALSE(h.opaque) << set;
        png_image_free(&png);
        EXPECT_TRUE(pixels == expected) << set << ": the pixels differ from the PNG's";
    }
}

TEST(PixelFileTest, PixelsComeOutRowByRowAtAnyPitch)
{
    // A row of 5 pixels takes 20 bytes, so a pitch of 32 leaves 12 spare bytes after each row.
    const Bytes p = pattern(5, 3), file = pixelFile(5, 3, false, p);
    Bytes tight, wide;
    ASSERT_EQ(decode(file, tight), "");
    EXPECT_TRUE(tight == p);
    ASSERT_EQ(decode(file, wide, 32), "");
    // Row y begins at y * 32 in the wide buffer and at y * 20 in the pattern. Only the 20 pixel
    // bytes are compared; the spare ones are left open.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(wide.data() + y * 32, p.data() + y * 20, 20), 0) << "row " << y;
    PixelFile::Header h;
    const Bytes opaque = pixelFile(1, 1, true, {1, 2, 3, 255});
    ASSERT_EQ(PixelFile::readHeader(opaque.data(), opaque.size(), h), "");
    EXPECT_TRUE(h.opaque);
}

TEST(PixelFileTest, DamagedFilesAreRefusedWithTheReason)
{
    const Bytes p = pattern(6, 4), good = pixelFile(6, 4, false, p);
    // Works on a copy, so each case has one wrong byte in an otherwise good file.
    auto changed = [&](size_t at, unsigned char v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    Bytes trailing = good;
    trailing.push_back(0);
    // A good header followed by the 96 bare pixel bytes: the length would fit, but no zstd frame
    // begins there.
    Bytes rawFrame(good.begin(), good.begin() + 24);
    rawFrame.insert(rawFrame.end(), p.begin(), p.end());
    // Each reason is only a part of the message. Width 5 asks for 5 x 4 x 4 = 80 bytes while the
    // frame holds 96. The checksum is the last four bytes, so the byte changed ten from the end
    // lies before it, and the exclusive-or with 0x55 makes sure that it really differs.
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a pixel file"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not a pixel file"},
        {"cut in the header", cut(20), "cut short in its header"},
        {"another header size", changed(4, 17), "not ours"},
        {"another tag", changed(8, 'X'), "not ours"},
        {"a later version", changed(12, 2), "version 2"},
        {"another pixel format", changed(13, 7), "pixel format 7"},
        {"unknown flags", changed(14, 4), "unknown flags"},
        {"no width",
         [&] {
             // Clears all four bytes of the width, which begins at offset 16. The giant height of
             // the next case needs only the top byte, offset 23.
             Bytes b = good;
             std::memset(b.data() + 16, 0, 4);
             return b;
         }(),
         "out of range"},
        {"a giant height", changed(23, 0x7f), "out of range"},
        {"a size the frame does not hold", changed(16, 5), "holds 96 bytes, not the 80"},
        {"no frame", cut(24), "not a zstd frame"},
        {"pixels not compressed", rawFrame, "not a zstd frame"},
        {"cut in the pixels", cut(good.size() - 6), "cut short"},
        {"a byte changed in the pixels", changed(good.size() - 10, good[good.size() - 10] ^ 0x55), "damaged"},
        {"bytes after the pixels", trailing, "1 bytes after its pixels"},
    };
    for (const Case& c : cases) {
        Bytes pixels;
        // An accepted file gives "", in which no reason can be found, so a file wrongly let
        // through fails as well.
        const std::string why = decode(c.file, pixels);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": \"" << why << "\"";
    }
}

// An atlas on the SDL device, which reads pixel files, in a resource tree of its own.
class PixelAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "mirrowend-pixels-XXXXXX").string();
        // mkdtemp replaces the six X's in place and so needs the writable buffer of a named
        // string. The new directory keeps runs apart.
        root_ = ::mkdtemp(tmpl.data());
        // The file utilities and the current device are shared by the whole process. Their state
        // is saved before the first change, so that TearDown can put it back.
        savedRoot_ = files_->getResourceRoot();
        savedPaths_ = files_->getSearchPaths();
        previous_ = RenderDevice::current();
        newDevice();
        files_->setResourceRoot(root_.string());
        files_->setSearchPaths({"res"});
        Director::getInstance()->setContentScaleFactor(1.0f);
        // The atlas's PNG: the pattern, 6 x 4.
        fs::create_directories(root_ / "res");
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 6;
        png.height = 4;
        png.format = PNG_FORMAT_BGRA;
        const Bytes p = pattern(6, 4);
        // A fatal failure in SetUp skips the test body, but TearDown still runs and restores the
        // shared state.
        ASSERT_TRUE(
            png_image_write_to_file(&png, (root_ / "res/images.png").c_str(), 0, p.data(), 0, nullptr));
        // The atlas names both its PNG and its pixel file, and one frame covers the whole 6 x 4
        // picture. The size given here is what a pixel file of other measurements is refused
        // against.
        write("images.plist",
              "<plist><dict><key>texture</key><string>images.png</string>"
              "<key>pixels</key><string>images.argb.zst</string>"
              "<key>size</key><dict><key>w</key><integer>6</integer><key>h</key><integer>4</integer>"
              "</dict><key>frames</key><dict><key>a.png</key><dict><key>x</key><integer>0</integer>"
              "<key>y</key><integer>0</integer><key>w</key><integer>6</integer><key>h</key>"
              "<integer>4</integer></dict></dict></dict></plist>");
        // Frames and textures cached by earlier tests would otherwise answer for the same names
        // without reading the new files.
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAll();
        setLogToStderr(false);
        setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is taken away before anything else and cannot
        // outlive it.
        setLogSink(nullptr);
        setLogToStderr(true);
        // The caches let go of their textures while the device that made them still exists, and
        // the former device becomes current again before this one is destroyed.
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAll();
        RenderDevice::setCurrent(previous_);
        device_.reset();
        files_->setResourceRoot(savedRoot_);
        files_->setSearchPaths(savedPaths_);
        std::error_code ec;
        // The overload with an error code does not throw, so a leftover file cannot turn the
        // clean-up into a failure.
        fs::remove_all(root_, ec);
    }
    // A device of its own: each names a damaged file once.
    void newDevice()
    {
        // Assigning device_ destroys the old device, so the textures made with it are dropped
        // first.
        TextureCache::getInstance()->removeAll();
        device_ = SdlRenderDevice::createOffscreen(8, 8);
        ASSERT_TRUE(device_);
        RenderDevice::setCurrent(device_.get());
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(root_ / "res" / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const Bytes& bytes)
    {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The file the atlas's frames were taken from.
    std::string loadedFrom()
    {
        // Tells the source by identity: asking the cache for a name that is already loaded gives
        // back the same texture, so the name whose texture equals the frame's is the file used. A
        // missing file is skipped rather than requested.
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images.plist")) return "(nothing)";
        Texture* t = SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png")->getTexture();
        for (const char* name : {"images.argb.zst", "images.png"})
            if (fs::exists(root_ / "res" / name) && TextureCache::getInstance()->addImage(name) == t)
                return name;
        return "(another texture)";
    }

    std::vector<std::string> logs_;

  private:
    FileUtils* files_ = FileUtils::getInstance();
    fs::path root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    // Owns the device; the current-device setting holds only a raw pointer to it.
    std::unique_ptr<SdlRenderDevice> device_;
    RenderDevice* previous_ = nullptr;
};

TEST_F(PixelAtlasTest, TheAtlasLoadsItsPixelFile)
{
    write("images.argb.zst", pixelFile(6, 4, false, pattern(6, 4)));
    EXPECT_EQ(loadedFrom(), "images.argb.zst");
    // The message is evaluated only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(PixelAtlasTest, ADamagedPixelFileIsNamedAndThePngIsUsed)
{
    Bytes cutShort = pixelFile(6, 4, false, pattern(6, 4));
    // Takes off the four bytes of the checksum and one more. The header stays whole, so the
    // complaint has to come from the pixels.
    cutShort.resize(cutShort.size() - 5);
    struct Case {
        const char* what;
        std::string bytes; // "-" leaves the file out
        const char* mention;
    } cases[] = {
        {"missing", "-", "is missing"},
        {"empty", "", "images.argb.zst"},
        {"cut short", std::string(cutShort.begin(), cutShort.end()), "cut short"},
        {"of another size",
         [] {
             // A sound file in itself, so only the comparison with the atlas's stated size can
             // refuse it.
             Bytes b = pixelFile(3, 2, false, pattern(3, 2));
             return std::string(b.begin(), b.end());
         }(),
         "is 3 x 2 pixels, not the 6 x 4"},
    };
    for (const Case& c : cases) {
        // Frames and textures must both go, the textures inside newDevice, or the next case would
        // be answered from the cache and never open its file.
        SpriteFrameCache::getInstance()->removeAll();
        newDevice();
        std::error_code ec;
        fs::remove(fs::path(FileUtils::getInstance()->getResourceRoot()) / "res/images.argb.zst", ec);
        if (std::string(c.bytes) != "-") write("images.argb.zst", c.bytes);
        logs_.clear();
        // All the cases complain about the same file, so what the log remembers of the case before
        // is cleared too, letting each one report afresh.
        engine::forgetLoggedSubjects();
        EXPECT_EQ(loadedFrom(), "images.png") << c.what;
        // One line and no more: the fallback is reported once, and the index below needs it to be
        // there.
        ASSERT_EQ(logs_.size(), 1u) << c.what;
        EXPECT_NE(logs_[0].find("images.argb.zst"), std::string::npos) << c.what << ": " << logs_[0];
        EXPECT_NE(logs_[0].find(c.mention), std::string::npos) << c.what << ": " << logs_[0];
    }
}

} // namespace
