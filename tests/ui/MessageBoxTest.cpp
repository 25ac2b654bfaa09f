// The message box on a 320 x 480 display: panel, text and button strip placed from the visible
// size, one and two buttons, their colours and words; and a box of its own taking touches.
#include "tests/scene/SceneFixture.h"

namespace {

class MessageBoxTest : public scenetest::SceneTest {
  protected:
    void SetUp() override
    {
        setUpStage();
        startMainScene();
    }
};

void expectRect(const engine::Rect& r, float x, float y, float w, float h, const char* what)
{
    EXPECT_NEAR(r.origin.x, x, 0.01) << what;
    EXPECT_NEAR(r.origin.y, y, 0.01) << what;
    EXPECT_NEAR(r.size.width, w, 0.01) << what;
    EXPECT_NEAR(r.size.height, h, 0.01) << what;
}

TEST_F(MessageBoxTest, PanelTextAndButtonsArePlacedByTheVisibleSize)
{
    backKey(); // the quit box: yes and no
    MessageBoxLayer* box = main_->getMessageBoxLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(box->getLayerType(), LayerType::MessageBox);
    EXPECT_EQ(box->getType(), 0);
    expectRect(box->getFrameRect(), 32, 144, 256, 192, "panel");
    ASSERT_NE(box->getFrame(), nullptr);
    EXPECT_EQ(box->getFrame()->getColor(), engine::Color3B(45, 65, 95));
    expectRect(box->getMessageRect(), 51.2f, 220.8f, 217.6f, 96, "message rect");
    expectRect(box->getButtonsRect(), 72.96f, 163.2f, 174.08f, 38.4f, "buttons rect");

    // The text is centred on the message rect and wraps inside the panel's side margins, 7.5 % of
    // its width on each side.
    ASSERT_NE(box->getMessage(), nullptr);
    EXPECT_NEAR(box->getMessage()->getDimensions().width, 217.6f, 0.01);
    EXPECT_NEAR(box->getMessage()->getDimensions().height, 96, 0.01);
    EXPECT_NEAR(box->getMessage()->getPositionX(), 160, 0.01);
    EXPECT_NEAR(box->getMessage()->getPositionY(), 268.8, 0.01);
    EXPECT_EQ(box->getMessage()->getLineSpacing(), 9);

    // Two buttons of three sevenths each, flush with the strip's ends.
    ASSERT_NE(box->getButton1(), nullptr);
    ASSERT_NE(box->getButton2(), nullptr);
    expectRect(box->getButton1()->getBoundingBox(), 72.96f, 163.2f, 74.606f, 38.4f, "yes");
    expectRect(box->getButton2()->getBoundingBox(), 172.434f, 163.2f, 74.606f, 38.4f, "no");
    EXPECT_EQ(box->getButton1()->getType(), 1);
    EXPECT_EQ(box->getButton2()->getType(), 2);
    EXPECT_EQ(box->getButton1()->getColor(), engine::Color3B(32, 122, 104));
    ASSERT_NE(box->getButton1()->getLabel(), nullptr);
    EXPECT_EQ(box->getButton1()->getLabel()->getString(),
              StringManager::getInstance()->getString("button_yes"));
    EXPECT_EQ(box->getButton2()->getLabel()->getString(),
              StringManager::getInstance()->getString("button_no"));
    EXPECT_EQ(box->getButton1()->getLabel()->getDimensions(), box->getButton1()->getContentSize());

    // One button: five sevenths of the strip, in its middle. The old box goes at once, unreported.
    engine::RefPtr<MessageBoxLayer> old = box;
    takeEvents();
    post("SHOW_PREVLEVELMESSAGE");
    box = main_->getMessageBoxLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(countLayers<MessageBoxLayer>(), 1);
    ASSERT_NE(box->getButton1(), nullptr);
    EXPECT_EQ(box->getButton2(), nullptr);
    expectRect(box->getButton1()->getBoundingBox(), 97.83f, 163.2f, 124.343f, 38.4f, "ok");
    EXPECT_EQ(box->getButton1()->getLabel()->getString(),
              StringManager::getInstance()->getString("button_ok"));
    seconds(0.5f);
    EXPECT_FALSE(has(takeEvents(), "REMOVE_MESSAGEBOX"));
}

TEST_F(MessageBoxTest, ButtonSetsAndTheirCallBacks)
{
    struct Case {
        int set;
        int kind1, kind2; // 0: no button
    } cases[] = {{1, 5, 0}, {2, 3, 0}, {3, 1, 2}, {4, 3, 4}, {0, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        auto box = MessageBoxLayer::create();
        box->setAnchorPoint({0, 0});
        box->setContentSize({320, 480});
        int ran1 = 0, ran2 = 0;
        box->onInitialize(
            LayerType::MessageBox, c.set, "text", [&] { ++ran1; }, [&] { ++ran2; });
        EXPECT_EQ(box->getButton1() ? box->getButton1()->getType() : 0, c.kind1) << "set " << c.set;
        EXPECT_EQ(box->getButton2() ? box->getButton2()->getType() : 0, c.kind2) << "set " << c.set;
        box->onExecuteButton1_Callback();
        box->onExecuteButton2_Callback();
        EXPECT_EQ(ran1, 1) << "set " << c.set;
        EXPECT_EQ(ran2, 1) << "set " << c.set;
    }
    // An empty call-back does nothing.
    auto box = MessageBoxLayer::create();
    box->onInitialize(LayerType::MessageBox, 2, "text", nullptr, nullptr);
    box->onExecuteButton1_Callback();
    box->onExecuteButton2_Callback();
}

TEST_F(MessageBoxTest, AFullBoxOnAWideScreenScalesWithTheVisibleArea)
{
    // 9:16 shows 270 x 480 of the design space from (25, 0).
    TearDown();
    setUpStage(1080, 1920);
    startMainScene();
    backKey();
    MessageBoxLayer* box = main_->getMessageBoxLayer();
    ASSERT_NE(box, nullptr);
    seconds(0.2f);
    EXPECT_EQ(box->getPosition(), engine::Vec2(25, 0));
    expectRect(box->getFrameRect(), 27, 144, 216, 192, "panel");
    // Its buttons answer touches in world space, offset by the layer's position.
    const engine::Rect yes = box->getButton1()->getBoundingBox();
    const engine::Vec2 world = box->getPosition() + engine::Vec2(yes.getMidX(), yes.getMidY());
    tap(world);
    EXPECT_TRUE(traced("platform quit"));
}

} // namespace
