// Touches and the back key on the real main scene: start-up, which screen a touch reaches (modal
// screens swallow everything while displayed, sliding out included; the others only what they
// claim), and which rule of the back key wins, also while a screen slides.
#include "SceneFixture.h"

#include "app/EndlessSupply.h"
#include "generator/EndlessLevels.h"

#include <algorithm>

namespace {

using scenetest::SceneTest;

class RoutingTest : public SceneTest {
  protected:
    void SetUp() override
    {
        setUpStage();
        startMainScene();
        takeEvents();
    }
};

// Where things are on a 320 x 480 display: the yes and ok buttons of a box, a point on a box's
// panel that misses its buttons, and the corner where the HUD keeps its menu button.
constexpr engine::Vec2 kYes(110.3f, 182.4f);
constexpr engine::Vec2 kOk(160, 182.4f);
constexpr engine::Vec2 kOffButtons(160, 280);
constexpr engine::Vec2 kHudMenu(290, 450);
constexpr engine::Vec2 kMiddle(160, 240);

class StartTest : public SceneTest {
  protected:
    void SetUp() override { setUpStage(); }
};

TEST_F(StartTest, BuildsTheStartScreensAndObservesEventsOnlyWhileOnStage)
{
    const int before = engine::NotificationCenter::getInstance()->getObserverCount();
    scene_ = MainScene::createScene();
    ASSERT_TRUE(scene_);
    main_ = dynamic_cast<MainScene*>(scene_->getChildren().at(0));
    ASSERT_NE(main_, nullptr);
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(), before)
        << "observers wait for the stage";
    EXPECT_TRUE(traced("sound res/sounds/muted.wav"));
    EXPECT_TRUE(traced("music play res/sounds/bgm.mp3"));
    EXPECT_TRUE(traced("platform signIn"));
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), 1);

    director()->runWithScene(scene_);
    frames(1);
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(), before + 40);

    ASSERT_NE(main_->getBackgroundLayer(), nullptr);
    ASSERT_NE(main_->getOverlay(), nullptr);
    ASSERT_NE(main_->getLevelSelectLayer(), nullptr);
    ASSERT_NE(main_->getHudLayer(), nullptr);
    EXPECT_EQ(main_->getPlayLayer(), nullptr);
    EXPECT_EQ(main_->getBackgroundLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(main_->getLevelSelectLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(main_->getHudLayer()->getLocalZOrder(), 1);
    EXPECT_EQ(main_->getOverlay()->getLocalZOrder(), 10);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);
    EXPECT_EQ(main_->getOverlay()->getColor(), engine::Color3B(34, 37, 46));
    EXPECT_EQ(main_->getOverlay()->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(main_->getBackgroundLayer()->getLayerType(), LayerType::Background);
    EXPECT_FALSE(main_->getBackgroundLayer()->getDisplay()) << "the background never slides";
    // Map and HUD come in from the right.
    EXPECT_GT(main_->getLevelSelectLayer()->getPositionX(), 0);
    EXPECT_TRUE(main_->getLevelSelectLayer()->getDisplay());
    seconds(0.3f);
    EXPECT_EQ(main_->getLevelSelectLayer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(main_->getHudLayer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_GT(GameManager::getInstance()->getSelectLevel(), 0) << "the map chooses a level";

    // Leaving the stage takes every observer away: no post may reach a dead scene.
    director()->reset();
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(), before);
    main_ = nullptr;
    scene_ = nullptr;
    post("SHOW_OPTION");
}

TEST_F(RoutingTest, MessageBoxSwallowsEveryTouchFromItsSlideInToTheEndOfItsSlideOut)
{
    post("SHOW_PREVLEVELMESSAGE");
    MessageBoxLayer* box = main_->getMessageBoxLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 20);

    // Still sliding in, and on its panel away from the button: the map below hears nothing.
    input()->dispatchTouchBegan(kOffButtons);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::None);
    input()->dispatchTouchMoved(kOffButtons + engine::Vec2(30, 0));
    input()->dispatchTouchEnded(kOffButtons + engine::Vec2(30, 0));
    seconds(0.2f);
    tap({10, 10});
    EXPECT_FALSE(has(takeEvents(), "SELECT_LEVEL"));
    EXPECT_NE(main_->getMessageBoxLayer(), nullptr);

    // Closed, it takes the touches until it has slid out completely.
    backKey();
    seconds(0.15f);
    ASSERT_EQ(main_->getMessageBoxLayer(), box);
    EXPECT_TRUE(box->getDisplay());
    tap(kMiddle);
    EXPECT_FALSE(has(takeEvents(), "SELECT_LEVEL"));

    // It removes itself from inside its own hide-done call-back.
    seconds(0.2f);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(countLayers<MessageBoxLayer>(), 0);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"REMOVE_MESSAGEBOX"});
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);

    tap(kMiddle);
    EXPECT_TRUE(has(takeEvents(), "SELECT_LEVEL")) << "the map has the touches back";
}

TEST_F(RoutingTest, HudClaimsOnlyItsButtonAndOptionsSwallowWhileSlidingOut)
{
    startLevel(1);
    ASSERT_NE(main_->getPlayLayer(), nullptr);
    ASSERT_EQ(main_->getLevelSelectLayer(), nullptr);
    takeEvents();

    // The HUD's button is the HUD's; the board under it gets nothing.
    input()->dispatchTouchBegan(kHudMenu);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::Hud);
    frames(1);
    input()->dispatchTouchEnded(kHudMenu);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::None);
    auto events = takeEvents();
    EXPECT_TRUE(has(events, "SHOW_OPTION"));
    EXPECT_FALSE(has(events, "CLEAR_LEVEL"));
    ASSERT_NE(main_->getOptionLayer(), nullptr);
    EXPECT_TRUE(main_->getOptionLayer()->isInGame());
    EXPECT_EQ(main_->getOptionLayer()->getLocalZOrder(), 30);

    // Options above everything: their close button closes them, and while they slide out the
    // board still hears nothing, not even on the HUD's button.
    seconds(0.3f);
    tapOptionsClose();
    events = takeEvents();
    EXPECT_TRUE(has(events, "HIDE_OPTION"));
    seconds(0.1f);
    ASSERT_NE(main_->getOptionLayer(), nullptr);
    PlayLayer* board = main_->getPlayLayer();
    const engine::Vec2 start =
        board->getPosition() + engine::Vec2(board->getTilePosX(0), board->getTilePosY(1));
    input()->dispatchTouchBegan(start);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::None) << "swallowed by the options sliding out";
    input()->dispatchTouchEnded(start);
    tap(kHudMenu);
    EXPECT_FALSE(has(takeEvents(), "SHOW_OPTION"));

    seconds(0.25f);
    EXPECT_EQ(main_->getOptionLayer(), nullptr);
    EXPECT_TRUE(has(takeEvents(), "REMOVE_OPTION"));
    // A touch the HUD does not claim goes on down to the board, whose start tile takes it.
    input()->dispatchTouchBegan(start);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::Play);
    input()->dispatchTouchEnded(start);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::None);
}

TEST_F(RoutingTest, BackKeyOnTheMapOpensTheQuitBoxAndPressedDuringItsSlideOutClosesItAgain)
{
    backKey();
    engine::RefPtr<MessageBoxLayer> box = main_->getMessageBoxLayer(); // held, to compare with what follows
    ASSERT_TRUE(box);
    EXPECT_TRUE(traced("sound res/sounds/openwindow.wav"));
    ASSERT_NE(box->getMessage(), nullptr);
    EXPECT_EQ(box->getMessage()->getString(), StringManager::getInstance()->getString("message_quit"));
    seconds(0.3f);
    EXPECT_NEAR(main_->getOverlay()->getOpacity(), 200, 1);

    backKey();
    seconds(0.1f);
    EXPECT_GT(box->getPositionX(), 0) << "sliding out to the right";
    trace_.clear();
    backKey();
    EXPECT_EQ(main_->getMessageBoxLayer(), box.get()) << "the same box, not a new quit box";
    EXPECT_EQ(box->getPositionX(), 0) << "slides out once more from its place";
    EXPECT_FALSE(traced("sound res/sounds/openwindow.wav"));
    EXPECT_EQ(countLayers<MessageBoxLayer>(), 1);

    seconds(0.35f);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"REMOVE_MESSAGEBOX"});
    EXPECT_NE(main_->getLevelSelectLayer(), nullptr) << "the map below stayed as it was";
    EXPECT_FALSE(director()->isEnding());

    backKey();
    EXPECT_NE(main_->getMessageBoxLayer(), nullptr) << "the map asks again";
}

TEST_F(RoutingTest, BackKeyClosesOptionsBeforeAskingToQuit)
{
    post("SHOW_OPTION");
    seconds(0.3f);
    backKey();
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    ASSERT_NE(main_->getOptionLayer(), nullptr);
    seconds(0.35f);
    EXPECT_EQ(main_->getOptionLayer(), nullptr);
    EXPECT_EQ(main_->getOverlay()->getOpacity(), 0);
}

TEST_F(RoutingTest, BackKeyInALevelAsksToLeaveButDoesNothingOverHelp)
{
    startLevel(1);
    post("SHOW_HELP"); // level 1 introduces a rule: its page opens without asking
    HelpLayer* help = main_->getHelpLayer();
    ASSERT_NE(help, nullptr);
    seconds(0.3f);
    backKey();
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    seconds(0.4f);
    EXPECT_EQ(main_->getHelpLayer(), help);
    EXPECT_TRUE(help->getDisplay());
    EXPECT_EQ(help->getPosition(), engine::Vec2(0, 0));

    tapHelpStart(); // the help screen's own way out
    seconds(0.35f);
    EXPECT_EQ(main_->getHelpLayer(), nullptr);
    backKey();
    ASSERT_NE(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(main_->getMessageBoxLayer()->getMessage()->getString(),
              StringManager::getInstance()->getString("message_exit"));
}

TEST_F(RoutingTest, BackKeyOnTheResultScreenReturnsToTheMapBehindTheBlindWithoutABox)
{
    startLevel(1);
    solveBoard();
    seconds(2.6f); // the clearing play-out, the blind closing and opening again
    ASSERT_NE(main_->getClearLayer(), nullptr);
    ASSERT_FALSE(main_->getHudLayer()->isBlindRunning());
    ASSERT_EQ(main_->getPlayLayer(), nullptr) << "the board left on the frame after its slide of no time";
    takeEvents();

    backKey();
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    seconds(0.35f);
    EXPECT_TRUE(has(takeEvents(), "PROCESS_EXITGAME"));
    EXPECT_EQ(main_->getClearLayer(), nullptr);
    EXPECT_NE(main_->getLevelSelectLayer(), nullptr);
}

// A box that opens, or a blind that starts closing, takes the touch in progress away from the
// screen below: its release acts on nothing, and later touches work as before.
TEST_F(RoutingTest, ATouchInProgressIsTakenAwayByABoxOrABlind)
{
    // A level button of the map, pressed when the back key opens the quit box.
    input()->dispatchTouchBegan(kMiddle);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::LevelSelect);
    backKey();
    EXPECT_EQ(main_->getTouchOwner(), LayerType::None);
    EXPECT_EQ(main_->getLevelSelectLayer()->getTouchedLevel(), 0);
    input()->dispatchTouchEnded(kMiddle);
    EXPECT_FALSE(has(takeEvents(), "SELECT_LEVEL"));
    backKey();
    seconds(0.35f);

    // The level-menu button, pressed likewise: it tints back and opens nothing.
    HudButtonNode* levelMenu = main_->getHudLayer()->getLevelMenuButton();
    input()->dispatchTouchBegan(kHudMenu);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::Hud);
    backKey();
    input()->dispatchTouchEnded(kHudMenu);
    seconds(0.35f);
    EXPECT_FALSE(has(takeEvents(), "SHOW_OPTION"));
    EXPECT_EQ(levelMenu->getFrame()->getColor(), engine::Color3B(17, 18, 23));
    backKey();
    seconds(0.35f);

    // The result screen's next button, pressed when the back key starts the blind to the map.
    startLevel(1);
    solveBoard();
    seconds(2.6f);
    ClearLayer* result = main_->getClearLayer();
    ASSERT_NE(result, nullptr);
    takeEvents();
    const engine::Vec2 next = centreOf(result->getNextButton());
    input()->dispatchTouchBegan(next);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::Clear);
    backKey();
    EXPECT_EQ(result->getSelected(), 0);
    input()->dispatchTouchEnded(next);
    seconds(1.2f);
    const auto events = takeEvents();
    EXPECT_FALSE(has(events, "NEXT_LEVEL"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "PROCESS_EXITGAME"), 1);
    EXPECT_NE(main_->getLevelSelectLayer(), nullptr);
    tap(kMiddle);
    EXPECT_TRUE(has(takeEvents(), "SELECT_LEVEL")) << "the new map takes its taps";
}

TEST_F(RoutingTest, PressOnYesReleasedOnNoRunsNothingAndBothButtonsTintBack)
{
    backKey();
    seconds(0.2f);
    MessageBoxLayer* box = main_->getMessageBoxLayer();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getButton1(), nullptr);
    ASSERT_NE(box->getButton2(), nullptr);
    const engine::Vec2 no = box->getButton2()->getPosition();

    trace_.clear();
    input()->dispatchTouchBegan(kYes);
    EXPECT_EQ(main_->getTouchOwner(), LayerType::MessageBox);
    EXPECT_TRUE(traced("sound res/sounds/button.wav"));
    seconds(0.2f);
    EXPECT_EQ(box->getButton1()->getColor(), engine::Color3B(20, 100, 85));
    EXPECT_EQ(box->getButton2()->getColor(), engine::Color3B(32, 122, 104));
    input()->dispatchTouchMoved(no);
    input()->dispatchTouchEnded(no);
    seconds(0.4f);
    EXPECT_FALSE(traced("platform quit"));
    EXPECT_FALSE(director()->isEnding());
    EXPECT_EQ(main_->getMessageBoxLayer(), box) << "neither yes nor no ran";
    EXPECT_EQ(box->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(box->getSelectButton(), 0);
    EXPECT_EQ(box->getButton1()->getColor(), engine::Color3B(32, 122, 104));
    EXPECT_EQ(box->getButton2()->getColor(), engine::Color3B(32, 122, 104));

    tap(kYes);
    EXPECT_TRUE(traced("platform quit"));
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(RoutingTest, BackKeyOnTheAllClearBoxOnlyClosesItWhileItsOkLeadsToTheMap)
{
    const int last = PatternManager::getInstance()->getCount();
    ASSERT_GT(last, 0);
    // No endless levels after this one.
    EndlessSupply::getInstance()->setLastLevel(last);
    startLevel(last);
    post("NEXT_LEVEL");
    ASSERT_NE(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(main_->getMessageBoxLayer()->getMessage()->getString(),
              StringManager::getInstance()->getString("message_clear_alllevel"));
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), last);
    seconds(0.3f);
    backKey();
    seconds(1.2f);
    auto events = takeEvents();
    EXPECT_FALSE(has(events, "PROCESS_EXITGAME"));
    EXPECT_FALSE(has(events, "PROCESS_NEXTLEVEL"));
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    EXPECT_NE(main_->getPlayLayer(), nullptr);

    post("NEXT_LEVEL");
    seconds(0.2f);
    tap(kOk);
    seconds(0.35f);
    EXPECT_TRUE(has(takeEvents(), "PROCESS_EXITGAME"));
    EXPECT_EQ(main_->getPlayLayer(), nullptr);
    EXPECT_NE(main_->getLevelSelectLayer(), nullptr);
    EXPECT_EQ(main_->getMessageBoxLayer(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), last);
    EndlessSupply::getInstance()->setLastLevel(EndlessLevels::kLastLevel);
}

} // namespace

namespace {

class KeyRoutingTest : public RoutingTest {
  protected:
    static void key(engine::KeyCode code)
    {
        input()->dispatchKey(code, true);
        input()->dispatchKey(code, false);
    }
    int pathLength() const { return main_->getPlayLayer()->getConnectList().size(); }
    // A key held down: its first press, then the presses the system sends again, then its lift.
    static void hold(engine::KeyCode code, int repeats)
    {
        input()->dispatchKey(code, true);
        for (int i = 0; i < repeats; ++i)
            input()->dispatchKey(code, true, true);
        input()->dispatchKey(code, false);
    }
};

TEST_F(KeyRoutingTest, AHeldKeyRepeatsOnlyWhereItStepsThePath)
{
    GameManager::getInstance()->setSelectLevel(1); // 2 x 2, tile 1 top left
    hold(engine::KeyCode::KEY_ENTER, 3);           // on the map
    seconds(1.5f);
    auto events = takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "SELECT_LEVEL"), 1) << "Enter acts once a press";
    tapHelpStart(); // the first level brings its rule's page
    seconds(1.5f);  // help has gone and the HUD's buttons have popped up
    ASSERT_NE(main_->getPlayLayer(), nullptr);
    ASSERT_EQ(main_->getHelpLayer(), nullptr);

    key(engine::KeyCode::KEY_RIGHT_ARROW);
    key(engine::KeyCode::KEY_DOWN_ARROW);
    ASSERT_EQ(pathLength(), 3);
    hold(engine::KeyCode::KEY_BACKSPACE, 1);
    EXPECT_EQ(pathLength(), 1) << "Backspace held steps back again with its repeat";
    takeEvents();
    hold(engine::KeyCode::KEY_R, 2);
    events = takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "RESET_GAME"), 1) << "R restarts once a press";
}

TEST_F(RoutingTest, TheStackKeepsOneScreenOfAKindInTheOrderInputReachesThem)
{
    auto kinds = [this] {
        std::vector<LayerType> out;
        for (const BaseLayer* screen : main_->getScreens())
            out.push_back(screen->getLayerType());
        return out;
    };
    using T = LayerType;
    // Made background, map, then HUD: the HUD stands over the map all the same.
    EXPECT_EQ(kinds(), (std::vector<T>{T::Hud, T::LevelSelect, T::Background}));
    post("SHOW_OPTION");
    main_->onShowQuitMessage(nullptr); // made after the options, offered input before them
    EXPECT_EQ(kinds(), (std::vector<T>{T::MessageBox, T::Option, T::Hud, T::LevelSelect, T::Background}));
    main_->onShowQuitMessage(nullptr); // replaces the box
    EXPECT_EQ(countLayers<MessageBoxLayer>(), 1);
    EXPECT_EQ(kinds().size(), 5u);
    main_->removeScreen(T::Option);
    EXPECT_EQ(kinds(), (std::vector<T>{T::MessageBox, T::Hud, T::LevelSelect, T::Background}));
    EXPECT_EQ(main_->getOptionLayer(), nullptr);
    EXPECT_EQ(countLayers<OptionLayer>(), 0) << "removed from the scene as from the stack";
}

TEST_F(KeyRoutingTest, KeysWaitForAFingerThatIsDownAndGoToTheScreenOnTop)
{
    startLevel(1); // 2 x 2, tile 1 top left: Right joins its neighbour
    ASSERT_NE(main_->getPlayLayer(), nullptr);
    ASSERT_EQ(pathLength(), 1);

    input()->dispatchTouchBegan(kMiddle); // a finger down, even one no screen claimed
    key(engine::KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(pathLength(), 1) << "a key never cuts into a touch";
    input()->dispatchTouchEnded(kMiddle);
    key(engine::KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(pathLength(), 2);
    EXPECT_FALSE(input()->isTouchDown()) << "the key's touch is over";

    backKey(); // the box to leave the level is on top now
    ASSERT_NE(main_->getMessageBoxLayer(), nullptr);
    seconds(0.3f);
    key(engine::KeyCode::KEY_BACKSPACE);
    key(engine::KeyCode::KEY_DOWN_ARROW);
    EXPECT_EQ(pathLength(), 2) << "the board below the box takes no key";
    takeEvents();
    key(engine::KeyCode::KEY_ENTER); // its first button, yes
    seconds(0.7f);
    const auto events = takeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "PROCESS_EXITGAME"), events.end());
}

} // namespace
