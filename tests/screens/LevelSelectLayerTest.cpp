// The level map in a running scene: its first window around the selected level, dragging and
// its refusal past the ends, inertia, the window sliding along the catalogue, edge scaling, the
// continue sign, and taps on cleared, current and locked levels.
#include "screens/LevelSelectLayer.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "levels/PatternManager.h"

#include "ScreenStage.h"

using screens_test::kClick;

namespace {

class LevelSelectLayerTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
        GameManager::getInstance()->setGameMode(1);
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        ScreenStage::TearDown();
    }

    // The map as the main scene makes it: the visible area, then layer type 2.
    LevelSelectLayer* openMap(int selected, int saved = 1)
    {
        if (saved > 1) engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", saved);
        GameManager::getInstance()->setSelectLevel(selected);
        auto* layer = placeScreen<LevelSelectLayer>(0, LayerType::LevelSelect);
        clearTrace();
        logged.clear();
        return layer;
    }

    float W() const { return director()->getVisibleSize().width; }
    float H() const { return director()->getVisibleSize().height; }

    static std::vector<int> levels(const LevelSelectLayer* map)
    {
        std::vector<int> out;
        for (const auto& b : map->getButtons())
            out.push_back(b->getLevel());
        return out;
    }
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> out;
        for (int l = from; l <= to; ++l)
            out.push_back(l);
        return out;
    }
    static LevelButtonNode* button(const LevelSelectLayer* map, int level)
    {
        for (const auto& b : map->getButtons())
            if (b->getLevel() == level) return b.get();
        return nullptr;
    }
    // A touch in layer coordinates, turned into the world point the engine delivers.
    engine::RefPtr<engine::Touch> press(LevelSelectLayer* map, engine::Vec2 p)
    {
        const engine::Vec2 world = p + map->getPosition();
        auto touch = touchAt(world.x, world.y);
        map->onTouchBegin(touch);
        return touch;
    }
    static void drag(LevelSelectLayer* map, engine::Touch* touch, engine::Vec2 by)
    {
        const engine::Vec2 to = touch->getLocation() + by;
        moveTouch(touch, to.x, to.y);
        map->onTouchDrag(touch);
    }
    static void release(LevelSelectLayer* map, engine::Touch* touch) { map->onTouchEnd(touch); }
    // What a button's scale must be at its height.
    float expectedScale(const LevelButtonNode* b) const
    {
        const float base = b->getLevel() == GameManager::getInstance()->getSelectLevel() ? 1.5f : 1.0f;
        const float band = 0.25f * H(), y = b->getPositionY();
        float s = base;
        if (y > H() - band) s = (1 - (y - (H() - band)) / band) * base;
        if (y < band) s = (1 - (band - y) / band) * base;
        return std::max(s, 0.2f);
    }
    // The window's invariants: consecutive levels one interval apart, a line between each pair
    // with its pivot on the lower button's centre.
    void expectChainIntact(const LevelSelectLayer* map) const
    {
        const auto& buttons = map->getButtons();
        const auto& lines = map->getLines();
        ASSERT_EQ(lines.size(), buttons.size() - 1);
        const float thickness = 0.15f * map->getButtonSize().height;
        for (int i = 0; i + 1 < buttons.size(); ++i) {
            EXPECT_EQ(buttons.at(i + 1)->getLevel(), buttons.at(i)->getLevel() + 1);
            EXPECT_NEAR(buttons.at(i + 1)->getPositionY() - buttons.at(i)->getPositionY(), 0.15f * H(), 1e-2);
            EXPECT_NEAR(lines.at(i)->getPositionX(), buttons.at(i)->getPositionX(), 1e-2);
            EXPECT_NEAR(lines.at(i)->getPositionY(), buttons.at(i)->getPositionY() - thickness / 2, 1e-2);
            EXPECT_NEAR(lines.at(i)->getContentSize().width,
                        buttons.at(i)->getPosition().distance(buttons.at(i + 1)->getPosition()), 1e-2);
        }
    }

    std::vector<std::string> logged;
};

TEST_F(LevelSelectLayerTest, AFreshStoreShowsLevelsOneToElevenWithLevelOneCentredAndCurrent)
{
    LevelSelectLayer* map = openMap(0);
    EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 1);
    EXPECT_EQ(levels(map), range(1, 11));
    EXPECT_EQ(map->getButtonSize(), engine::Size(48, 48));

    LevelButtonNode* first = button(map, 1);
    EXPECT_EQ(first->getPosition(), engine::Vec2(160, 240));
    EXPECT_EQ(first->getState(), LevelButtonNode::kCurrent);
    EXPECT_FLOAT_EQ(first->getScale(), 1.5f);
    EXPECT_EQ(first->getContentSize(), engine::Size(48, 48));
    EXPECT_EQ(first->getLocalZOrder(), 30);
    for (int level = 2; level <= 11; ++level) {
        LevelButtonNode* b = button(map, level);
        EXPECT_EQ(b->getState(), LevelButtonNode::kLocked) << level;
        // Each stands at one of nine columns between margins of one and a half buttons.
        const float k = (b->getPositionX() - 72) / (320 - 144) * 10;
        EXPECT_NEAR(k, std::round(k), 1e-3) << level;
        EXPECT_GE(std::lround(k), 1);
        EXPECT_LE(std::lround(k), 9);
    }
    expectChainIntact(map);
    for (const auto& line : map->getLines()) {
        EXPECT_EQ(line->getColor(), engine::Color3B(251, 78, 97)); // every upper button is locked
        EXPECT_EQ(line->getOpacity(), 60);
        EXPECT_EQ(line->getLocalZOrder(), 20);
        EXPECT_EQ(line->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_NEAR(line->getContentSize().height, 7.2f, 1e-4);
    }
    LineNode* up = map->getLines().at(0);
    EXPECT_EQ(up->getBeginColor(), first->getNodeColor());
    EXPECT_EQ(up->getEndColor(), button(map, 2)->getNodeColor());
    // The line leaves level 1's centre and its far end lies on level 2's centre.
    const engine::Vec2 farEnd = up->convertToWorldSpace({up->getContentSize().width, 3.6f});
    const engine::Vec2 target = map->convertToWorldSpace(button(map, 2)->getPosition());
    EXPECT_NEAR(farEnd.x, target.x, 1e-2);
    EXPECT_NEAR(farEnd.y, target.y, 1e-2);

    engine::Sprite* sign = map->getContinueSign();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getScale(), 0);
    EXPECT_EQ(sign->getOpacity(), 0);
    EXPECT_EQ(sign->getPosition(), engine::Vec2(160, 336));
    EXPECT_EQ(sign->getAnchorPoint(), engine::Vec2(0.5f, 0.2f));
}

TEST_F(LevelSelectLayerTest, TheFirstWindowReachesTenLevelsEachWayClippedToTheCatalogue)
{
    struct Case {
        int selected, saved;
        int from, to;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0, 1, 1, 11, {"target level (0) lower than begin level (1)."}},
        {250, 251, 240, 250, {"target level (251) lager than last level (250)."}},
        {5, 5, 1, 15, {"target level (0) lower than begin level (1)."}},
        {100, 120, 90, 110, {}},
        {0, 251, 240, 250, {"target level (251) lager than last level (250)."}}, // the saved level is capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", c.saved);
        logged.clear();
        GameManager::getInstance()->setSelectLevel(c.selected);
        auto map = LevelSelectLayer::create();
        map->setContentSize(director()->getVisibleSize());
        map->onInitialize(LayerType::LevelSelect);
        scene->addChild(map);
        EXPECT_EQ(levels(map), range(c.from, c.to));
        EXPECT_EQ(logged, c.log);
        const int selected = GameManager::getInstance()->getSelectLevel();
        EXPECT_EQ(button(map, selected)->getPositionY(), 240);
        expectChainIntact(map);
        // The saved level is the one to solve next; below it every level is cleared, the selected
        // one too (played again, or the last once all are cleared).
        for (const auto& b : map->getButtons()) {
            const int want = b->getLevel() == c.saved  ? LevelButtonNode::kCurrent
                             : b->getLevel() < c.saved ? LevelButtonNode::kCleared
                                                       : LevelButtonNode::kLocked;
            EXPECT_EQ(b->getState(), want) << b->getLevel();
        }
        EXPECT_FLOAT_EQ(button(map, selected)->getScale(), 1.5f);
        map->onUnInitialize();
        scene->removeChild(map);
    }
}

TEST_F(LevelSelectLayerTest, LinesTowardsOpenLevelsAreBlueAndTowardsLockedOnesPink)
{
    LevelSelectLayer* map = openMap(5, 5);
    for (int i = 0; i < map->getLines().size(); ++i) {
        const int upper = map->getButtons().at(i + 1)->getLevel();
        // Up to the current level 5 the way is open; beyond it locked.
        const engine::Color3B want =
            upper <= 5 ? engine::Color3B(31, 145, 198) : engine::Color3B(251, 78, 97);
        EXPECT_EQ(map->getLines().at(i)->getColor(), want) << upper;
    }
}

TEST_F(LevelSelectLayerTest, ScaleFallsLinearlyToAFifthAcrossTheTopAndBottomQuarters)
{
    LevelSelectLayer* map = openMap(100, 120);
    // Levels 96 to 104 stand at -0.1 H to 1.1 H, a button in each part of both bands.
    EXPECT_NEAR(button(map, 102)->getScale(), 0.8f, 1e-4); // 0.8 H
    EXPECT_NEAR(button(map, 98)->getScale(), 0.8f, 1e-4);  // 0.2 H
    EXPECT_NEAR(button(map, 103)->getScale(), 0.2f, 1e-4); // 0.95 H: 0.2 exactly
    EXPECT_NEAR(button(map, 104)->getScale(), 0.2f, 1e-4); // off the top: held at 0.2
    EXPECT_NEAR(button(map, 96)->getScale(), 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(button(map, 101)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(button(map, 100)->getScale(), 1.5f);

    // Wherever the chain stands after scrolling, every button follows the same rule.
    auto touch = press(map, {200, 300});
    drag(map, touch, {0, -13});
    frames(20);
    release(map, touch);
    frames(5);
    int shown = 0, hidden = 0;
    for (const auto& b : map->getButtons()) {
        EXPECT_NEAR(b->getScale(), expectedScale(b), 1e-4) << b->getLevel();
        // A number that would be drawn below the smallest legible size is left out, "24" or "247"
        // on a fifth-size tile being a smudge; the others show.
        ASSERT_NE(b->getLevelLabel(), nullptr) << b->getLevel();
        const float drawn = b->getLevelLabel()->getFontSize() * b->getScale();
        EXPECT_EQ(b->getLevelLabel()->isVisible(), drawn >= kMinimumFontSize)
            << b->getLevel() << " at " << drawn;
        ++(b->getLevelLabel()->isVisible() ? shown : hidden);
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    const float band = 0.25f * H();
    for (const auto& line : map->getLines()) {
        const float y = line->getPositionY();
        if (y > H() - band) {
            EXPECT_NEAR(line->getScaleY(), std::max(0.2f, 1 - (y - (H() - band)) / band), 1e-4);
        } else if (y < band) {
            EXPECT_NEAR(line->getScaleY(), std::max(0.2f, 1 - (band - y) / band), 1e-4);
        }
        EXPECT_FLOAT_EQ(line->getScaleX(), 1);
    }
}

TEST_F(LevelSelectLayerTest, DraggingPastTheMiddleIsRefusedAtEitherEnd)
{
    // Level 1 in the middle: one step up is taken and carries it past the middle...
    LevelSelectLayer* map = openMap(1);
    LevelButtonNode* first = button(map, 1);
    auto touch = press(map, {100, 100});
    drag(map, touch, {0, 20});
    EXPECT_FLOAT_EQ(first->getPositionY(), 260);
    EXPECT_EQ(map->getScrollDirection(), LevelSelectLayer::kMovingUp);
    // ...the next is refused, and the touch point stays where the refused step began.
    drag(map, touch, {0, 20});
    EXPECT_FLOAT_EQ(first->getPositionY(), 260);
    drag(map, touch, {0, -30}); // 10 below the last accepted point: taken downwards
    EXPECT_FLOAT_EQ(first->getPositionY(), 250);
    release(map, touch);

    // The last level in the middle: dragging down carries it below once, then no more.
    LevelSelectLayer* end = openMap(250, 251);
    LevelButtonNode* last = button(end, 250);
    auto down = press(end, {100, 300});
    drag(end, down, {0, -8});
    EXPECT_FLOAT_EQ(last->getPositionY(), 232);
    drag(end, down, {0, -8});
    EXPECT_FLOAT_EQ(last->getPositionY(), 232);
    release(end, down);
}

TEST_F(LevelSelectLayerTest, InertiaRunsDownOverASecondAndIsZeroPastTheEnds)
{
    LevelSelectLayer* map = openMap(100, 120);
    LevelButtonNode* current = button(map, 100);
    auto touch = press(map, {100, 300});
    drag(map, touch, {0, -30});
    EXPECT_FLOAT_EQ(current->getPositionY(), 210);
    EXPECT_FLOAT_EQ(map->getScrollTime(), 1);
    EXPECT_FLOAT_EQ(map->getScrollSpeed(), 30 * 60) << "a step at once counts as a 60th of a second";
    release(map, touch);
    frames(1); // the whole last step again
    EXPECT_NEAR(current->getPositionY(), 180, 1e-3);
    frames(1); // then a little less each frame
    EXPECT_NEAR(current->getPositionY(), 180 - 30 * (1 - 1.0f / 60), 1e-3);
    frames(60);
    EXPECT_EQ(map->getScrollDirection(), LevelSelectLayer::kRest);
    const float rest = current->getPositionY();
    frames(10);
    EXPECT_FLOAT_EQ(current->getPositionY(), rest);
    // About the sum of 30 x t over the second: 30 x 30.5 frames.
    EXPECT_NEAR(240 - rest, 30 + 30 * 30.5f, 31);

    // At the bottom end: level 1 pushed past the middle gets no inertia at all.
    LevelSelectLayer* start = openMap(1);
    LevelButtonNode* first = button(start, 1);
    auto up = press(start, {100, 100});
    drag(start, up, {0, 12});
    release(start, up);
    for (int i = 0; i < 70; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(first->getPositionY(), 252) << i;
    }
    // At the top end: the last level at the middle gets none either.
    LevelSelectLayer* end = openMap(250, 251);
    LevelButtonNode* last = button(end, 250);
    auto down = press(end, {100, 300});
    drag(end, down, {0, -6});
    release(end, down);
    frames(30);
    EXPECT_FLOAT_EQ(last->getPositionY(), 234);
}

TEST_F(LevelSelectLayerTest, AnyTouchStopsTheInertiaAtOnce)
{
    LevelSelectLayer* map = openMap(100, 120);
    auto touch = press(map, {100, 300});
    drag(map, touch, {0, -30});
    release(map, touch);
    frames(3);
    const float y = button(map, 100)->getPositionY();
    auto stop = press(map, {10, 10});
    EXPECT_EQ(map->getScrollDirection(), LevelSelectLayer::kRest);
    EXPECT_EQ(map->getScrollTime(), 0);
    frames(10);
    EXPECT_FLOAT_EQ(button(map, 100)->getPositionY(), y);
    release(map, stop);
}

TEST_F(LevelSelectLayerTest, ScrollingSlidesTheWindowAndKeepsItsSize)
{
    LevelSelectLayer* map = openMap(100, 120);
    // Downwards (higher levels come in from above), one frame at a time.
    auto touch = press(map, {100, 400});
    for (int i = 0; i < 25; ++i) {
        drag(map, touch, {0, -15});
        frames(1);
        ASSERT_EQ(map->getButtons().size(), 21) << i;
        ASSERT_EQ(map->getLines().size(), 20) << i;
    }
    release(map, touch);
    frames(70);
    EXPECT_EQ(map->getButtons().size(), 21);
    EXPECT_GT(map->getButtons().front()->getLevel(), 90);
    expectChainIntact(map);
    // The leading end never runs short: the highest button stays above 1.25 H less a step.
    EXPECT_GT(map->getButtons().back()->getPositionY(), 1.1f * H());
    // The buttons made while scrolling have the states of their levels.
    for (const auto& b : map->getButtons())
        EXPECT_EQ(b->getState(), b->getLevel() == 120  ? LevelButtonNode::kCurrent
                                 : b->getLevel() < 120 ? LevelButtonNode::kCleared
                                                       : LevelButtonNode::kLocked);

    // And back upwards past the start: lower levels come in from below.
    const int firstBefore = map->getButtons().front()->getLevel();
    auto back = press(map, {100, 100});
    for (int i = 0; i < 60; ++i) {
        drag(map, back, {0, 15});
        frames(1);
        ASSERT_EQ(map->getButtons().size(), 21) << i;
    }
    release(map, back);
    frames(70);
    EXPECT_LT(map->getButtons().front()->getLevel(), firstBefore);
    expectChainIntact(map);
    EXPECT_LT(map->getButtons().front()->getPositionY(), -0.1f * H());
}

TEST_F(LevelSelectLayerTest, ContinueSignGrowsOnlyOnceTheLastLevelIsBelowThreeQuarters)
{
    LevelSelectLayer* map = openMap(240, 251);
    engine::Sprite* sign = map->getContinueSign();
    auto touch = press(map, {100, 470});
    bool grew = false;
    for (int i = 0; i < 200 && !grew; ++i) {
        drag(map, touch, {0, -6});
        if (touch->getLocation().y < 20) { // lift the finger and start again at the top
            release(map, touch);
            touch = press(map, {100, 470});
        }
        frames(1);
        const LevelButtonNode* last = map->getButtons().back();
        const float e = 0.75f * H() - last->getPositionY();
        if (e < 0) {
            ASSERT_EQ(sign->getScale(), 0) << i;
            ASSERT_EQ(sign->getOpacity(), 0) << i;
        } else {
            EXPECT_EQ(last->getLevel(), 250);
            const float s = std::min(e / (0.2f * H()), 1.2f);
            ASSERT_NEAR(sign->getScale(), s, 1e-4);
            ASSERT_EQ(sign->getOpacity(), static_cast<int>(std::min(s * 255, 255.0f)));
            grew = true;
        }
    }
    release(map, touch);
    EXPECT_TRUE(grew);

    // At the very end the last level stands in the middle: 1.2 times size, fully opaque.
    LevelSelectLayer* end = openMap(250, 251);
    EXPECT_FLOAT_EQ(end->getContinueSign()->getScale(), 1.2f);
    EXPECT_EQ(end->getContinueSign()->getOpacity(), 255);
}

TEST_F(LevelSelectLayerTest, UpdateBackgroundIsPostedOncePerMovementFromRest)
{
    LevelSelectLayer* map = openMap(100, 120);
    auto touch = press(map, {100, 300});
    drag(map, touch, {0, -10});
    drag(map, touch, {0, -10});
    drag(map, touch, {0, 10}); // turning during the drag is no new start
    drag(map, touch, {0, -10});
    EXPECT_EQ(events(), (std::vector<std::string>{"event UPDATE_BACKGROUND int 3"}));
    release(map, touch);
    frames(90); // the chain comes to rest
    clearTrace();

    auto again = press(map, {100, 100});
    drag(map, again, {0, 4}); // too short to count
    EXPECT_TRUE(events().empty());
    drag(map, again, {0, 10});
    drag(map, again, {0, 10});
    EXPECT_EQ(events(), (std::vector<std::string>{"event UPDATE_BACKGROUND int 4"}));
    release(map, again);

    // A refused step is no movement.
    LevelSelectLayer* start = openMap(1);
    auto refused = press(start, {100, 300});
    drag(start, refused, {0, 10});
    clearTrace();
    drag(start, refused, {0, 10});
    EXPECT_TRUE(events().empty());
    release(start, refused);
}

TEST_F(LevelSelectLayerTest, ATapStartsALevelOnlyWhenItEndsOnTheSameButtonWithoutADrag)
{
    struct Case {
        const char* what;
        std::vector<engine::Vec2> steps; // moves after the press, each from the previous point
        bool releaseOnNext;              // released on level 4's button instead
        engine::Vec2 end;                // offset of the release from the button
        bool starts;
    };
    const Case cases[] = {
        {"plain tap", {}, false, {0, 0}, true},
        {"small wobble", {{4, 0}, {-4, 3}}, false, {0, 3}, true},
        {"a step of more than 5", {{0, 6}, {0, -6}}, false, {0, 0}, false},
        {"released outside", {}, false, {0, 40}, false},
        {"released on the next button", {}, true, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSelectLayer* map = openMap(5, 5);
        const engine::Vec2 three = button(map, 3)->getPosition();
        const engine::Vec2 four = button(map, 4)->getPosition();
        auto touch = press(map, three);
        EXPECT_EQ(map->getTouchedLevel(), 3);
        engine::Vec2 at = three;
        for (engine::Vec2 step : c.steps) {
            at = at + step;
            moveTouch(touch, at.x, at.y);
            map->onTouchDrag(touch);
        }
        const engine::Vec2 end = (c.releaseOnNext ? four : three) + c.end;
        moveTouch(touch, end.x, end.y);
        clearTrace();
        release(map, touch);
        EXPECT_EQ(map->getTouchedLevel(), 0);
        if (c.starts) {
            EXPECT_EQ(events(), (std::vector<std::string>{"event SELECT_LEVEL"}));
            EXPECT_EQ(count(kClick), 1);
            EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 3);
        } else {
            EXPECT_TRUE(events().empty());
            EXPECT_EQ(count(kClick), 0);
            EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), 5);
        }
        map->onUnInitialize();
        scene->removeChild(map);
    }
}

TEST_F(LevelSelectLayerTest, LockedLevelsAskForTheMessageAndPlayableOnesStart)
{
    LevelSelectLayer* map = openMap(5, 5);
    struct Case {
        int level;
        const char* event;
        bool click;
    };
    const Case cases[] = {{6, "event SHOW_PREVLEVELMESSAGE", false},
                          {5, "event SELECT_LEVEL", true},
                          {1, "event SELECT_LEVEL", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameManager::getInstance()->setSelectLevel(5);
        const engine::Vec2 at = button(map, c.level)->getPosition();
        auto touch = press(map, at);
        clearTrace();
        release(map, touch);
        EXPECT_EQ(events(), (std::vector<std::string>{c.event}));
        EXPECT_EQ(count(kClick), c.click ? 1 : 0);
        EXPECT_EQ(GameManager::getInstance()->getSelectLevel(), c.click ? c.level : 5);
    }
    clearTrace();
    map->onStartGame(0);
    map->onStartGame(-3);
    EXPECT_TRUE(traced().empty());
}

TEST_F(LevelSelectLayerTest, TouchesAreTakenInTheLayersOwnSpaceOnANarrowScreen)
{
    useFrame(1080, 1920); // 270 x 480 of the design space shows, from x = 25
    LevelSelectLayer* map = openMap(0);
    EXPECT_EQ(map->getPosition(), engine::Vec2(25, 0));
    LevelButtonNode* first = button(map, 1);
    EXPECT_EQ(first->getPosition(), engine::Vec2(135, 240));
    // The world point (160, 240) is the button's centre in the layer.
    auto touch = touchAt(160, 240);
    EXPECT_TRUE(map->onTouchBegin(touch));
    EXPECT_EQ(map->getTouchedLevel(), 1);
    map->onTouchEnd(touch);
    EXPECT_EQ(events(), (std::vector<std::string>{"event SELECT_LEVEL"}));
    // Everywhere else the map still claims the touch, but nothing is touched.
    auto miss = touchAt(26, 470);
    EXPECT_TRUE(map->onTouchBegin(miss));
    EXPECT_EQ(map->getTouchedLevel(), 0);
    map->onTouchEnd(miss);
}

TEST_F(LevelSelectLayerTest, AMapWithoutButtonsDeclinesTouchesAndSkipsItsFrames)
{
    LevelSelectLayer* map = openMap(1);
    map->onUnInitialize();
    EXPECT_EQ(map->getButtons().size(), 0);
    EXPECT_EQ(map->getLines().size(), 0);
    EXPECT_EQ(map->getChildrenCount(), 2); // only the continue sign and the return button are left
    auto touch = touchAt(160, 240);
    EXPECT_FALSE(map->onTouchBegin(touch));
    frames(5);

    // A selected level the catalogue does not have builds no window at all.
    LevelSelectLayer* none = openMap(300);
    EXPECT_EQ(none->getButtons().size(), 0);
    EXPECT_FALSE(none->onTouchBegin(touch));
}

} // namespace

namespace {

// Flicked far away from the current level, the map offers a small button at the edge the current
// level lies beyond; a tap on it glides the chain back until the current level stands in the
// middle again, the window keeping its shape on the way, and the button goes.
TEST_F(LevelSelectLayerTest, TheReturnButtonBringsTheCurrentLevelBack)
{
    LevelSelectLayer* map = openMap(1, 1);
    engine::Node* back = map->getReturnButton();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isVisible()) << "the current level is in sight";

    auto touch = press(map, {160, 400});
    for (int i = 0; i < 12; ++i) {
        drag(map, touch.get(), {0, -25});
        frames(1);
    }
    release(map, touch.get());
    advance(1.5f);
    ASSERT_GT(map->getButtons().front()->getLevel(), 1) << "the flick carried level 1 out of the window";
    ASSERT_TRUE(back->isVisible());
    EXPECT_LT(back->getPositionY(), H() / 2) << "level 1 lies below: the button waits at the bottom";

    clearTrace();
    auto tap = press(map, back->getPosition());
    release(map, tap.get());
    EXPECT_TRUE(map->isReturning());
    EXPECT_EQ(count(kClick), 1);
    EXPECT_FALSE(back->isVisible());
    for (int i = 0; i < 600 && map->isReturning(); ++i) {
        frames(1);
        expectChainIntact(map);
    }
    EXPECT_FALSE(map->isReturning());
    LevelButtonNode* current = button(map, 1);
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(current->getPositionY(), H() / 2, 1e-2);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(map->getScrollDirection(), LevelSelectLayer::kRest);

    // A touch on the way back stops the glide where it is.
    touch = press(map, {160, 400});
    for (int i = 0; i < 12; ++i) {
        drag(map, touch.get(), {0, -25});
        frames(1);
    }
    release(map, touch.get());
    advance(1.5f);
    tap = press(map, back->getPosition());
    release(map, tap.get());
    frames(3);
    auto stop = press(map, {30, 30});
    release(map, stop.get());
    EXPECT_FALSE(map->isReturning());
}

} // namespace
