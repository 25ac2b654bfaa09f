// The help page in a running scene: its panel, board, text and start button, the finger that
// waits for the panel to arrive, the start button's press and release, and a whole visit
// through the main scene from "SHOW_HELP" to the page's removal.
#include "screens/HelpLayer.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/GLView.h"
#include "engine/scene/EventDispatcher.h"
#include "levels/PatternManager.h"
#include "scene/MainScene.h"

#include "ScreenStage.h"

using screens_test::kClick;

namespace {

class HelpLayerTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
    }

    // The page as the main scene makes it; slid in from below unless told not to.
    HelpLayer* openHelp(int page, bool slide = true)
    {
        auto* layer = placeScreen<HelpLayer>(30, LayerType::Help);
        layer->onUpdateHelp(page);
        if (slide) layer->showLayerFromDown(0.3f);
        clearTrace();
        return layer;
    }
    static std::string text(const char* key) { return StringManager::getInstance()->getString(key); }
};

// Every page's text is drawn no smaller than the game's minimum, stays inside the panel's margins
// and fits its strip: where it would not, the panel grows at the top, within the screen's margin,
// and the board and button keep their places; on a wide, low frame, where the panel has no room to
// grow, the board gives up its top instead. The panel never touches the top or bottom edge.
TEST_F(HelpLayerTest, EveryPagesTextIsLegibleAndFitsInsideThePanel)
{
    director()->getOpenGLView()->setWidestVisibleAspect(320.0f / 336.0f);
    struct Frame {
        int width, height;
        float panelBottom; // where the panel's lower edge stays
    };
    for (const Frame& f : {Frame{320, 480, 72}, Frame{1920, 1080, 0.06f * 336}}) {
        useFrame(static_cast<float>(f.width), static_cast<float>(f.height));
        for (int page = 1; page <= 9; ++page) {
            SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height) + " page " +
                         std::to_string(page));
            HelpLayer* help = openHelp(page, false);
            engine::Label* message = help->getMessage();
            ASSERT_NE(message, nullptr);
            EXPECT_GE(message->getFontSize(), kMinimumFontSize);
            const engine::Rect panel = help->getPanel()->getBoundingBox();
            const engine::Rect board = help->getBoard()->getBoundingBox();
            const float margin = HelpLayer::kMessageMargin * panel.size.width;
            const engine::Size text = message->getTextSize();
            // Within a pixel: the text is measured in whole pixels of the frame.
            const float pixel = 1 / director()->getContentScaleFactor();
            EXPECT_LE(text.width, panel.size.width - 2 * margin + pixel);
            EXPECT_LE(text.height, message->getDimensions().height + pixel);
            EXPECT_LE(message->getPositionY() + text.height / 2, panel.getMaxY());
            EXPECT_GE(message->getPositionY() - text.height / 2, board.getMaxY());
            const float height = director()->getVisibleSize().height;
            EXPECT_LE(panel.getMaxY(), height - std::min(margin, 0.06f * height) + 1e-3f);
            EXPECT_NEAR(panel.getMinY(), f.panelBottom, 1e-3) << "the panel grows only at the top";
            EXPECT_GE(board.size.width, 0.3f * panel.size.width - 1e-3f);
            help->removeFromParent();
        }
    }
}

TEST_F(HelpLayerTest, TheBoardSitsInThePanelWithTheTextAboveAndTheButtonBelow)
{
    HelpLayer* help = openHelp(1, false);
    EXPECT_EQ(help->getType(), 1);
    EXPECT_EQ(help->getLayerType(), LayerType::Help);

    engine::Scale9Sprite* panel = help->getPanel();
    ASSERT_NE(panel, nullptr);
    // 0.75 W by 1.4 times that, grown at the top by what the text needs beyond its strip (below).
    EXPECT_NEAR(panel->getContentSize().width, 240, 1e-3);
    EXPECT_NEAR(panel->getContentSize().height, 336 + 16.4f, 1e-3);
    EXPECT_NEAR(panel->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(panel->getPositionY(), 240 + 16.4f / 2, 1e-3);
    EXPECT_EQ(panel->getColor(), engine::Color3B(45, 65, 95));

    HelpPlayNode* board = help->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_NEAR(board->getContentSize().width, 158.4f, 1e-3);
    EXPECT_NEAR(board->getContentSize().height, 158.4f, 1e-3);
    EXPECT_NEAR(board->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(board->getPositionY(), 72 + 0.45f * 336, 1e-3);
    EXPECT_EQ(board->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    // The text fills the strip between the board's top (302.4) and the panel's (408, grown to
    // 424.4), keeping the panel's inner margin (7.5 % of its width, 18) on each side and above and
    // below its text (86 high with its line spacing).
    engine::Label* message = help->getMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), text("help_black_default"));
    EXPECT_EQ(message->getFontSize(), 11);
    EXPECT_EQ(message->getLineSpacing(), 5);
    EXPECT_NEAR(message->getDimensions().width, 204, 1e-3);
    EXPECT_NEAR(message->getDimensions().height, 105.6f + 16.4f, 1e-3);
    EXPECT_NEAR(message->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(message->getPositionY(), 302.4f + (105.6f + 16.4f) / 2, 1e-3);
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(message->getVerticalAlignment(), engine::TextVAlignment::Center);

    // The button stands at 40 % of the strip below the board (72 high).
    OptionButtonNode* start = help->getStartButton();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getType(), OptionButtonNode::kStart);
    EXPECT_EQ(start->getCaption()->getString(), text("button_start"));
    EXPECT_NEAR(start->getContentSize().width, 120, 1e-3);
    EXPECT_NEAR(start->getContentSize().height, 36, 1e-3);
    EXPECT_NEAR(start->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(start->getPositionY(), 72 + 0.4f * 72, 1e-3);
}

TEST_F(HelpLayerTest, EachPageHasItsTextAndItsBoard)
{
    struct Case {
        int page;
        const char* key;
        int tiles;
    };
    const Case cases[] = {{1, "help_black_default", 4},      {2, "help_black_hidden", 9},
                          {3, "help_black_arrow", 9},        {4, "help_numberlink_default", 9},
                          {5, "help_numberlink_onelink", 9}, {6, "help_numberlink_hidden", 9},
                          {7, "help_varavave_default", 4},   {8, "help_varavave_collapse", 4},
                          {9, "help_varavave_collapse", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        HelpLayer* help = openHelp(c.page, false);
        EXPECT_EQ(help->getType(), c.page);
        ASSERT_NE(help->getMessage(), nullptr);
        EXPECT_EQ(help->getMessage()->getString(), text(c.key));
        ASSERT_NE(help->getBoard()->getRecord(), nullptr);
        EXPECT_EQ(help->getBoard()->getPage(), c.page);
        EXPECT_EQ(help->getBoard()->getTiles()->size(), c.tiles);
    }
}

TEST_F(HelpLayerTest, TheFingerWaitsForThePanelToArrive)
{
    HelpLayer* help = openHelp(1);
    HelpPlayNode* board = help->getBoard();
    for (int i = 0; i < 17; ++i) { // 0.28 s: still sliding in
        frames(1);
        ASSERT_EQ(board->getCursor(), nullptr) << i;
        ASSERT_TRUE(board->getConnected()->empty());
    }
    frames(1); // 0.3 s: arrived, the finger starts invisible
    ASSERT_NE(board->getCursor(), nullptr);
    EXPECT_EQ(help->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(board->getCursor()->getOpacity(), 0);
    advance(0.15f);
    EXPECT_TRUE(board->getConnected()->empty());
    advance(0.1f); // 0.2 s after it started, the first tile is joined
    EXPECT_EQ(board->getConnected()->size(), 1);
}

TEST_F(HelpLayerTest, TheStartButtonClosesOnlyWhenReleasedOverItself)
{
    HelpLayer* help = openHelp(4);
    advance(0.4f);
    OptionButtonNode* start = help->getStartButton();
    const engine::Rect box = start->getBoundingBox();

    auto outside = touchAt(box.getMidX(), box.getMaxY() + 30);
    EXPECT_FALSE(help->onTouchBegin(outside));
    EXPECT_EQ(count(kClick), 0);

    auto touch = touchAt(box.getMidX(), box.getMidY());
    ASSERT_TRUE(help->onTouchBegin(touch));
    EXPECT_EQ(count(kClick), 1);
    advance(0.2f);
    EXPECT_EQ(start->getColor(), engine::Color3B(154, 3, 19));
    moveTouch(touch, box.getMaxX() + 10, box.getMidY());
    help->onTouchEnd(touch);
    advance(0.2f);
    EXPECT_EQ(start->getColor(), engine::Color3B(184, 33, 49));
    EXPECT_TRUE(events().empty()) << "the panel stays open";

    auto again = touchAt(box.getMinX() + 1, box.getMinY() + 1);
    ASSERT_TRUE(help->onTouchBegin(again));
    help->onTouchEnd(again);
    EXPECT_EQ(events(), (std::vector<std::string>{"event HIDE_HELP"}));
}

TEST_F(HelpLayerTest, UninitialisingReleasesTheDemonstration)
{
    HelpLayer* help = openHelp(9);
    advance(1.0f);
    HelpPlayNode* board = help->getBoard();
    ASSERT_FALSE(board->getLines()->empty());
    help->onUnInitialize();
    EXPECT_EQ(board->getRecord(), nullptr);
    EXPECT_EQ(board->getTiles(), nullptr);
    EXPECT_EQ(board->getCursor(), nullptr);
    advance(3.0f);
    EXPECT_EQ(board->getChildrenCount(), 1); // only its frame
}

TEST_F(HelpLayerTest, APageOutsideTheTableShowsNoBoardOrTextButCanStillBeClosed)
{
    HelpLayer* help = openHelp(0);
    EXPECT_EQ(help->getMessage(), nullptr);
    ASSERT_NE(help->getBoard(), nullptr);
    EXPECT_EQ(help->getBoard()->getRecord(), nullptr);
    advance(0.4f);
    const engine::Rect box = help->getStartButton()->getBoundingBox();
    auto touch = touchAt(box.getMidX(), box.getMidY());
    ASSERT_TRUE(help->onTouchBegin(touch));
    help->onTouchEnd(touch);
    EXPECT_EQ(events(), (std::vector<std::string>{"event HIDE_HELP"}));
}

TEST_F(HelpLayerTest, AVisitThroughTheMainSceneEndsWithThePageRemoved)
{
    GameManager::getInstance()->setSelectLevel(3); // the level that introduces Varavave
    auto mainScene = MainScene::createScene();
    auto* main = dynamic_cast<MainScene*>(mainScene->getChildren().at(0));
    ASSERT_NE(main, nullptr);
    director()->runWithScene(mainScene);
    advance(0.5f);

    engine::NotificationCenter::getInstance()->postNotification("SHOW_HELP");
    HelpLayer* help = main->getHelpLayer();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getType(), 7);
    EXPECT_EQ(help->getLocalZOrder(), 30);
    advance(0.5f);
    ASSERT_NE(help->getBoard()->getCursor(), nullptr);

    // The start button, pressed and released through the input dispatcher.
    const engine::Rect box = help->getStartButton()->getBoundingBox();
    const engine::Vec2 at = help->getPosition() + engine::Vec2(box.getMidX(), box.getMidY());
    auto* input = director()->getEventDispatcher();
    clearTrace();
    input->dispatchTouchBegan(at);
    frames(1);
    input->dispatchTouchEnded(at);
    EXPECT_EQ(count("event HIDE_HELP"), 1);
    EXPECT_EQ(count(kClick), 1);
    advance(0.4f);
    EXPECT_EQ(count("event REMOVE_HELP"), 1);
    EXPECT_EQ(main->getHelpLayer(), nullptr);
    advance(3.0f); // nothing of the page runs on
}

} // namespace
