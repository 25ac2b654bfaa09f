// The moving background on a running scene: the picture's overfill, the drift and its return,
// and a drift interrupted by one the other way.
#include "screens/BackgroundLayer.h"

#include "ScreenStage.h"

namespace {

class BackgroundLayerTest : public screens_test::ScreenStage {
  protected:
    // As the main scene makes it: the visible area's size and place, type 1, then picture 1.
    BackgroundLayer* makeBackground()
    {
        auto* layer = placeScreen<BackgroundLayer>(0, LayerType::Background);
        layer->onUpdateBackground(1);
        return layer;
    }
};

// One scale both ways, so the picture's squares stay square: it overfills the tighter way by a
// fifth and is cropped the other way, on a tall frame and on a wide one.
TEST_F(BackgroundLayerTest, PictureOverfillsTheScreenByAFifthAtOneScale)
{
    engine::GLView* view = director()->getOpenGLView();
    view->setWidestVisibleAspect(320.0f / 336.0f);
    struct Case {
        int frameWidth, frameHeight;
        engine::Size covered; // the frame in design units
    };
    for (const Case& c : {Case{1080, 1920, {270, 480}}, Case{1920, 1080, {1920 / (1080 / 336.0f), 336}}}) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight));
        useFrame(c.frameWidth, c.frameHeight);
        BackgroundLayer* background = makeBackground();
        EXPECT_EQ(background->getType(), 1);
        EXPECT_EQ(background->getLayerType(), LayerType::Background);
        engine::Sprite* picture = background->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY());
        const engine::Rect box = picture->getBoundingBox();
        const float overX = box.size.width / c.covered.width, overY = box.size.height / c.covered.height;
        EXPECT_NEAR(std::min(overX, overY), 1.2f, 1e-3);
        EXPECT_GT(std::max(overX, overY), 1.2f);
        EXPECT_NEAR(box.getMidX(), background->getContentSize().width / 2, 1e-3);
        EXPECT_NEAR(box.getMidY(), background->getContentSize().height / 2, 1e-3);
        scene->removeChild(background, true);
    }
}

TEST_F(BackgroundLayerTest, AskingForTheSamePictureAgainKeepsTheFirst)
{
    BackgroundLayer* background = makeBackground();
    engine::Sprite* first = background->getPicture();
    background->onUpdateBackground(1);
    EXPECT_EQ(background->getPicture(), first);
    // A second picture stacked over the first would show up here as an extra child.
    EXPECT_EQ(background->getChildrenCount(), 1);
}

TEST_F(BackgroundLayerTest, DriftsAFewHundredthsOfTheWidthInHalfASecondAndComesBackInOne)
{
    struct Case {
        float frameW, frameH;
        bool down; // onMoveDown: the picture rises
    };
    const Case cases[] = {{320, 480, true}, {320, 480, false}, {1080, 1920, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameW);
        SCOPED_TRACE(c.down);
        useFrame(c.frameW, c.frameH);
        BackgroundLayer* background = makeBackground();
        engine::Sprite* picture = background->getPicture();
        const engine::Size size = director()->getVisibleSize();
        const float d = (c.down ? 1 : -1) * 0.04f * size.width;
        c.down ? background->onRaisePicture() : background->onLowerPicture();
        advance(0.25f);
        EXPECT_NEAR(picture->getPositionY(), size.height / 2 + d / 2, 1e-2); // at an even pace
        advance(0.25f);
        EXPECT_NEAR(picture->getPositionY(), size.height / 2 + d, 1e-2);
        EXPECT_NEAR(picture->getPositionX(), size.width / 2, 1e-3);
        advance(0.5f);
        EXPECT_NEAR(picture->getPositionY(), size.height / 2 + d / 2, 1e-2);
        advance(0.5f);
        EXPECT_NEAR(picture->getPositionY(), size.height / 2, 1e-3);
        EXPECT_EQ(picture->getNumberOfRunningActions(), 0);
        scene->removeChild(background);
    }
}

TEST_F(BackgroundLayerTest, ADriftTheOtherWayGoesStraightFromWhereThePictureIs)
{
    BackgroundLayer* background = makeBackground();
    engine::Sprite* picture = background->getPicture();
    background->onRaisePicture(); // towards 240 + 12.8
    advance(0.25f);
    ASSERT_NEAR(picture->getPositionY(), 246.4f, 1e-2);
    background->onLowerPicture(); // towards 240 - 12.8, from 246.4
    advance(0.25f);
    EXPECT_NEAR(picture->getPositionY(), (246.4f + 227.2f) / 2, 1e-2);
    advance(0.25f);
    EXPECT_NEAR(picture->getPositionY(), 227.2f, 1e-2);
    advance(1.0f);
    EXPECT_NEAR(picture->getPositionY(), 240, 1e-3);
}

TEST_F(BackgroundLayerTest, WithoutAPictureMovesDoNothing)
{
    auto layer = BackgroundLayer::create();
    layer->setContentSize(director()->getVisibleSize());
    layer->onInitialize(LayerType::Background);
    scene->addChild(layer);
    layer->onLowerPicture();
    layer->onRaisePicture();
    layer->onMoveAction({10, 10});
    frames(5);
    EXPECT_EQ(layer->getPicture(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0);
}

} // namespace

// A window wider than the widest shape shows strips beside the visible area; the picture fills
// them too, also when a resize widens them while the game runs.
TEST_F(BackgroundLayerTest, PictureAlsoCoversTheStripsOfAWideFrameAndFollowsAResize)
{
    engine::GLView* view = director()->getOpenGLView();
    view->setWidestVisibleAspect(320.0f / 336.0f);
    useFrame(1920, 1080); // visible 320 x 336, the frame 597 x 336 design units
    BackgroundLayer* background = makeBackground();
    ASSERT_NE(background->getPicture(), nullptr);
    auto covers = [&](const engine::Rect& frame) {
        engine::Rect box = background->getPicture()->getBoundingBox();
        // The picture's box is relative to the layer, so the layer's position is added before
        // comparing it with the frame in design space.
        box.origin = box.origin + background->getPosition();
        return box.getMinX() <= frame.getMinX() && box.getMaxX() >= frame.getMaxX() &&
               box.getMinY() <= frame.getMinY() && box.getMaxY() >= frame.getMaxY();
    };
    // A fifth over the visible width would be only 384 units, well short of the 597 of the frame.
    EXPECT_TRUE(covers(view->getFrameRectInDesign()));
    EXPECT_TRUE(background->getFillsFrame());

    view->refitFrameSize(3000, 1080); // dragged wider: the strips grow
    // The frame is now about 933 units wide. Without this check the last expectation could pass
    // with a picture that never followed the resize.
    ASSERT_FALSE(covers(view->getFrameRectInDesign())) << "the test must widen past the picture";
    frames(1);
    EXPECT_TRUE(covers(view->getFrameRectInDesign()));
}
