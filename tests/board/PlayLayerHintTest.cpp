// The hint on a running board: which steps of the level's row it shows, the finger's five passes
// and their timing, and hiding it by the button, a restart, a clear and the board's release.
#include "board/HintData.h"
#include "tests/board/PlayStage.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using boardstage::PlayStage;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// Drives a board's hint through its public calls and reads back its step list, its finger sprite
// and its "showing" flag. A test selects a level with makeBoard, calls onShowHint, moves the stage
// clock on by frames and checks the state at chosen times. The flag and the sprite are separate:
// hiding clears the flag at once, while the sprite lives on until its fade ends. Times are
// measured from a start read just before onShowHint, so the checks in later passes don't add up
// rounding from earlier ones.
class PlayLayerHintTest : public PlayStage {
  protected:
    // Keeps the order of the board's hint list, so a comparison with it checks the sequence of the
    // steps as well as their slots.
    Cells hintCells() const
    {
        Cells out;
        for (const PlayLayer::HintData* h : board->getHintList())
            out.emplace_back(h->getSlotX(), h->getSlotY());
        return out;
    }
    // Gives the slot's place in the board's own coordinates, which is what the finger's position
    // is compared with.
    engine::Vec2 cell(int x, int y) const { return {board->getTilePosX(x), board->getTilePosY(y)}; }
    // Frames until the clock has gone on to `t` seconds after `start`.
    static void until(double start, double t)
    {
        // Whole frames run until the first one at or after the wanted time, and none if the clock
        // is already there. The small tolerance keeps a sum of frame times that falls just short
        // of `t` from costing one more frame, which would upset the checks made one frame apart.
        while (director()->getTotalTime() < start + t - 1e-6)
            frames(1);
    }
};

TEST_F(PlayLayerHintTest, TheHintShowsTheFirstStepsOfTheRow)
{
    // The last two digits of a code are the slot's x and y, so 11110 is (1,0). Three slots leave
    // one step and two leave none, the lower edge of the "count minus two" rule.
    defineLevel(9401, 11, 11100, 11110, 11111);
    defineLevel(9402, 11, 11100, 11110);
    struct Case {
        int level;
        Cells steps;
    } cases[] = {
        {2, {{0, 1}, {1, 1}, {0, 0}}},                 // Numberlink: three
        {14, {{1, 0}, {0, 0}, {0, 1}}},                // Numberlink of 12 slots: three
        {3, {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}}, // Varavave: five
        {1, {{0, 1}, {1, 1}}},                         // Black of 4 slots: 4 - 2
        {9401, {{0, 0}}},                              // 3 slots: 3 - 2
        {9402, {}},                                    // 2 slots: none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        makeBoard(c.level);
        EXPECT_EQ(hintCells(), c.steps);
        EXPECT_EQ(board->getHintStepCount(), static_cast<int>(c.steps.size()));
    }
    // The board of the last case, 9402, is still in place here, so this press meets an empty step
    // list.
    board->onShowHint();
    EXPECT_EQ(board->getHintCursor(), nullptr) << "no steps, no finger";
    EXPECT_FALSE(board->getShowHint());
}

// One pass is sampled at 0.3 s (opaque), 1.4 s (second step), 2.0 s (third step) and 2.4 s
// (transparent), and the next begins at 3.4 s. The first move, (0,1) to (1,1), changes x alone, so
// x is read there; the row changes on the move to (0,0), so y is read then.
TEST_F(PlayLayerHintTest, TheFingerGlidesAlongTheStepsFivePassesOfThreePointFourSeconds)
{
    makeBoard(2);
    const double start = director()->getTotalTime();
    board->onShowHint();
    engine::Sprite* cursor = board->getHintCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cursor_finger.png"));
    // With the anchor at its top middle the finger's upper edge touches the slot's centre, and the
    // scale below makes it as tall as one tile.
    EXPECT_EQ(cursor->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(cursor->getScale(), board->getTileSize().height / cursor->getContentSize().height);
    EXPECT_EQ(cursor->getLocalZOrder(), 1000);
    EXPECT_EQ(cursor->getOpacity(), 0);

    frames(1);
    EXPECT_TRUE(board->getShowHint());
    EXPECT_EQ(cursor->getPosition(), cell(0, 1)) << "it starts over the first step";
    for (int pass = 0; pass < 5; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass + 1));
        const double p = pass * 3.4;
        until(start, p + 0.3);
        EXPECT_NEAR(cursor->getOpacity(), 255, 1);
        until(start, p + 0.3 + 0.6 + 0.5);
        EXPECT_NEAR(cursor->getPositionX(), board->getTilePosX(1), 0.05f);
        until(start, p + 0.3 + 1.2 + 0.5);
        EXPECT_NEAR(cursor->getPositionY(), board->getTilePosY(0), 0.05f);
        until(start, p + 2.4);
        EXPECT_NEAR(cursor->getOpacity(), 0, 1);
        until(start, p + 3.4 - 1.0 / 60);
        EXPECT_TRUE(board->getShowHint()) << "true through the pass";
    }
    // Five passes of 3.4 s make 17.0 s. The last check in the loop ran one frame earlier and still
    // found the flag set, so the two together pin the frame in which it drops.
    until(start, 17.0);
    EXPECT_FALSE(board->getShowHint()) << "false after the fifth pass";
    frames(30);
    EXPECT_EQ(board->getHintCursor(), cursor) << "the finger stays, transparent";
    EXPECT_EQ(cursor->getOpacity(), 0);
    EXPECT_EQ(cursor->getNumberOfRunningActions(), 0);

    board->onShowHint(); // the next press reuses it
    EXPECT_EQ(board->getHintCursor(), cursor);
    frames(1);
    EXPECT_TRUE(board->getShowHint());
}

// One step fewer than on level 2 shortens a pass by 0.6 s, from 3.4 to 2.8, so the flag must hold
// one frame before 14.0 s and be gone at 14.0 s.
TEST_F(PlayLayerHintTest, ABlackPassOfTwoStepsTakesTwoPointEightSeconds)
{
    makeBoard(1);
    const double start = director()->getTotalTime();
    board->onShowHint();
    until(start, 5 * 2.8 - 1.0 / 60);
    EXPECT_TRUE(board->getShowHint());
    until(start, 5 * 2.8);
    EXPECT_FALSE(board->getShowHint());
}

TEST_F(PlayLayerHintTest, HidingFadesTheFingerOutAndAnotherPressStartsAfresh)
{
    makeBoard(2);
    board->onShowHint();
    advance(1.5);
    board->onHideHint();
    EXPECT_FALSE(board->getShowHint());
    ASSERT_NE(board->getHintCursor(), nullptr);
    advance(0.1);
    EXPECT_EQ(board->getHintCursor(), nullptr) << "gone after its 0.1 s fade";

    board->onShowHint();
    engine::Sprite* cursor = board->getHintCursor();
    ASSERT_NE(cursor, nullptr);
    frames(1);
    EXPECT_EQ(cursor->getPosition(), cell(0, 1));
    EXPECT_TRUE(board->getShowHint());

    // Pressed again while the hide still fades, the new hint is not taken away with it.
    board->onHideHint();
    // Two frames are about 0.03 s, well inside the 0.1 s fade. The half second after the new press
    // then goes past the moment at which the old fade would have removed the sprite, so finding
    // the same cursor shows that the removal was called off.
    frames(2);
    board->onShowHint();
    advance(0.5);
    EXPECT_EQ(board->getHintCursor(), cursor);
    EXPECT_TRUE(board->getShowHint());
    EXPECT_GT(cursor->getOpacity(), 200);
}

// Covers two ways to end a hint without onHideHint being called by the test. The second half draws
// the four slots of level 1 in order, (0,1), (1,1), (1,0), (0,0), which solves it while the finger
// sprite is still moving.
TEST_F(PlayLayerHintTest, RestartingOrClearingWhileTheHintPlaysFadesItOut)
{
    makeBoard(1);
    board->onShowHint();
    advance(1.0);
    board->onRestartGame();
    EXPECT_FALSE(board->getShowHint());
    advance(0.1);
    EXPECT_EQ(board->getHintCursor(), nullptr);
    EXPECT_EQ(hintCells(), (Cells{{0, 1}, {1, 1}})) << "the steps survive a restart";

    advance(kPopUp);
    board->onShowHint();
    advance(1.0);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(1, 0);
    drag(0, 0);
    EXPECT_FALSE(board->getShowHint());
    advance(0.1);
    EXPECT_EQ(board->getHintCursor(), nullptr);
}

TEST_F(PlayLayerHintTest, ReleasingTheBoardDropsTheSteps)
{
    // Release empties the step and tile lists, yet the board object stays usable: a later
    // onShowHint finds no steps and makes no finger.
    makeBoard(2);
    board->onReleaseGame();
    EXPECT_TRUE(board->getHintList().empty());
    EXPECT_TRUE(board->getTileList().empty());
    board->onShowHint();
    EXPECT_EQ(board->getHintCursor(), nullptr);
}

TEST_F(PlayLayerHintTest, ALevelMissingWhenTheStepsAreReadIsLogged)
{
    makeBoard(2);
    std::vector<std::string> logged;
    // The sink is set after makeBoard so that just the reload's message is collected. It holds a
    // reference to the local vector and the log settings are global, so both are put back before
    // the checks and before the vector goes out of scope.
    engine::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    engine::setLogToStderr(false);
    // onInitHintData reads the level selected at the time of the call, not the one the board was
    // made with. A failed lookup logs the number and leaves the three steps of level 2 in the
    // list.
    GameManager::getInstance()->setSelectLevel(778);
    board->onInitHintData();
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    EXPECT_EQ(logged, (std::vector<std::string>{"Could not load hint data (778)."}));
    EXPECT_EQ(board->getHintList().size(), 3) << "nothing added";
}

} // namespace
