// The rules of the three families on a running board, driven by touches: the Numberlink number
// cycle and its diagonal crossings, the Black number order with hidden, arrow and obstacle tiles and
// its end tile, and the Varavave visits that never step straight back.
#include "tests/board/PlayStage.h"

#include <gtest/gtest.h>

#include <vector>

using boardstage::PlayStage;
using Cells = std::vector<std::pair<int, int>>;

namespace {

class PlayLayerRulesTest : public PlayStage {
  protected:
    bool solved() const { return !tracedTexts("sound res/sounds/linked.wav").empty(); }
};

// ---- Numberlink ----

TEST_F(PlayLayerRulesTest, NumberlinkFollowsItsNumbersFromThePlacedStartToTheLastTile)
{
    defineLevel(9301, 11, 11100, 11110, 11111, 11101); // 1 (0,0), 2 (1,0), 3 (1,1), 1 (0,1)
    makeBoard(9301);
    EXPECT_EQ(path(), (Cells{{0, 0}}));
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 0);
    drag(1, 1);
    EXPECT_FALSE(solved());
    drag(0, 1);
    EXPECT_TRUE(solved());
    EXPECT_EQ(path(), (Cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST_F(PlayLayerRulesTest, NumberlinkNeedsTheNextNumberOfItsCycle)
{
    // Type 11: 1 (0,0), 2 (1,0), 3 (1,1), 1 (2,1), 2 (0,1).
    defineLevel(9302, 11, 11100, 11110, 11111, 11121, 11101);
    makeBoard(9302);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 0);
    drag(1, 1);
    drag(0, 1);
    EXPECT_EQ(path().size(), 3u) << "a 2 cannot follow a 3";
    drag(2, 1);
    EXPECT_EQ(path().back(), std::make_pair(2, 1)) << "a 1 follows a 3";

    // Type 12: 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1), 1 (0,2), 2 (2,1).
    defineLevel(9303, 12, 11100, 11110, 11111, 11101, 11102, 11121);
    makeBoard(9303);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 0);
    drag(1, 1);
    drag(2, 1);
    EXPECT_EQ(path().size(), 3u) << "a 3 needs a 4";
    drag(0, 1);
    drag(0, 2);
    EXPECT_EQ(path(), (Cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}})) << "and a 4 a 1";
}

TEST_F(PlayLayerRulesTest, NumberlinkRefusesADiagonalThatCrossesOneAlreadyDrawn)
{
    // 1 (0,0), 2 (1,1), 3 (1,0), 1 (0,1), 2 (2,1), 3 (2,0).
    defineLevel(9304, 11, 11100, 11111, 11110, 11101, 11121, 11120);
    makeBoard(9304);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 1); // the diagonal (0,0)-(1,1)
    drag(1, 0);
    ASSERT_EQ(path(), (Cells{{0, 0}, {1, 1}, {1, 0}}));
    drag(0, 1);
    EXPECT_EQ(path().size(), 3u) << "(1,0)-(0,1) would cross it";
    EXPECT_FALSE(board->isPossibleCross_Numberlink(tileAt(1, 0), tileAt(0, 1)));
    EXPECT_FALSE(board->isPossibleCross_Numberlink(tileAt(0, 1), tileAt(1, 0)));
    EXPECT_TRUE(board->isPossibleCross_Numberlink(tileAt(1, 0), tileAt(2, 1))) << "(2,0) is not on the path";
    EXPECT_TRUE(board->isPossibleCross_Numberlink(tileAt(1, 0), tileAt(0, 0))) << "not a diagonal";

    // With no tile at (2,0) the step (1,0)-(2,1) is free as well.
    defineLevel(9306, 11, 11100, 11111, 11110, 11101, 11121);
    makeBoard(9306);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 1);
    drag(1, 0);
    EXPECT_TRUE(board->isPossibleCross_Numberlink(tileAt(1, 0), tileAt(2, 1)));
}

TEST_F(PlayLayerRulesTest, NumberlinkAllowsADiagonalBetweenTilesThatAreNotConsecutive)
{
    // 1 (1,0), 2 (2,1), 3 (1,2), 1 (0,1), 2 (0,0), 3 (1,1): (1,0) and (0,1) are on the path, three
    // steps apart, when the head (0,0) steps to (1,1).
    defineLevel(9305, 11, 11110, 11121, 11112, 11101, 11100, 11111);
    makeBoard(9305);
    ASSERT_TRUE(touchBegin(1, 0));
    drag(2, 1);
    drag(1, 2);
    drag(0, 1);
    drag(0, 0);
    ASSERT_EQ(path().size(), 5u);
    EXPECT_TRUE(board->isPossibleCross_Numberlink(tileAt(0, 0), tileAt(1, 1)));
    drag(1, 1);
    EXPECT_TRUE(solved());
}

TEST_F(PlayLayerRulesTest, NumberlinkTouchesOnlyContinueFromTheHead)
{
    makeBoard(2); // (0,1) (1,1) (0,0) (1,0) (2,1) (2,0)
    EXPECT_FALSE(touchBegin(2, 0)) << "a tile off the path";
    EXPECT_FALSE(touchBegin(engine::Vec2(2, 2))) << "no tile at all";
    EXPECT_EQ(path(), (Cells{{0, 1}}));
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(0, 1);
    EXPECT_EQ(path(), (Cells{{0, 1}, {1, 1}})) << "no running back onto the path";
    EXPECT_TRUE(board->isPossibleConnect_Numberlink(2, 0)) << "diagonal neighbours count";
    EXPECT_TRUE(board->isPossibleConnect_Numberlink(0, 1));
    EXPECT_FALSE(board->isPossibleConnect_Numberlink(3, 1));
    EXPECT_FALSE(board->isPossibleConnect_Numberlink(1, 1)) << "the head itself";
}

// ---- Black ----

TEST_F(PlayLayerRulesTest, BlackPassesTheNumbersInOrder)
{
    makeBoard(1); // 1 (0,1), 2 (1,1), 3 (1,0), 4 (0,0)
    EXPECT_EQ(path(), (Cells{{0, 1}}));
    EXPECT_EQ(tileAt(0, 1)->getRangeNumber(), 1);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(0, 0);
    EXPECT_EQ(path().size(), 1u) << "4 is not the next number";
    drag(1, 1);
    drag(1, 0);
    EXPECT_EQ(board->getCurrentNumber(), 3);
    EXPECT_FALSE(solved());
    drag(0, 0);
    EXPECT_TRUE(solved());
}

TEST_F(PlayLayerRulesTest, BlackHiddenTilesStandForTheNextNumber)
{
    struct Case {
        int level, lastCode;
        bool joined;
    } cases[] = {{9311, 25131, true}, {9312, 24131, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // 1 (0,0), 2 (1,0), 3 (2,0), hidden (3,0), then 5 or 4 at (3,1).
        defineLevel(c.level, 1, 21100, 22110, 23120, 41130, c.lastCode);
        makeBoard(c.level);
        clearTrace();
        ASSERT_TRUE(touchBegin(0, 0));
        drag(1, 0);
        drag(2, 0);
        drag(3, 0);
        EXPECT_EQ(board->getCurrentNumber(), 4);
        EXPECT_EQ(tileAt(3, 0)->getRangeNumber(), 4);
        drag(3, 1);
        EXPECT_EQ(path().size(), c.joined ? 5u : 4u);
        EXPECT_EQ(solved(), c.joined);
    }
}

TEST_F(PlayLayerRulesTest, BlackArrowsDecideWhereThePathLeavesThem)
{
    // 1 (2,1), arrow right (2,2), plain (3,2), (1,2) and (2,3).
    defineLevel(9313, 1, 21121, 52122, 11132, 11112, 11123);
    makeBoard(9313);
    ASSERT_TRUE(touchBegin(2, 1));
    drag(2, 2);
    ASSERT_EQ(path().size(), 2u) << "into an arrow from any side";
    drag(1, 2);
    drag(2, 3);
    EXPECT_EQ(path().size(), 2u);
    drag(3, 2);
    EXPECT_EQ(path().back(), std::make_pair(3, 2));
    EXPECT_TRUE(board->isPossibleConnect_Arrow(tileAt(2, 2), tileAt(3, 2)));
    EXPECT_FALSE(board->isPossibleConnect_Arrow(tileAt(3, 2), tileAt(2, 2))) << "a plain tile is no arrow";
}

TEST_F(PlayLayerRulesTest, BlackStopsOnceThePathHasReachedTheLastCreatedTile)
{
    // 1 (0,0), plain (1,0) and (1,1), 2 (0,1), the last tile created.
    defineLevel(9314, 1, 21100, 11110, 11111, 22101);
    makeBoard(9314);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(0, 1);
    ASSERT_EQ(path().size(), 2u) << "2 follows 1";
    drag(1, 1);
    EXPECT_EQ(path().size(), 2u) << "the end tile is reached";
    touchEnd();
    EXPECT_FALSE(touchBegin(0, 0)) << "cut back to the start";
    EXPECT_EQ(board->getCurrentNumber(), 1);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 0);
    drag(1, 1);
    drag(0, 1);
    EXPECT_TRUE(solved());
}

TEST_F(PlayLayerRulesTest, BlackCuttingBackRestoresTheNumberReached)
{
    makeBoard(25);
    PatternData* row = catalogue()->getData(25);
    ASSERT_TRUE(touchBegin(3, 0));
    for (int i = 1; i <= 13; ++i)
        drag(row->getSlotX(i), row->getSlotY(i)); // up to 3 at (0,0)
    ASSERT_EQ(path().size(), 14u);
    EXPECT_EQ(board->getCurrentNumber(), 3);
    EXPECT_EQ(tileAt(3, 4)->getRangeNumber(), 2) << "joined after the hidden 2";
    EXPECT_EQ(tileAt(3, 4)->getInnerNode()->getColor(), TileNode::kPink) << "filled in the colour of 2";
    EXPECT_FALSE(touchBegin(3, 4));
    EXPECT_EQ(board->getCurrentNumber(), 2);
    EXPECT_EQ(path().size(), 7u);
    EXPECT_EQ(tileAt(0, 0)->getRangeNumber(), 0);
}

TEST_F(PlayLayerRulesTest, BlackObstaclesRefuseTouchesAndThePath)
{
    makeBoard(25); // obstacle at (0,2)
    PatternData* row = catalogue()->getData(25);
    EXPECT_FALSE(touchBegin(0, 2));
    ASSERT_TRUE(touchBegin(3, 0));
    for (int i = 1; i <= 14; ++i)
        drag(row->getSlotX(i), row->getSlotY(i)); // head (0,1)
    ASSERT_EQ(path().back(), std::make_pair(0, 1));
    drag(0, 2);
    EXPECT_EQ(path().size(), 15u);
    EXPECT_EQ(tileAt(0, 2)->getCurCollapseCount(), 0);
}

// ---- Varavave ----

TEST_F(PlayLayerRulesTest, VaravaveIsSolvedWhenEveryTileHasAllItsVisits)
{
    defineLevel(9321, 2, 11201, 11211, 11110, 11100, 11201, 11211);
    makeBoard(9321);
    EXPECT_EQ(tileAt(0, 1)->getCollapseCount(), 2);
    EXPECT_EQ(tileAt(1, 1)->getCollapseCount(), 2);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(1, 0);
    drag(0, 0);
    drag(0, 1);
    EXPECT_FALSE(solved());
    EXPECT_EQ(tileAt(0, 1)->getCurCollapseCount(), 2);
    drag(1, 1);
    EXPECT_TRUE(solved());
    EXPECT_EQ(board->getConnectList().size(), 6);
    EXPECT_EQ(lastProgress(), "100.0") << "the last join reports the whole board";
}

TEST_F(PlayLayerRulesTest, VaravaveNeverStepsStraightBackNorAcrossACorner)
{
    // (0,0) needs two visits.
    defineLevel(9322, 2, 11200, 11110, 11111, 11101, 11200);
    makeBoard(9322);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 0);
    drag(0, 0);
    EXPECT_EQ(path(), (Cells{{0, 0}, {1, 0}})) << "not straight back";
    drag(0, 1);
    EXPECT_EQ(path().size(), 2u) << "not diagonally";
    drag(1, 1);
    drag(0, 1);
    drag(0, 0);
    EXPECT_TRUE(solved()) << "back to (0,0) by another way";
}

TEST_F(PlayLayerRulesTest, VaravaveCutsBackToTheLatestVisitOfATile)
{
    // A (0,1) twice, B (1,1), C (1,2), D (0,2), E (0,0), F (1,0).
    defineLevel(9323, 2, 11201, 11111, 11112, 11102, 11201, 11100, 11110);
    makeBoard(9323);
    ASSERT_TRUE(touchBegin(0, 1));
    for (auto [x, y] : Cells{{1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}})
        drag(x, y);
    touchEnd();
    ASSERT_EQ(path().size(), 6u);
    EXPECT_FALSE(touchBegin(0, 1));
    EXPECT_EQ(path(), (Cells{{0, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}));
    ASSERT_EQ(board->getLineList().size(), 4);
    EXPECT_EQ(board->getLineList().at(3)->getEndTile(), tileAt(0, 1));
    EXPECT_EQ(tileAt(0, 1)->getCurCollapseCount(), 2);
    EXPECT_EQ(tileAt(0, 0)->getCurCollapseCount(), 0);
}

} // namespace
