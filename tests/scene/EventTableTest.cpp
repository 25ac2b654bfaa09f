// The named events on the real main scene: the screen flows they make up with the real
// screens, and the handlers' own edge cases (a second options screen, next after the last
// level, the help page, the background's direction, the overlay without options, a new board's
// empty progress ring).
#include "SceneFixture.h"

#include "app/EndlessSupply.h"
#include "engine/core/Boxed.h"
#include "generator/EndlessLevels.h"

namespace {

class EventTableTest : public scenetest::SceneTest {
  protected:
    void SetUp() override
    {
        setUpStage();
        startMainScene();
        takeEvents();
    }
    // The events a flow is made of, without the progress and clearing reports in between.
    std::vector<std::string> takeFlow()
    {
        std::vector<std::string> flow;
        for (auto& e : takeEvents())
            if (e != "UPDATE_PROCESS" && e != "CLEAR_TILE_EVENT") flow.push_back(e);
        return flow;
    }
};

constexpr engine::Vec2 kMiddle(160, 240);
// The result screen's next and retry buttons on a 320 x 480 screen.
constexpr engine::Vec2 kResultNext(160, 184);
constexpr engine::Vec2 kResultRetry(80.8f, 216.8f);
constexpr engine::Vec2 kYes(110.3f, 182.4f);

TEST_F(EventTableTest, ALevelPlayedFromTheMapThroughResultNextRetryAndLeaving)
{
    using Flow = std::vector<std::string>;
    // Level 1 from the map: the blind closes, the board replaces the map, the blind opens and
    // level 1's help page comes up by itself.
    tap(kMiddle);
    seconds(1.2f);
    EXPECT_EQ(takeFlow(), (Flow{"SELECT_LEVEL", "SHOW_GAME", "REMOVE_LEVELSELECT", "SHOW_HELP"}));
    ASSERT_NE(main_->getPlayLayer(), nullptr);
    EXPECT_EQ(main_->getLevelSelectLayer(), nullptr);
    ASSERT_NE(main_->getHelpLayer(), nullptr);
    EXPECT_EQ(main_->getHelpLayer()->getType(), 1);
    seconds(0.3f);
    tapHelpStart();
    seconds(0.35f);
    EXPECT_EQ(takeFlow(), (Flow{"HIDE_HELP", "REMOVE_HELP"}));

    // Cleared: the board goes on the frame after its slide of no time, the result arrives.
    // Held, so that the next board cannot be allocated at the same address.
    engine::RefPtr<PlayLayer> firstBoard(main_->getPlayLayer());
    solveBoard();
    EXPECT_EQ(GameManager::getInstance()->getSavedLevel(1), 2);
    seconds(2.5f); // the clearing play-out, then the blind
    EXPECT_EQ(takeFlow(), (Flow{"CLEAR_LEVEL", "PROCESS_CLEAR", "REMOVE_PLAY"}));
    EXPECT_EQ(main_->getPlayLayer(), nullptr);
    ASSERT_NE(main_->getClearLayer(), nullptr);
    EXPECT_EQ(main_->getClearLayer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(main_->getHelpLayer(), nullptr) << "no help after the result screen's blind";

    // Next: level 2 on a fresh board, with level 2's page.
    seconds(1.0f); // the buttons fly out of the badge 1.0 to 1.2 s after the slide
    tap(kResultNext);
    seconds(1.2f);
    EXPECT_EQ(takeFlow(), (Flow{"NEXT_LEVEL", "PROCESS_NEXTLEVEL", "REMOVE_CLEAR", "SHOW_HELP"}));
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 2);
    ASSERT_NE(main_->getPlayLayer(), nullptr);
    EXPECT_NE(main_->getPlayLayer(), firstBoard.get());
    ASSERT_NE(main_->getHelpLayer(), nullptr);
    EXPECT_EQ(main_->getHelpLayer()->getType(), 4);
    seconds(0.3f);
    tapHelpStart();
    seconds(0.35f);
    takeFlow();

    // Retry: result and board go at once, a new board for the same level comes in.
    solveBoard();
    seconds(2.5f);
    ASSERT_NE(main_->getClearLayer(), nullptr);
    takeFlow();
    seconds(1.5f);
    tap(kResultRetry);
    seconds(0.35f);
    EXPECT_EQ(takeFlow(), (Flow{"RETRY_LEVEL", "PROCESS_RETRY"}));
    EXPECT_EQ(main_->getClearLayer(), nullptr);
    EXPECT_EQ(countLayers<PlayLayer>(), 1);
    EXPECT_EQ(countLayers<ClearLayer>(), 0);
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 2);
    seconds(0.9f);
    EXPECT_EQ(takeFlow(), Flow{"SHOW_HELP"});
    seconds(0.3f);
    tapHelpStart();
    seconds(0.35f);
    takeFlow();

    // Leaving through the exit box: blind type 5 and a fresh map from the left.
    backKey();
    seconds(0.2f);
    tap(kYes);
    seconds(1.2f);
    // The blind and the box end on the same frame; either may report first.
    auto flow = takeFlow();
    EXPECT_EQ(flow.size(), 2u);
    EXPECT_TRUE(has(flow, "PROCESS_EXITGAME"));
    EXPECT_TRUE(has(flow, "REMOVE_MESSAGEBOX"));
    EXPECT_EQ(main_->getPlayLayer(), nullptr);
    ASSERT_NE(main_->getLevelSelectLayer(), nullptr);
    EXPECT_EQ(main_->getLevelSelectLayer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);
}

TEST_F(EventTableTest, ShowOptionTwiceRemovesTheFirstAtOnceAndSlidesInAFreshOne)
{
    post("SHOW_OPTION");
    engine::RefPtr<OptionLayer> first = main_->getOptionLayer();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isInGame());
    frames(5);
    post("SHOW_OPTION");
    OptionLayer* second = main_->getOptionLayer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0) << "its slide went with it";
    EXPECT_EQ(countLayers<OptionLayer>(), 1);
    EXPECT_EQ(second->getPositionY(), 480) << "the fresh one starts above the display";
    seconds(0.3f);
    EXPECT_EQ(second->getPosition(), engine::Vec2(0, 0));
    seconds(0.5f);
    EXPECT_FALSE(has(takeEvents(), "REMOVE_OPTION")) << "the first never reports";
    EXPECT_EQ(main_->getOptionLayer(), second);
}

TEST_F(EventTableTest, NextLevelMovesOnPastTheCatalogueUntilTheLastLevelThenShowsTheAllClearBox)
{
    startLevel(5);
    post("NEXT_LEVEL");
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 6);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    seconds(0.35f);
    EXPECT_TRUE(has(takeEvents(), "PROCESS_NEXTLEVEL"));

    // Past the catalogue the endless levels go on, made from their number.
    const int catalogue = PatternManager::getInstance()->getCount();
    GameManager::getInstance()->setSelectLevel(catalogue);
    post("NEXT_LEVEL");
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), catalogue + 1);
    ASSERT_NE(PatternManager::getInstance()->getData(catalogue + 1), nullptr);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    seconds(1.2f);
    takeEvents();

    // The last level is still a level to move on to; past it there is none.
    const int last = catalogue + 2;
    EndlessSupply::getInstance()->setLastLevel(last);
    GameManager::getInstance()->setSelectLevel(last - 1);
    post("NEXT_LEVEL");
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), last);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    seconds(1.2f);
    takeEvents();
    post("NEXT_LEVEL");
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), last);
    ASSERT_NE(main_->getMessageBoxLayer(), nullptr);
    seconds(1.2f);
    EXPECT_FALSE(has(takeEvents(), "PROCESS_NEXTLEVEL")) << "no blind for a level that does not exist";
    EndlessSupply::getInstance()->setLastLevel(EndlessLevels::kLastLevel);
}

TEST_F(EventTableTest, ShowHelpChoosesThePageByLevelAndByWhoAsked)
{
    struct Case {
        int level;
        const char* object; // null: posted without an object
        int page;
    } cases[] = {
        {4, nullptr, 0}, // not a level that introduces a rule
        {4, "1", 1},     // the help button: the page of its family, Black
        {5, "1", 4},     // Numberlink
        {9, "1", 9},     // Varavave
        {3, nullptr, 7},  {3, "1", 7},      {6, "0", 8},
        {22, nullptr, 3}, {25, nullptr, 2}, {7, "0", 0}, // a text that reads false is no button
        {9999, "1", 0},                                  // no such level
    };
    for (const auto& c : cases) {
        main_->removeScreen(LayerType::Help);
        main_->getOverlay()->stopAllActions();
        main_->getOverlay()->setOpacity(0);
        GameManager::getInstance()->setSelectLevel(c.level);
        auto text = c.object ? engine::String::create(c.object) : nullptr;
        post("SHOW_HELP", text.get());
        seconds(0.3f);
        const std::string what =
            "level " + std::to_string(c.level) + " with " + (c.object ? c.object : "nothing");
        HelpLayer* help = main_->getHelpLayer();
        if (c.page == 0) {
            EXPECT_EQ(help, nullptr) << what;
            EXPECT_EQ(main_->getOverlay()->getOpacity(), 0) << what;
            continue;
        }
        ASSERT_NE(help, nullptr) << what;
        EXPECT_EQ(help->getType(), c.page) << what;
        EXPECT_EQ(help->getLocalZOrder(), 30) << what;
        EXPECT_EQ(help->getPosition(), engine::Vec2(0, 0)) << what;
        EXPECT_NEAR(main_->getOverlay()->getOpacity(), 200, 1) << what;
    }
}

TEST_F(EventTableTest, UpdateBackgroundMovesOnlyForThreeAndFour)
{
    BackgroundLayer* background = main_->getBackgroundLayer();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->getChildrenCount(), 1) << "the picture";
    engine::Node* picture = background->getChildren().at(0);

    post("UPDATE_BACKGROUND");
    post("UPDATE_BACKGROUND", engine::Integer::create(5).get());
    post("UPDATE_BACKGROUND", engine::Float::create(3).get());
    post("UPDATE_BACKGROUND", engine::String::create("3").get());
    frames(2);
    EXPECT_EQ(runningActionsIn(background), 0);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(160, 240));

    post("UPDATE_BACKGROUND", engine::Integer::create(3).get());
    seconds(0.5f);
    EXPECT_LT(picture->getPositionY(), 240);
    seconds(1.0f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(160, 240));
    post("UPDATE_BACKGROUND", engine::Integer::create(4).get());
    seconds(0.5f);
    EXPECT_GT(picture->getPositionY(), 240);
}

TEST_F(EventTableTest, HideOptionWithoutOptionsStillUndimsAndHelpClosesDownwards)
{
    main_->getOverlay()->setOpacity(200);
    post("HIDE_OPTION");
    seconds(0.3f);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);

    GameManager::getInstance()->setSelectLevel(1);
    post("SHOW_HELP");
    seconds(0.3f);
    post("HIDE_HELP");
    seconds(0.15f);
    ASSERT_NE(main_->getHelpLayer(), nullptr);
    EXPECT_LT(main_->getHelpLayer()->getPositionY(), 0);
    seconds(0.2f);
    EXPECT_EQ(main_->getHelpLayer(), nullptr);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);
}

TEST_F(EventTableTest, HintTogglesAndResetRestartsTheBoardAndUndims)
{
    post("SHOW_HINT"); // no board: nothing to do
    startLevel(1);
    PlayLayer* board = main_->getPlayLayer();
    ASSERT_NE(board, nullptr);
    post("SHOW_HINT");
    frames(1); // the hint's first step raises the flag
    EXPECT_TRUE(board->getShowHint());
    post("SHOW_HINT");
    EXPECT_FALSE(board->getShowHint());

    seconds(0.3f);
    solveBoard(/*leaveLast=*/true);
    ASSERT_GT(board->getConnectList().size(), 1);
    main_->getOverlay()->setOpacity(200);
    post("RESET_GAME");
    EXPECT_EQ(board->getConnectList().size(), 1) << "back to the board-placed start";
    EXPECT_EQ(main_->getPlayLayer(), board) << "the same board, at once";
    seconds(0.3f);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);
}

TEST_F(EventTableTest, EventsWithoutTheirLayerOrObjectDoNothing)
{
    // The start screen has no board, result, options, help or box; then the HUD goes too.
    std::vector<std::string> posted = {
        "REMOVE_PLAY",    "REMOVE_CLEAR",     "REMOVE_OPTION", "REMOVE_HELP", "REMOVE_MESSAGEBOX",
        "UPDATE_PROCESS", "CLEAR_TILE_EVENT", "SHOW_HINT",     "HIDE_HELP",   "UPDATE_BACKGROUND"};
    for (const auto& name : posted)
        post(name);
    main_->removeScreen(LayerType::Hud);
    for (const char* name : {"SELECT_LEVEL", "CLEAR_LEVEL", "RETRY_LEVEL", "EXIT_GAME", "CLEAR_TILE_EVENT"}) {
        post(name);
        posted.push_back(name);
    }
    post("UPDATE_PROCESS", engine::Float::create(50).get());
    posted.push_back("UPDATE_PROCESS");
    seconds(1.2f);
    EXPECT_EQ(takeEvents(), posted) << "no handler set anything off";
    EXPECT_EQ(main_->getHudLayer(), nullptr);
    EXPECT_EQ(main_->getPlayLayer(), nullptr);
    EXPECT_EQ(main_->getClearLayer(), nullptr);
    EXPECT_EQ(main_->getOptionLayer(), nullptr);
    EXPECT_EQ(main_->getHelpLayer(), nullptr);
    EXPECT_NE(main_->getLevelSelectLayer(), nullptr);
}

// The ring as each progress report finds it, heard ahead of the main scene's own observer.
class NewBoardRingTest : public scenetest::SceneTest {
  protected:
    void SetUp() override
    {
        setUpStage();
        scene_ = MainScene::createScene();
        ASSERT_TRUE(scene_);
        main_ = dynamic_cast<MainScene*>(scene_->getChildren().at(0));
        ASSERT_NE(main_, nullptr);
        listener_ = engine::Node::create();
        engine::NotificationCenter::getInstance()->addObserver(
            listener_.get(),
            [this](engine::Ref*) {
                HudLayer* hud = main_->getHudLayer();
                if (hud && hud->getLevelBadge() && hud->getLevelBadge()->getRing())
                    ringBefore.push_back(hud->getLevelBadge()->getRing()->getPercentage());
            },
            "UPDATE_PROCESS");
        director()->runWithScene(scene_);
        seconds(0.5f);
    }
    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(listener_.get());
        SceneTest::TearDown();
    }

    engine::RefPtr<engine::Node> listener_;
    std::vector<float> ringBefore; // one entry per progress report
};

TEST_F(NewBoardRingTest, ANewBoardStartsTheRingEmptyBeforeItReportsItsOwnProgress)
{
    startLevel(1);
    solveBoard(/*leaveLast=*/true);
    HudScoreNode* badge = main_->getHudLayer()->getLevelBadge();
    ASSERT_GT(badge->getRing()->getPercentage(), 0) << "the first board has made some progress";

    // As on the result screen: the old board has gone and the ring still shows its progress.
    for (const char* process : {"PROCESS_NEXTLEVEL", "PROCESS_RETRY", "SHOW_GAME"}) {
        main_->removeScreen(LayerType::Play);
        badge->onUpdateProcess(100);
        ringBefore.clear();
        post(process);
        ASSERT_FALSE(ringBefore.empty()) << process << ": the new board reports its start";
        EXPECT_EQ(ringBefore.front(), 0) << process << ": emptied before the new board's first report";
        frames(1);
    }
}

} // namespace
