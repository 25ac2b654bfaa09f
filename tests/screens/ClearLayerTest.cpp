// The result screen on a running scene: its layout, the buttons' flight out of the badge and the
// lines growing after them, and which touch posts which event.
#include "screens/ClearLayer.h"
#include "app/DisplayConfig.h"
#include "app/PuzzleBoards.h"
#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "screens/CelebrationBurst.h"

#include "generator/EndlessLevels.h"
#include "generator/PuzzleCode.h"

#include "ScreenStage.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using screens_test::kClick;

namespace {

class ClearLayerTest : public screens_test::ScreenStage {
  protected:
    // As the main scene makes it: the visible area's size and place, type 4, z-order 0.
    ClearLayer* makeResult(int level = 17)
    {
        GameManager::getInstance()->setSelectLevel(level);
        auto* layer = placeScreen<ClearLayer>(0, LayerType::Clear);
        return layer;
    }
    std::vector<ResultButtonNode*> buttons(ClearLayer* result) const
    {
        return {result->getRetryButton(), result->getNextButton(), result->getExitButton()};
    }
    std::vector<LineNode*> lines(ClearLayer* result) const
    {
        return {result->getRetryLine(), result->getNextLine(), result->getExitLine()};
    }
    bool tap(ClearLayer* result, engine::Vec2 at, engine::Vec2 endAt)
    {
        auto touch = touchAt(at.x, at.y);
        if (!result->onTouchBegin(touch)) return false;
        moveTouch(touch, endAt.x, endAt.y);
        result->onTouchEnd(touch);
        return true;
    }
};

void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.05f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

const engine::Vec2 kBadge(160, 296);
const engine::Vec2 kRetry(80.8f, 216.8f);
const engine::Vec2 kNext(160, 184);
const engine::Vec2 kExit(239.2f, 216.8f);

TEST_F(ClearLayerTest, LaysOutBadgeButtonsAndLinesOnA320By480Screen)
{
    ClearLayer* result = makeResult(17);
    ResultScoreNode* badge = result->getResultBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_NEAR(badge->getContentSize().width, 112, 1e-3);
    expectNear(badge->getPosition(), kBadge, 1e-3);
    EXPECT_EQ(badge->getLocalZOrder(), 0);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getNumber()->getString(), "17");

    const engine::Vec2 places[] = {kRetry, kNext, kExit};
    const float angles[] = {135, 90, 45};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ResultButtonNode* button = buttons(result)[i];
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->getContentSize().width, 56, 1e-3);
        expectNear(button->getPosition(), places[i]);
        EXPECT_EQ(button->getLocalZOrder(), -1);
        EXPECT_FALSE(button->isVisible());

        LineNode* line = lines(result)[i];
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->getContentSize().width, 112, 1e-3);
        EXPECT_NEAR(line->getContentSize().height, 8.4f, 1e-3);
        EXPECT_NEAR(line->getRotation(), angles[i], 1e-3);
        EXPECT_EQ(line->getLocalZOrder(), -2);
        EXPECT_FALSE(line->isVisible());
        EXPECT_EQ(line->getColor(), engine::Color3B(150, 156, 170));
        EXPECT_EQ(line->getDirType(), 2);
        EXPECT_EQ(line->getEndColor(), engine::Color3B(225, 228, 235));
        EXPECT_GT(line->getSlideBar()->getNumberOfRunningActions(), 0);
        // The middle of the line's left edge is on the badge's centre, that of its far edge on the
        // button's centre.
        const engine::AffineTransform toLayer = line->getNodeToParentTransform();
        expectNear(toLayer.apply({0, 4.2f}), kBadge);
        expectNear(toLayer.apply({112, 4.2f}), places[i]);
    }
}

TEST_F(ClearLayerTest, ButtonsFlyOutOfTheBadgeAfterTheSlideAndTheLinesGrowAfterThem)
{
    ClearLayer* result = makeResult();
    result->showLayerFromUp(0.1f);
    advance(0.1f); // arrived: every button waits, shown, on the badge's centre
    for (ResultButtonNode* button : buttons(result)) {
        EXPECT_TRUE(button->isVisible());
        expectNear(button->getPosition(), kBadge, 1e-3);
    }
    advance(1.0f); // the retry button sets off
    expectNear(result->getRetryButton()->getPosition(), kBadge, 1e-3);
    advance(0.1f); // and the next button
    expectNear(result->getNextButton()->getPosition(), kBadge, 1e-3);
    advance(0.1f); // and the exit button, as the retry button arrives
    expectNear(result->getRetryButton()->getPosition(), kRetry);
    expectNear(result->getExitButton()->getPosition(), kBadge, 1e-3);
    advance(0.1f);
    expectNear(result->getNextButton()->getPosition(), kNext);
    for (LineNode* line : lines(result))
        EXPECT_FALSE(line->isVisible());
    advance(0.1f); // 1.4 s after the slide: the exit button is home and the lines start
    expectNear(result->getExitButton()->getPosition(), kExit);
    for (LineNode* line : lines(result)) {
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->getScaleX(), 0);
    }
    advance(0.2f);
    EXPECT_FLOAT_EQ(result->getRetryLine()->getScaleX(), 1);
    EXPECT_EQ(result->getExitLine()->getScaleX(), 0); // still waiting
    advance(0.2f);
    for (LineNode* line : lines(result)) {
        EXPECT_FLOAT_EQ(line->getScaleX(), 1);
        EXPECT_FLOAT_EQ(line->getScaleY(), 1);
    }
}

TEST_F(ClearLayerTest, EachButtonPostsItsEventOnceWhenReleasedOnIt)
{
    struct Case {
        engine::Vec2 at;
        const char* event;
    };
    const Case cases[] = {
        {kRetry, "event RETRY_LEVEL"}, {kNext, "event NEXT_LEVEL"}, {kExit, "event EXIT_GAME"}};
    ClearLayer* result = makeResult();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        clearTrace();
        auto touch = touchAt(c.at.x, c.at.y);
        ASSERT_TRUE(result->onTouchBegin(touch));
        EXPECT_EQ(traced(), std::vector<std::string>{kClick}); // the click comes with the press
        result->onTouchEnd(touch);
        EXPECT_EQ(events(), std::vector<std::string>{c.event});
        EXPECT_EQ(result->getSelected(), 0);
    }
}

TEST_F(ClearLayerTest, APressReleasedOnAnotherButtonOrOutsidePostsNothing)
{
    ClearLayer* result = makeResult();
    EXPECT_TRUE(tap(result, kNext, kExit));
    EXPECT_TRUE(tap(result, kRetry, {160, 40}));
    EXPECT_EQ(result->getSelected(), 0);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(tap(result, {20, 40}, {20, 40})); // nowhere near a button: not claimed
    EXPECT_FALSE(tap(result, kBadge, kBadge));     // the badge is no button once they have left it
}

TEST_F(ClearLayerTest, ButtonsWaitingOnTheBadgeAnswerThereNextFirst)
{
    ClearLayer* result = makeResult();
    result->showLayerFromUp(0.1f);
    advance(0.5f);
    EXPECT_TRUE(tap(result, kBadge, kBadge));
    EXPECT_EQ(events(), std::vector<std::string>{"event NEXT_LEVEL"});
    clearTrace();
    EXPECT_FALSE(tap(result, kRetry, kRetry)); // nothing stands there yet
}

TEST_F(ClearLayerTest, ButtonsNotYetShownAnswerAtTheirFinalPlaces)
{
    ClearLayer* result = makeResult();
    EXPECT_TRUE(tap(result, kRetry, kRetry));
    EXPECT_EQ(events(), std::vector<std::string>{"event RETRY_LEVEL"});
}

} // namespace

namespace {

// The moment of success: as the screen arrives, small tiles in the boards' colours burst out from
// under the badge and are gone before the first button sets off, which keeps its time.
TEST_F(ClearLayerTest, ABurstOfTilesCelebratesAndIsGoneBeforeTheButtons)
{
    auto bursts = [](ClearLayer* layer) {
        std::vector<CelebrationBurst*> found;
        for (const auto& child : layer->getChildren())
            if (auto* burst = dynamic_cast<CelebrationBurst*>(child.get())) found.push_back(burst);
        return found;
    };
    ClearLayer* result = makeResult();
    EXPECT_TRUE(bursts(result).empty()) << "nothing before the screen has arrived";
    result->showLayerFromUp(0.1f);
    advance(0.1f);
    ASSERT_EQ(bursts(result).size(), 1u);
    CelebrationBurst* burst = bursts(result)[0];
    EXPECT_LT(burst->getLocalZOrder(), result->getRetryLine()->getLocalZOrder())
        << "under the badge and lines";
    expectNear(burst->getPosition(), kBadge, 1e-3);
    ASSERT_EQ(burst->getChildrenCount(), CelebrationBurst::kTiles);
    std::set<std::tuple<int, int, int>> colours;
    for (const auto& tile : burst->getChildren())
        colours.insert({tile->getColor().r, tile->getColor().g, tile->getColor().b});
    EXPECT_GE(colours.size(), 3u);

    advance(0.5f);
    for (const auto& tile : burst->getChildren())
        EXPECT_GT(tile->getPosition().length(), 0.5f * 112) << "flying out of the badge";
    advance(0.45f);
    EXPECT_TRUE(bursts(result).empty()) << "gone within the screen's own entrance";
    expectNear(result->getRetryButton()->getPosition(), kBadge, 1e-3);
}

} // namespace

namespace {

// The summary under the buttons: this clear's time and steps with the best of each, inside the
// frame and clear of the buttons on every shape of frame.
TEST_F(ClearLayerTest, TheSummaryTellsTheClearAndTheBestUnderTheButtonsOnEveryFrame)
{
    StringManager::getInstance()->onInitialize();
    // A first clear of 20 s in 30 steps, then this one: slower, in fewer steps.
    RecordBook::getInstance()->onClearLevel(17, 20.5, 30);
    RecordBook::getInstance()->onClearLevel(17, 25, 28);
    const std::pair<float, float> frames[] = {{320, 480}, {540, 960}, {1080, 1920}, {1920, 1080}};
    for (const auto& [w, h] : frames) {
        SCOPED_TRACE(std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
        useFrame(w, h);
        // As the game sets its view: a landscape frame shows the widest shape every screen fits.
        director()->getOpenGLView()->setWidestVisibleAspect(kWidestVisibleAspect);
        ClearLayer* result = makeResult(17);
        EXPECT_EQ(result->getCodeLabel(), nullptr) << "a catalogue level has no code";
        ASSERT_NE(result->getClearedLabel(), nullptr);
        ASSERT_NE(result->getTimeLabel(), nullptr);
        ASSERT_NE(result->getStepsLabel(), nullptr);
        const std::string time = result->getTimeLabel()->getString();
        const std::string steps = result->getStepsLabel()->getString();
        EXPECT_LT(time.find("0:25"), time.find("0:20")) << time;
        EXPECT_LT(steps.find("28"), steps.rfind("28")) << steps << ": both this clear and the best";
        float lowestButton = result->getContentSize().height;
        for (ResultButtonNode* button : buttons(result))
            lowestButton = std::min(lowestButton, button->getBoundingBox().getMinY());
        for (engine::Label* label :
             {result->getClearedLabel(), result->getTimeLabel(), result->getStepsLabel()}) {
            const engine::Rect box = label->getBoundingBox();
            EXPECT_LE(box.getMaxY(), lowestButton) << label->getString();
            EXPECT_GE(box.getMinY(), 0) << label->getString() << ": inside the frame";
            EXPECT_GE(box.getMinX(), 0) << label->getString();
            EXPECT_LE(box.getMaxX(), result->getContentSize().width) << label->getString();
            EXPECT_GE(label->getFontSize(), 11) << label->getString();
        }
        scene->removeChild(result, true);
    }
}

// A board made on the device (an endless level, a made puzzle) shows its code under the record,
// the whole block still inside the frame and under the buttons.
TEST_F(ClearLayerTest, ABoardMadeOnTheDeviceShowsItsCodeUnderTheRecordOnEveryFrame)
{
    StringManager::getInstance()->onInitialize();
    const int level = EndlessLevels::kFirstLevel + 1;
    RecordBook::getInstance()->onClearLevel(level, 61, 40);
    // The request an endless level's board came from is known once the level is made; here it is
    // given, as the level's own maker would record it.
    PuzzleBoards::getInstance()->setRequest(level, EndlessLevels::getRequest(level));
    const std::string code = PuzzleCode::encode(EndlessLevels::getRequest(level));
    ASSERT_FALSE(code.empty());
    PuzzleRequest made;
    made.family = PuzzleRequest::kVaravave;
    made.size = 4;
    made.band = 0;
    made.seed = 77;
    PuzzleBoards::getInstance()->setRequest(PatternManager::kPuzzleLevel, made);
    const std::pair<int, std::string> boards[] = {{level, code},
                                                  {PatternManager::kPuzzleLevel, PuzzleCode::encode(made)}};
    const std::pair<float, float> frames[] = {{320, 480}, {1080, 1920}, {1920, 1080}};
    for (const auto& [w, h] : frames) {
        SCOPED_TRACE(std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
        useFrame(w, h);
        director()->getOpenGLView()->setWidestVisibleAspect(kWidestVisibleAspect);
        for (const auto& [shown, itsCode] : boards) {
            ClearLayer* result = makeResult(shown);
            ASSERT_NE(result->getCodeLabel(), nullptr) << shown;
            EXPECT_EQ(result->getCodeLabel()->getString(), "Code " + itsCode);
            float lowestButton = result->getContentSize().height;
            for (ResultButtonNode* button : buttons(result))
                lowestButton = std::min(lowestButton, button->getBoundingBox().getMinY());
            const engine::Rect box = result->getCodeLabel()->getBoundingBox();
            EXPECT_LE(box.getMaxY(), lowestButton);
            EXPECT_GE(box.getMinY(), 0) << "inside the frame";
            if (result->getStepsLabel()) {
                EXPECT_LE(box.getMaxY(), result->getStepsLabel()->getBoundingBox().getMinY())
                    << "under the record";
            }
            scene->removeChild(result, true);
        }
    }
}

TEST_F(ClearLayerTest, AResultTheRecordsDidNotSeeShowsTheWordAlone)
{
    StringManager::getInstance()->onInitialize();
    RecordBook::getInstance()->onClearLevel(3, 9, 4);
    ClearLayer* result = makeResult(17);
    EXPECT_NE(result->getClearedLabel(), nullptr);
    EXPECT_EQ(result->getTimeLabel(), nullptr) << "no time of another level's clear";
    EXPECT_EQ(result->getStepsLabel(), nullptr);
}

} // namespace
