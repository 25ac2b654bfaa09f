// Sprites: made from a cached frame name or an image file, sized by the frame and the content
// scale factor, and drawn as one quad over the frame's part of the texture.
#include "tests/support/Stage.h"

#include "engine/core/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Adds one known frame to the shared cache on top of the base stage. The base is set up first and
// torn down last, so the stage is there as long as the frame is.
class SpriteTest : public StageTest {
  protected:
    void SetUp() override
    {
        StageTest::SetUp();
        texture = testsupport::makeTexture(128, 64);
        // The frame lies in the middle of the 128 x 64 texture, touching no edge. Texture
        // coordinates are then 32/128 = 0.25 to 96/128 = 0.75 across and 16/64 = 0.25 to 48/64 =
        // 0.75 down, so a quad that used the whole texture would be noticed.
        SpriteFrameCache::getInstance()->addSpriteFrame(testsupport::makeFrame(texture, {32, 16, 64, 32}, 2),
                                                        "test_tile.png");
    }
    void TearDown() override
    {
        // The cache is shared by the process and would otherwise offer test_tile.png to later
        // tests.
        SpriteFrameCache::getInstance()->removeAll();
        StageTest::TearDown();
    }
    RefPtr<Texture> texture;
};

} // namespace

TEST_F(SpriteTest, FrameNameGivesTheFramesSizeAndPicture)
{
    auto sprite = Sprite::createWithSpriteFrameName("test_tile.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16)) << "64 x 32 pixels at scale factor 2";
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With the anchor at the centre, the 32 x 16 sprite reaches 16 to each side and 8 up and down:
    // x from 84 to 116, y from 92 to 108.
    sprite->setPosition(100, 100);
    sprite->setColor({17, 18, 23});
    sprite->setOpacity(150);
    scene->addChild(sprite);

    DrawList list = draw();
    // Asserted because the vertices are indexed next; 0 and 2 are opposite corners, which is
    // enough to fix the quad.
    ASSERT_EQ(list.vertices().size(), 4u);
    const Vertex& bl = list.vertices()[0];
    const Vertex& tr = list.vertices()[2];
    EXPECT_EQ(Vec2(bl.x, bl.y), Vec2(84, 92));
    EXPECT_EQ(Vec2(tr.x, tr.y), Vec2(116, 108));
    // The bottom-left corner shows the frame's lowest row, which is furthest down the image.
    EXPECT_EQ(Vec2(bl.u, bl.v), Vec2(0.25f, 0.75f));
    EXPECT_EQ(Vec2(tr.u, tr.v), Vec2(0.75f, 0.25f));
    // The sprite's opacity becomes the alpha of the vertex colour.
    EXPECT_EQ(bl.color, Color4B(17, 18, 23, 150));
    EXPECT_EQ(list.batches()[0].texture, texture.get());
}

TEST_F(SpriteTest, UnknownFrameNamesGiveNoSprite)
{
    setLogToStderr(false);
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    EXPECT_FALSE(Scale9Sprite::createWithSpriteFrameName("no_such_frame.png"));
    EXPECT_FALSE(makeRef<Sprite>()->initWithSpriteFrameName("no_such_frame.png"));
    // The counterpart with a known name shows that the refusals above come from the name and not
    // from the call.
    EXPECT_TRUE(makeRef<Scale9Sprite>()->initWithSpriteFrameName("test_tile.png"));
    auto sprite = Sprite::createWithSpriteFrameName("test_tile.png");
    EXPECT_FALSE(sprite->setSpriteFrame("no_such_frame.png"));
    setLogToStderr(true);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16)) << "the old frame stays";
}

TEST_F(SpriteTest, ImageFileIsOneFrameAtTheContentScaleFactor)
{
    // The null device reads a PNG's size from its header.
    auto path = std::filesystem::temp_directory_path() / "mirrowend-sprite-test.png";
    {
        // Only the start of a PNG: 8 bytes of signature, the chunk length 13, "IHDR", then width
        // and height with the high byte first. 0x0140 is 320 and 0xC8 is 200.
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    1,    0x40, 0, 0, 0, 0xC8};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    }
    director()->setContentScaleFactor(2);
    auto sprite = Sprite::create(path.string());
    // Deleted before the assertion, so that a failure leaves no file behind; the sprite already
    // has its size.
    std::filesystem::remove(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(160, 100)); // 320 x 200 pixels
    // This fixture's TearDown empties the frame cache only, so the texture loaded here is dropped
    // by hand.
    TextureCache::getInstance()->removeAll();

    setLogToStderr(false);
    EXPECT_FALSE(Sprite::create("no/such/picture.png"));
    setLogToStderr(true);
}
