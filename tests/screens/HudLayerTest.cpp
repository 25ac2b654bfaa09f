// The head-up display on a running scene: its layout on two screen shapes, the blind's timing and
// what each blind type shows afterwards, and the buttons' touches.
#include "screens/HudLayer.h"

#include "engine/render/GLView.h"

#include "ScreenStage.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using screens_test::kBlindSound;
using screens_test::kClick;

namespace {

// The resting colour of a button's frame, and the colour of the bar and the blind.
constexpr engine::Color3B kDark{17, 18, 23};
// The colour a button's frame tints to while it is held.
constexpr engine::Color3B kOrange{238, 164, 18};

class HudLayerTest : public screens_test::ScreenStage {
  protected:
    // As the main scene makes it: the visible area's size and place, type 5, z-order 1.
    HudLayer* makeHud()
    {
        auto* layer = placeScreen<HudLayer>(1, LayerType::Hud);
        return layer;
    }
    // Runs a whole blind of type 1 so the level's badge and buttons are up.
    HudLayer* makeHudInLevel()
    {
        HudLayer* hud = makeHud();
        hud->onShowBlind(BlindType::ToBoard);
        advance(1.1f + 0.6f);
        clearTrace();
        return hud;
    }
    std::vector<HudButtonNode*> levelButtons(HudLayer* hud) const
    {
        return {hud->getRestartButton(), hud->getHintButton(), hud->getHelpButton(), hud->getMenuButton()};
    }
    // A whole tap: returns whether the HUD claimed it.
    bool tap(HudLayer* hud, engine::Vec2 at, engine::Vec2 endAt)
    {
        auto touch = touchAt(at.x, at.y);
        if (!hud->onTouchBegin(touch)) return false;
        moveTouch(touch, endAt.x, endAt.y);
        hud->onTouchEnd(touch);
        return true;
    }
    bool tap(HudLayer* hud, engine::Vec2 at) { return tap(hud, at, at); }
};

// Compares each axis with a tolerance, as the positions are products of fractions such as 0.6 and
// rarely come out exact in floats.
void expectNear(engine::Vec2 actual, engine::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(HudLayerTest, LaysOutBadgeButtonsAndBarOnA320By480Screen)
{
    // The sizes follow from b = 320 / 4 = 80: the badge is b wide, the small buttons 0.5 b and the
    // menu button 0.6 b. The row's centre lies 0.6 b = 48 below the top, at 480 - 48 = 432.
    HudLayer* hud = makeHud();
    HudScoreNode* badge = hud->getLevelBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getContentSize(), engine::Size(80, 80));
    expectNear(badge->getPosition(), {48, 432});
    EXPECT_EQ(badge->getLocalZOrder(), 20);

    // The badge's right edge is at 88. A gap of 18 and half a button, 20, give 126, and each
    // further button is 40 + 18 = 58 to the right.
    const float xs[] = {126, 184, 242};
    std::vector<HudButtonNode*> buttons = levelButtons(hud);
    // Stops before the menu button, which has another size and is checked on its own below.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->getContentSize(), engine::Size(40, 40));
        expectNear(buttons[i]->getPosition(), {xs[i], 432});
        EXPECT_EQ(buttons[i]->getLocalZOrder(), 10);
    }
    HudButtonNode* menu = hud->getMenuButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContentSize(), engine::Size(48, 48));
    expectNear(menu->getPosition(), {288, 432});

    engine::LayerColor* bar = hud->getConnectorBar();
    ASSERT_NE(bar, nullptr);
    // From 48 to 288 is 240 long, and the bar is 0.1 b = 8 thick. Centred on y = 432 its lower
    // edge is at 428.
    EXPECT_EQ(bar->getContentSize(), engine::Size(240, 8));
    engine::Rect box = bar->getBoundingBox();
    expectNear(box.origin, {48, 428}); // from the badge's centre to the menu button's, centred on them
    EXPECT_EQ(bar->getColor(), kDark);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(bar->getLocalZOrder(), 0);

    HudButtonNode* levelMenu = hud->getLevelMenuButton();
    ASSERT_NE(levelMenu, nullptr);
    EXPECT_EQ(levelMenu->getContentSize(), engine::Size(48, 48));
    // Set in by 28.8 from the right and top edges: 320 - 28.8 = 291.2 and 480 - 28.8 = 451.2.
    expectNear(levelMenu->getPosition(), {291.2f, 451.2f});

    engine::Sprite* blind = hud->getBlind();
    ASSERT_NE(blind, nullptr);
    // Above the badge at 20, the buttons at 10 and the bar at 0, so a closed blind covers them
    // all.
    EXPECT_EQ(blind->getLocalZOrder(), 100);
    EXPECT_EQ(blind->getColor(), kDark);
    expectNear(blind->getPosition(), {0, 480});

    for (engine::Node* node :
         std::vector<engine::Node*>{badge, buttons[0], buttons[1], buttons[2], menu, bar, levelMenu, blind})
        EXPECT_FALSE(node->isVisible());
}

TEST_F(HudLayerTest, ButtonSizeIsAFifthOfTheWidthOnScreensWiderThanTwoToThree)
{
    struct Case {
        float frameW, frameH;
        float visibleW;
        float b;
    };
    const Case cases[] = {
        {320, 480, 320, 80},      // exactly 1.5 keeps a quarter
        {1080, 1920, 270, 67.5f}, // taller: a quarter of the narrower width
        {768, 1024, 320, 64},     // about 1.33: a fifth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameW);
        useFrame(c.frameW, c.frameH);
        // Fatal, because the expected numbers below make sense only if the new frame really gives
        // this visible width.
        ASSERT_NEAR(director()->getVisibleSize().width, c.visibleW, 1e-3);
        HudLayer* hud = makeHud();
        const float h = director()->getVisibleSize().height;
        EXPECT_NEAR(hud->getLevelBadge()->getContentSize().width, c.b, 1e-3);
        // Written in terms of b, so one set of formulas serves the three shapes. At 768 by 1024, b
        // is 320 / 5 = 64 and the badge stands at x = 38.4.
        expectNear(hud->getLevelBadge()->getPosition(), {0.6f * c.b, h - 0.6f * c.b});
        expectNear(hud->getMenuButton()->getPosition(), {c.visibleW - 0.4f * c.b, h - 0.6f * c.b});
        // The badge and the three small buttons stand an equal gap apart.
        const float gap = (c.visibleW - 3.1f * c.b) / 4;
        // The sum 3.1 b is the badge, three half-size buttons and the menu button: 1 + 1.5 + 0.6.
        // With b = 64 the gap is (320 - 198.4) / 4 = 30.4. The loop measures it from edge to edge,
        // moving left on to each button's right side.
        float left = hud->getLevelBadge()->getBoundingBox().getMaxX();
        for (HudButtonNode* button : {hud->getRestartButton(), hud->getHintButton(), hud->getHelpButton()}) {
            engine::Rect box = button->getBoundingBox();
            EXPECT_NEAR(box.getMinX() - left, gap, 1e-3);
            EXPECT_NEAR(box.size.width, 0.5f * c.b, 1e-3);
            EXPECT_NEAR(button->getPositionY(), h - 0.6f * c.b, 1e-3);
            left = box.getMaxX();
        }
        // Taken down so that the next shape starts with a HUD laid out for its own size.
        scene->removeChild(hud);
    }
}

TEST_F(HudLayerTest, BlindCoversTheScreenFromTheTopLeftCorner)
{
    HudLayer* hud = makeHud();
    hud->onShowBlind(static_cast<BlindType>(7)); // a type that posts nothing
    EXPECT_EQ(count(kBlindSound), 1);
    engine::Sprite* blind = hud->getBlind();
    EXPECT_TRUE(blind->isVisible());
    EXPECT_EQ(blind->getScale(), 0);
    advance(0.3f);
    // The disc is three screen heights across around the corner, so it reaches the far corner.
    EXPECT_NEAR(blind->getBoundingBox().size.height, 3 * 480, 1e-2);
    EXPECT_GT(blind->getBoundingBox().size.width / 2, engine::Vec2(0, 480).distance({320, 0}));
    EXPECT_TRUE(blind->getFillsFrame());
}

// A landscape frame shows strips beside the game: the disc grows to reach the far corner of the
// whole frame, not only of the game's column.
TEST_F(HudLayerTest, BlindCoversTheWholeOfAWideFrame)
{
    engine::GLView* view = director()->getOpenGLView();
    view->setWidestVisibleAspect(320.0f / 336.0f);
    useFrame(1920, 1080); // visible 320 x 336, the frame 597 x 336 design units
    HudLayer* hud = makeHud();
    hud->onShowBlind(static_cast<BlindType>(7));
    advance(0.3f);
    const engine::Sprite* blind = hud->getBlind();
    const engine::Rect frame = view->getFrameRectInDesign();
    const engine::Vec2 centre = hud->convertToWorldSpace(blind->getPosition());
    const float radius = blind->getBoundingBox().size.width / 2;
    for (const engine::Vec2& corner : {frame.origin, engine::Vec2{frame.getMaxX(), frame.getMinY()},
                                       engine::Vec2{frame.getMaxX(), frame.getMaxY()}})
        EXPECT_GT(radius, centre.distance(corner)) << corner.x << ", " << corner.y;
}

// One row for each blind type: what it posts when closed, and which group of items stands on the
// screen after it has opened.
struct BlindCase {
    int type;
    const char* closedEvent; // nullptr: none
    bool levelShown;         // badge and the four buttons, then "SHOW_HELP"
    bool levelMenuShown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BlindCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BlindCase& c, std::ostream* out)
{
    *out << "blind type " << c.type;
}

class HudBlindTest : public HudLayerTest, public ::testing::WithParamInterface<BlindCase> {};

TEST_P(HudBlindTest, PostsWhenClosedAndShowsItsItemsWhenOpenAgain)
{
    const BlindCase& c = GetParam();
    GameManager::getInstance()->setSelectLevel(17);
    HudLayer* hud = makeHud();
    hud->onShowDone(); // the map's level-menu button is up
    advance(0.3f);
    ASSERT_TRUE(hud->getLevelMenuButton()->isVisible());
    clearTrace();

    hud->onShowBlind(static_cast<BlindType>(c.type));
    EXPECT_EQ(static_cast<int>(hud->getBlindType()), c.type);
    frames(17);
    EXPECT_TRUE(events().empty());
    frames(1); // closed after 0.3 s
    const std::vector<std::string> closed =
        c.closedEvent ? std::vector<std::string>{std::string("event ") + c.closedEvent}
                      : std::vector<std::string>{};
    EXPECT_EQ(events(), closed);
    EXPECT_FALSE(hud->getLevelMenuButton()->isVisible());
    EXPECT_NEAR(hud->getLevelMenuButton()->getPositionY(), 480 + 24, 1e-3);

    frames(66 - 18 - 1); // the blind is still up a frame before 1.1 s
    EXPECT_TRUE(hud->getBlind()->isVisible());
    EXPECT_EQ(static_cast<int>(hud->getBlindType()), c.type);
    EXPECT_EQ(events(), closed);
    frames(1);
    EXPECT_FALSE(hud->getBlind()->isVisible());
    EXPECT_EQ(hud->getBlindType(), BlindType::None);
    std::vector<std::string> all = closed;
    if (c.levelShown) all.push_back("event SHOW_HELP"); // without an object
    EXPECT_EQ(events(), all);

    advance(1.0f);
    EXPECT_EQ(hud->getLevelBadge()->isVisible(), c.levelShown);
    EXPECT_EQ(hud->getConnectorBar()->isVisible(), c.levelShown);
    for (HudButtonNode* button : levelButtons(hud))
        EXPECT_EQ(button->isVisible(), c.levelShown);
    if (c.levelShown) {
        EXPECT_EQ(hud->getLevelBadge()->getNumber()->getString(), "17");
    }
    EXPECT_EQ(hud->getLevelMenuButton()->isVisible(), c.levelMenuShown);
    if (c.levelMenuShown) {
        EXPECT_NEAR(hud->getLevelMenuButton()->getPositionY(), 451.2f, 1e-3);
    }
    EXPECT_EQ(events(), all);
}

// Types 1, 3 and 4 end in a level, 5 ends with the level-menu button, and 2 posts its event but
// shows neither group. 0 and 6 lie on either side of the handled range: the blind still runs, with
// no event and no items. The name function makes a failure read as Type3 and not as an index.
INSTANTIATE_TEST_SUITE_P(
    EveryType, HudBlindTest,
    ::testing::Values(BlindCase{1, "SHOW_GAME", true, false}, BlindCase{2, "PROCESS_CLEAR", false, false},
                      BlindCase{3, "PROCESS_NEXTLEVEL", true, false},
                      BlindCase{4, "PROCESS_RETRY", true, false},
                      BlindCase{5, "PROCESS_EXITGAME", false, true}, BlindCase{0, nullptr, false, false},
                      BlindCase{6, nullptr, false, false}),
    [](const ::testing::TestParamInfo<BlindCase>& info) { return "Type" + std::to_string(info.param.type); });

// One screen change at a time: a request while the blind closes, is closed or opens again is
// dropped, so the first change posts its event once and nothing else is posted.
TEST_F(HudLayerTest, ARequestBeforeTheBlindHasOpenedAgainIsDropped)
{
    HudLayer* hud = makeHud();
    clearTrace();
    hud->onShowBlind(BlindType::ToNextLevel);
    // Closing (0.1 s in), closed (0.5 s) and opening again (1.0 s).
    for (float step : {0.1f, 0.4f, 0.5f}) {
        advance(step);
        hud->onShowBlind(BlindType::ToMap);
        EXPECT_EQ(hud->getBlindType(), BlindType::ToNextLevel);
    }
    advance(0.2f);
    EXPECT_EQ(hud->getBlindType(), BlindType::None);
    EXPECT_EQ(events(), (std::vector<std::string>{"event PROCESS_NEXTLEVEL", "event SHOW_HELP"}));
    hud->onShowBlind(BlindType::ToMap); // open again: the next change is taken
    advance(0.35f);
    EXPECT_EQ(events(), (std::vector<std::string>{"event PROCESS_NEXTLEVEL", "event SHOW_HELP",
                                                  "event PROCESS_EXITGAME"}));
}

TEST_F(HudLayerTest, BarGrowsToEachButtonAsItPopsUp)
{
    HudLayer* hud = makeHud();
    hud->onShowHudScore();
    EXPECT_TRUE(hud->getLevelBadge()->isVisible());
    EXPECT_EQ(hud->getLevelBadge()->getScale(), 0.5f);
    engine::LayerColor* bar = hud->getConnectorBar();
    std::vector<HudButtonNode*> buttons = levelButtons(hud);
    // -1 marks a button that has not appeared yet. No bar scale is negative here, so a button that
    // never shows keeps the -1 and fails the comparison below.
    std::vector<float> scaleWhenShown(4, -1);
    // Steps one frame at a time to catch the bar's scale in the very frame a button turns visible.
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        for (int i = 0; i < 4; ++i)
            if (scaleWhenShown[i] < 0 && buttons[i]->isVisible()) scaleWhenShown[i] = bar->getScaleX();
    }
    // The tip of the bar stands on each button's centre as that button appears.
    const float barWidth = 240;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The bar starts at x = 48, so the first button is due at (126 - 48) / 240 = 0.325, the
        // second at about 0.567, the third at about 0.808 and the menu button at 1.
        EXPECT_NEAR(scaleWhenShown[i], (buttons[i]->getPositionX() - 48) / barWidth, 1e-3);
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 1.0f);
    }
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(hud->getLevelBadge()->getScale(), 1.0f);
    // Grown to its full length the bar still runs from the badge's centre to the menu's.
    engine::Rect box = bar->getBoundingBox();
    // A scale of 1 alone does not show where the bar lies. If it grew about another point, the box
    // would not begin at the badge's centre.
    EXPECT_NEAR(box.getMinX(), 48, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 288, 1e-3);
}

// Tries the centres of the five buttons and the badge on a fresh HUD. Position alone must not be
// enough to claim a touch, so the level's buttons stay dead while the map is up.
TEST_F(HudLayerTest, HiddenButtonsClaimNoTouch)
{
    HudLayer* hud = makeHud();
    for (engine::Vec2 at : {engine::Vec2(126, 432), engine::Vec2(184, 432), engine::Vec2(242, 432),
                            engine::Vec2(288, 432), engine::Vec2(291.2f, 451.2f), engine::Vec2(48, 432)})
        EXPECT_FALSE(tap(hud, at)) << at.x << "," << at.y;
    EXPECT_EQ(count(kClick), 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(HudLayerTest, EachButtonPostsItsEvent)
{
    struct Case {
        engine::Vec2 at;
        const char* event;
    };
    const Case cases[] = {{{126, 432}, "event RESET_GAME"},
                          {{184, 432}, "event SHOW_HINT"},
                          {{242, 432}, "event SHOW_HELP text 1"},
                          {{288, 432}, "event SHOW_OPTION"}};
    HudLayer* hud = makeHudInLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        clearTrace();
        EXPECT_TRUE(tap(hud, c.at));
        EXPECT_EQ(events(), std::vector<std::string>{c.event});
        EXPECT_EQ(count(kClick), 1);
        EXPECT_EQ(hud->getTouchedButton(), HudButtonType::None);
    }
}

TEST_F(HudLayerTest, LevelMenuButtonDropsInWhenTheHudHasArrivedAndOpensTheOptions)
{
    HudLayer* hud = makeHud();
    hud->showLayerFromRight(0.3f);
    advance(0.3f); // slid in; the drop starts now
    HudButtonNode* levelMenu = hud->getLevelMenuButton();
    EXPECT_TRUE(levelMenu->isVisible());
    // Already visible but still above the top edge, so the drop begins where the button cannot be
    // seen.
    EXPECT_NEAR(levelMenu->getPositionY(), 480 + 24, 1e-3);
    advance(0.3f);
    expectNear(levelMenu->getPosition(), {291.2f, 451.2f});

    EXPECT_TRUE(tap(hud, {291.2f, 451.2f}));
    EXPECT_EQ(events(), std::vector<std::string>{"event SHOW_OPTION"});
}

TEST_F(HudLayerTest, APressReleasedOutsideItsButtonDoesNothingButTintsBack)
{
    HudLayer* hud = makeHudInLevel();
    HudButtonNode* restart = hud->getRestartButton();
    auto touch = touchAt(126, 432);
    ASSERT_TRUE(hud->onTouchBegin(touch));
    EXPECT_EQ(hud->getTouchedButton(), HudButtonType::Restart);
    EXPECT_EQ(count(kClick), 1);
    advance(0.2f);
    EXPECT_EQ(restart->getFrame()->getColor(), kOrange);
    moveTouch(touch, 184, 432); // onto the hint button
    hud->onTouchEnd(touch);
    advance(0.2f);
    EXPECT_EQ(restart->getFrame()->getColor(), kDark);
    EXPECT_EQ(hud->getTouchedButton(), HudButtonType::None);
    EXPECT_TRUE(events().empty());
}

TEST_F(HudLayerTest, WhileTheBlindIsClosedTheHudClaimsNoTouch)
{
    HudLayer* hud = makeHudInLevel();
    hud->onShowBlind(BlindType::ToNextLevel);
    advance(0.3f);
    for (engine::Vec2 at : {engine::Vec2(126, 432), engine::Vec2(288, 432), engine::Vec2(291.2f, 451.2f)})
        EXPECT_FALSE(tap(hud, at));
}

TEST_F(HudLayerTest, TouchesAreTakenInTheHudsOwnSpace)
{
    useFrame(768, 1024); // visible origin (0, 26.67): the HUD sits above the design space's bottom
    HudLayer* hud = makeHud();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // Without an offset between the two spaces the test would pass even if the HUD ignored its own
    // position.
    ASSERT_GT(origin.y, 1);
    hud->onShowLevelMenuButton();
    advance(0.3f);
    const engine::Vec2 local = hud->getLevelMenuButton()->getPosition();
    // The button's position is local to the HUD and the touch is given in the space around it, so
    // the origin is added.
    EXPECT_TRUE(tap(hud, local + origin));
    EXPECT_EQ(events(), std::vector<std::string>{"event SHOW_OPTION"});
}

TEST_F(HudLayerTest, BadgePulsesOnEachClearingStepAndShowsTheProgress)
{
    HudLayer* hud = makeHudInLevel();
    HudScoreNode* badge = hud->getLevelBadge();
    hud->onUpdateProcess(40);
    EXPECT_EQ(badge->getRing()->getPercentage(), 40);
    hud->onUpdateClearEvent();
    EXPECT_FLOAT_EQ(badge->getScale(), 1.15f);
    advance(0.1f);
    // The pulse falls from 1.15 to 1 in 0.15 s. After 0.1 s two thirds of the way are done: 1.15 -
    // 0.1 = 1.05.
    EXPECT_NEAR(badge->getScale(), 1.05f, 1e-3); // linear
    // A second step in mid-pulse must neither add to the current 1.05 nor leave the old pulse
    // running, and the full 0.15 s then brings the badge back to exactly 1.
    hud->onUpdateClearEvent();                   // a pulse restarts from the top
    EXPECT_FLOAT_EQ(badge->getScale(), 1.15f);
    advance(0.15f);
    EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);
}

} // namespace
