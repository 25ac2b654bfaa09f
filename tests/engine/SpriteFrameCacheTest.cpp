// Sprite frames from a small atlas written into a temporary resource tree with a real PNG:
// frame rectangles and design sizes under the content scale, look-up through the search paths,
// unknown names, damaged atlases that add nothing, and the texture cache beneath.
#include "engine/scene/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A 64 x 32 RGBA PNG, filled red.
const unsigned char kPng64x32[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x20, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa2, 0x9d, 0x7e, 0x84, 0x00,
    0x00, 0x00, 0x3e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd0, 0x01, 0x01, 0x00, 0x00, 0x08, 0x02,
    0x20, 0xeb, 0xff, 0xe7, 0x1a, 0x22, 0x4c, 0x60, 0x2e, 0xb9, 0x14, 0xdb, 0x94, 0x13, 0x20, 0x40, 0x80,
    0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
    0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x0d, 0x1e, 0x22, 0xe1, 0x02,
    0x3e, 0xe2, 0xd9, 0x9d, 0x8a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Builds a whole atlas text. `texture` and `size` are complete key and value pairs that go
// straight into the root dictionary, while `frames` is what goes inside the nested one. Passing ""
// for either of the first two leaves that entry out, which is how the damaged cases get an atlas
// without a texture or a size.
std::string atlas(const std::string& texture, const std::string& size, const std::string& frames)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + texture + size +
           "<key>frames</key><dict>" + frames + "</dict></dict></plist>\n";
}

// One entry for the frames dictionary, in pixels. The coordinates are long long so that a test can
// write the largest 64-bit value. The name is not escaped, so it must hold no XML markup
// characters.
std::string frame(const std::string& name, long long x, long long y, long long w, long long h)
{
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>w</key><integer>" +
           std::to_string(w) + "</integer><key>h</key><integer>" + std::to_string(h) + "</integer></dict>";
}

const std::string kTexture = "<key>texture</key><string>images.png</string>";
const std::string kSize =
    "<key>size</key><dict><key>w</key><integer>64</integer><key>h</key><integer>32</integer></dict>";

// The caches, file utilities, director and current render device are shared by the whole process.
// SetUp therefore records the settings it replaces and TearDown puts them back, so that tests do
// not depend on the order they run in.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string tmpl = (fs::temp_directory_path() / "mirrowend-atlas-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        savedRoot_ = files->getResourceRoot();
        savedPaths_ = files->getSearchPaths();
        savedScale_ = Director::getInstance()->getContentScaleFactor();
        previousDevice_ = RenderDevice::current();
        RenderDevice::setCurrent(&device_);
        files->setResourceRoot(root_.string());
        files->setSearchPaths({"res/HD"});
        // The length is passed because the PNG contains zero bytes: a string built from the
        // pointer alone would end after the 8-byte signature.
        write("res/HD/images.png", std::string(reinterpret_cast<const char*>(kPng64x32), sizeof kPng64x32));
        // Frames and textures left by an earlier test in the same process would answer for this
        // one, so both caches start empty.
        cache->removeAll();
        TextureCache::getInstance()->removeAll();
        setLogToStderr(false);
        // The sink captures this fixture, so TearDown has to unset it before the object goes away.
        setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override
    {
        setLogSink(nullptr);
        setLogToStderr(true);
        // The caches outlive the fixture but device_ does not. They are emptied while device_ is
        // still the current device, and only then is the previous device put back.
        cache->removeAll();
        TextureCache::getInstance()->removeAll();
        Director::getInstance()->setContentScaleFactor(savedScale_);
        RenderDevice::setCurrent(previousDevice_);
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        // With an error code the removal reports failure without throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Writes a file at a path relative to the temporary root. The directories are made first
    // because a stream does not create them. The stream is a temporary that closes at the end of
    // its statement, so the bytes are on file before the test's next step reads them.
    void write(const std::string& rel, const std::string& bytes)
    {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    // Each log line since SetUp, in order; tests clear it or compare it whole to show that nothing
    // else was logged.
    std::vector<std::string> logs;

  private:
    fs::path root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    float savedScale_ = 1;
    RenderDevice* previousDevice_ = nullptr;
    // Made current by address in SetUp, so it must stay alive until TearDown has replaced it.
    NullRenderDevice device_;
};

TEST_F(SpriteFrameCacheTest, AnAtlasGivesNamedFramesOfOneTexture)
{
    // The second frame has an offset and unequal sides, so swapped coordinates or a mixed-up width
    // and height would show.
    write("res/HD/images.plist",
          atlas(kTexture, kSize, frame("tile_base.png", 0, 0, 32, 32) + frame("line.png", 32, 8, 30, 24)));
    // Has to come before the load, since the design sizes are worked out then: 32 / 2 = 16 for the
    // tile, 30 / 2 = 15 by 24 / 2 = 12 for the line.
    Director::getInstance()->setContentScaleFactor(2.0f);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images.plist"));
    EXPECT_TRUE(logs.empty()) << (logs.empty() ? "" : logs.front());

    SpriteFrame* tile = cache->getSpriteFrameByName("tile_base.png");
    SpriteFrame* line = cache->getSpriteFrameByName("line.png");
    ASSERT_TRUE(tile && line);
    EXPECT_EQ(tile->getRectInPixels(), Rect(0, 0, 32, 32));
    EXPECT_EQ(line->getRectInPixels(), Rect(32, 8, 30, 24));
    EXPECT_EQ(tile->getOriginalSize(), Size(16, 16)) << "pixels over the content scale factor";
    EXPECT_EQ(line->getOriginalSize(), Size(15, 12));
    ASSERT_NE(tile->getTexture(), nullptr);
    // Comparing pointers shows that the frames share one texture object and not two equal ones.
    EXPECT_EQ(tile->getTexture(), line->getTexture());
    EXPECT_EQ(tile->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(tile->getTexture()->getPixelsHigh(), 32);
    EXPECT_TRUE(cache->hasSpriteFrame("line.png"));

    // The scale is read when the atlas loads: frames loaded before a change keep their size.
    Director::getInstance()->setContentScaleFactor(4.0f);
    EXPECT_EQ(cache->getSpriteFrameByName("tile_base.png")->getOriginalSize(), Size(16, 16));
}

TEST_F(SpriteFrameCacheTest, TheTextureIsBesideTheAtlasWhereverTheAtlasIs)
{
    // The search path holds only res/HD, so this atlas is reached by its path from the resource
    // root. Its "../art.png" is taken from the atlas's own directory: res/other/sub/../art.png is
    // res/other/art.png.
    write("res/other/sub/atlas.plist",
          atlas("<key>texture</key><string>../art.png</string>", kSize, frame("a.png", 0, 0, 64, 32)));
    write("res/other/art.png", std::string(reinterpret_cast<const char*>(kPng64x32), sizeof kPng64x32));
    Director::getInstance()->setContentScaleFactor(1.0f);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("res/other/sub/atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("a.png")->getOriginalSize(), Size(64, 32));
}

TEST_F(SpriteFrameCacheTest, AnUnknownFrameIsNullAndLoggedOncePerName)
{
    // The repeated request still gives null but adds no second line, while a different name gets a
    // line of its own.
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("other.png"), nullptr);
    EXPECT_EQ(logs, (std::vector<std::string>{"Unknown sprite frame: nothing.png",
                                              "Unknown sprite frame: other.png"}));
    // Asking for a missing name must not leave an entry behind that would later count as a frame.
    EXPECT_FALSE(cache->hasSpriteFrame("nothing.png"));
}

TEST_F(SpriteFrameCacheTest, ADamagedAtlasAddsNothingAndLogsOneLineNamingIt)
{
    // A frame that is valid by itself. Put beside a bad one, it shows that an atlas is taken whole
    // or not at all: the good frame must not slip in before the bad one is found.
    const std::string good = frame("good.png", 0, 0, 8, 8);
    struct Case {
        const char* what;
        std::string text; // "" leaves the atlas file out
        // Text the log line must contain, so that a case cannot pass by failing for some other
        // reason.
        const char* mention;
    };
    // The sums behind the frame cases: "wide.png" ends at 40 + 30 = 70, past the 64 pixel width;
    // "far.png" starts at the largest 64-bit value, so adding its width of 1 would overflow and a
    // plain x + w test could let it through; "big.png" fits the declared 2048 but not the real
    // image. The case that is not a PNG names the atlas itself as its texture, a file that surely
    // exists.
    const Case cases[] = {
        {"no atlas file", "", "not found"},
        {"not XML", "<plist><dict><key>texture</key>", "not well-formed"},
        {"root not a dictionary", "<plist><array/></plist>", "not a dictionary"},
        {"no texture", atlas("", kSize, good), "no texture"},
        {"texture file missing", atlas("<key>texture</key><string>gone.png</string>", kSize, good),
         "gone.png"},
        {"no size", atlas(kTexture, "", good), "size"},
        {"no frames", "<plist><dict>" + kTexture + kSize + "</dict></plist>", "no frames"},
        {"frame outside the texture", atlas(kTexture, kSize, good + frame("wide.png", 40, 0, 30, 8)),
         "wide.png"},
        {"frame of no size", atlas(kTexture, kSize, good + frame("flat.png", 0, 0, 8, 0)), "flat.png"},
        {"frame whose end overflows",
         atlas(kTexture, kSize, good + frame("far.png", 9223372036854775807LL, 0, 1, 8)), "far.png"},
        // The image is 64 x 32 whatever the atlas says: frames are checked against the file.
        {"image smaller than declared",
         atlas(kTexture,
               "<key>size</key><dict><key>w</key><integer>2048</integer><key>h</key><integer>2048</integer></"
               "dict>",
               good + frame("big.png", 0, 0, 512, 512)),
         "images.png is 64 x 32 pixels, not the 2048 x 2048 the atlas declares"},
        {"image not a PNG", atlas("<key>texture</key><string>broken.plist</string>", kSize, good),
         "not a PNG"},
        {"frame without height",
         atlas(kTexture, kSize,
               good + "<key>half.png</key><dict><key>x</key><integer>0</integer><key>y</key>"
                      "<integer>0</integer><key>w</key><integer>4</integer></dict>"),
         "half.png"},
        {"frame with a text coordinate",
         atlas(kTexture, kSize,
               good + "<key>text.png</key><dict><key>x</key><string>0</string><key>y</key>"
                      "<integer>0</integer><key>w</key><integer>4</integer><key>h</key><integer>4</integer></"
                      "dict>"),
         "text.png"},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        // Takes away the atlas of the case before, so that a case with empty text really finds no
        // file wherever it stands in the list.
        fs::remove(fs::path(files->getResourceRoot()) / "res/HD/broken.plist", ec);
        if (!c.text.empty()) write("res/HD/broken.plist", c.text);
        logs.clear();
        EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist")) << c.what;
        // An assertion and not an expectation, because the next lines read logs[0]. Exactly one
        // line is wanted, so a failure reported at two levels would fail here.
        ASSERT_EQ(logs.size(), 1u) << c.what;
        EXPECT_NE(logs[0].find("broken.plist"), std::string::npos) << c.what << ": " << logs[0];
        EXPECT_NE(logs[0].find(c.mention), std::string::npos) << c.what << ": " << logs[0];
        EXPECT_FALSE(cache->hasSpriteFrame("good.png")) << c.what;
    }
}

TEST_F(SpriteFrameCacheTest, TheTextureCacheLoadsEachFileOnce)
{
    TextureCache* textures = TextureCache::getInstance();
    // The first name is found through the search path res/HD, the second below is given from the
    // resource root. Both lead to the same file, and so must give the same pointer.
    Texture* first = textures->addImage("images.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textures->addImage("res/HD/images.png"), first) << "one texture per file, however it is named";
    EXPECT_EQ(first->getPixelsWide(), 64);
    EXPECT_EQ(textures->addImage("missing.png"), nullptr);
    // The count covers the whole test, so it also shows that the two successful loads logged
    // nothing.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("missing.png"), std::string::npos) << logs[0];
}

TEST_F(SpriteFrameCacheTest, FramesMadeByHand)
{
    Texture* texture = TextureCache::getInstance()->addImage("images.png");
    ASSERT_NE(texture, nullptr);
    // Without a rectangle the frame covers the whole texture; at scale 2 its 64 x 32 pixels make
    // 32 x 16 design units.
    auto whole = SpriteFrame::createWithTexture(texture, 2.0f);
    EXPECT_EQ(whole->getRectInPixels(), Rect(0, 0, 64, 32));
    EXPECT_EQ(whole->getOriginalSize(), Size(32, 16));
    // A null texture gives no frame, even with a valid rectangle and scale.
    EXPECT_FALSE(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1), 1.0f));
    cache->addSpriteFrame(whole, "whole.png");
    // The cache hands back the very object that was added, not a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("whole.png"), whole.get());
    cache->removeAll();
    EXPECT_FALSE(cache->hasSpriteFrame("whole.png"));
}

} // namespace
