// The rules as the running board shows them: its named rule methods answer as the level model
// does, and the tiles show the number reached, their visits and their colours, the lines follow a
// cut back and the progress reaches the whole board. The rules themselves are played in
// tests/levels/RuleScenariosTest.cpp and compared with the board in BoardAgreementTest.cpp.
#include "tests/board/PlayStage.h"

#include <gtest/gtest.h>

#include <vector>

using boardstage::PlayStage;
using Cells = std::vector<std::pair<int, int>>;

namespace {

class PlayLayerRulesTest : public PlayStage {
  protected:
    // Solving is read from the sound in the trace, so the answer stays true until the trace is
    // cleared.
    bool solved() const { return !tracedTexts("sound res/sounds/linked.wav").empty(); }
};

TEST_F(PlayLayerRulesTest, TheBoardsModelAnswersForTheHeadOfThePathItDrew)
{
    // 1 (0,0), 2 (1,1), 3 (1,0), 1 (0,1), 2 (2,1), 3 (2,0).
    defineLevel(9304, 11, 11100, 11111, 11110, 11101, 11121, 11120);
    // Type 11 numbers its slots 1, 2, 3 over and over, so the fourth slot (0,1) is again a 1.
    makeBoard(9304);
    ASSERT_TRUE(touchBegin(0, 0));
    drag(1, 1); // the diagonal (0,0)-(1,1)
    drag(1, 0);
    ASSERT_EQ(path(), (Cells{{0, 0}, {1, 1}, {1, 0}}));
    // Both are references into the running board, so the questions below are answered for the path
    // just drawn, whose head is the 3 at (1,0).
    const LevelBoard& model = *board->getModel();
    const LevelPath& drawn = *board->getPath();
    const auto at = [&](int x, int y) { return model.getTileAt(x, y); };
    // The step between (1,0) and (0,1) would cross the drawn diagonal from (0,0) to (1,1). It is
    // asked both ways, since a crossing does not depend on direction.
    EXPECT_FALSE(drawn.isPossibleCross(at(1, 0), at(0, 1)));
    EXPECT_FALSE(drawn.isPossibleCross(at(0, 1), at(1, 0)));
    // The other diagonal of this square runs from (1,1) to (2,0). With one of its ends off the
    // path it can't have been drawn, so nothing is crossed.
    EXPECT_TRUE(drawn.isPossibleCross(at(1, 0), at(2, 1))) << "(2,0) is not on the path";
    EXPECT_TRUE(drawn.isPossibleCross(at(1, 0), at(0, 0))) << "not a diagonal";
    // 1 is the right number after 3 and the cell is next to the head, so the crossing alone
    // refuses this join.
    EXPECT_FALSE(drawn.canJoin(at(0, 1))) << "the 1 that follows lies across the diagonal already drawn";
    EXPECT_FALSE(drawn.canJoin(at(2, 1))) << "2 does not follow 3";
    EXPECT_FALSE(drawn.canJoin(at(2, 0))) << "3 does not follow 3";
}

TEST_F(PlayLayerRulesTest, ATouchBesideEveryTileDoesNothing)
{
    makeBoard(2); // (0,1) (1,1) (0,0) (1,0) (2,1) (2,0)
    EXPECT_FALSE(touchBegin(engine::Vec2(2, 2))) << "no tile at all";
    EXPECT_EQ(path(), (Cells{{0, 1}}));
}

TEST_F(PlayLayerRulesTest, BlackTilesShowTheNumberThePathHadReached)
{
    makeBoard(1); // 1 (0,1), 2 (1,1), 3 (1,0), 4 (0,0)
    EXPECT_EQ(tileAt(0, 1)->getRangeNumber(), 1) << "the placed start";

    // 1 (0,0), 2 (1,0), 3 (2,0), hidden (3,0), 5 (3,1).
    defineLevel(9311, 1, 21100, 22110, 23120, 41130, 25131);
    makeBoard(9311);
    ASSERT_TRUE(touchBegin(0, 0));
    for (auto [x, y] : Cells{{1, 0}, {2, 0}, {3, 0}})
        drag(x, y);
    // The hidden tile brings no number of its own. It takes the one due after the 3 before it, 3 +
    // 1 = 4, and the 5 that follows fits.
    EXPECT_EQ(board->getCurrentNumber(), 4);
    EXPECT_EQ(tileAt(3, 0)->getRangeNumber(), 4) << "the hidden tile stands for 4";

    makeBoard(25);
    PatternData* row = catalogue()->getData(25);
    ASSERT_TRUE(touchBegin(3, 0));
    // Thirteen joins after the start give the 14 entries checked below, with the 3 at (0,0) as the
    // head.
    for (int i = 1; i <= 13; ++i)
        drag(row->getSlotX(i), row->getSlotY(i)); // up to 3 at (0,0)
    ASSERT_EQ(path().size(), 14u);
    EXPECT_EQ(tileAt(3, 4)->getRangeNumber(), 2) << "joined after the hidden 2";
    EXPECT_EQ(tileAt(3, 4)->getInnerNode()->getColor(), TileNode::kPink) << "filled in the colour of 2";
    // Going back to this tile must also bring back the number reached there. Its stored 2 replaces
    // the 3, so that the path can go on to 3 again.
    EXPECT_FALSE(touchBegin(3, 4));
    EXPECT_EQ(board->getCurrentNumber(), 2);
    EXPECT_EQ(tileAt(0, 0)->getRangeNumber(), 0) << "cut off the path";
    EXPECT_EQ(tileAt(0, 2)->getCurCollapseCount(), 0) << "the obstacle was never entered";
}

TEST_F(PlayLayerRulesTest, VaravaveTilesCountTheirVisitsAndTheLastJoinReportsTheWholeBoard)
{
    defineLevel(9321, 2, 11201, 11211, 11110, 11100, 11201, 11211);
    makeBoard(9321);
    EXPECT_EQ(tileAt(0, 1)->getCollapseCount(), 2);
    EXPECT_EQ(tileAt(1, 1)->getCollapseCount(), 2);
    EXPECT_EQ(tileAt(1, 0)->getCollapseCount(), 1);
    ASSERT_TRUE(touchBegin(0, 1));
    // Five entries: (0,1) has both its visits but (1,1) only one of two. Every tile has been
    // touched, and still the board is not solved.
    for (auto [x, y] : Cells{{1, 1}, {1, 0}, {0, 0}, {0, 1}})
        drag(x, y);
    EXPECT_FALSE(solved());
    EXPECT_EQ(tileAt(0, 1)->getCurCollapseCount(), 2);
    drag(1, 1);
    EXPECT_TRUE(solved());
    // The path counts visits and not tiles: four tiles, two of them entered twice, make six
    // entries, which is also the number of slots.
    EXPECT_EQ(board->getConnectList().size(), 6);
    EXPECT_EQ(lastProgress(), "100.0") << "the last join reports the whole board";
}

TEST_F(PlayLayerRulesTest, VaravaveCuttingBackTakesTheLinesAndVisitsAfterTheLatestVisit)
{
    // A (0,1) twice, B (1,1), C (1,2), D (0,2), E (0,0), F (1,0).
    defineLevel(9323, 2, 11201, 11111, 11112, 11102, 11201, 11100, 11110);
    makeBoard(9323);
    ASSERT_TRUE(touchBegin(0, 1));
    // Stops before F, so the board stays unsolved and can still be cut.
    for (auto [x, y] : Cells{{1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}})
        drag(x, y);
    touchEnd();
    ASSERT_EQ(path().size(), 6u);
    // A is at indices 0 and 4, and the cut goes to the later one. Only E leaves the path.
    EXPECT_FALSE(touchBegin(0, 1));
    EXPECT_EQ(path(), (Cells{{0, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}));
    // Five entries need four lines. The last one closes the loop from D back to A, and it must
    // survive though it ends at the tile that was touched.
    ASSERT_EQ(board->getLineList().size(), 4);
    EXPECT_EQ(board->getLineList().at(3)->getEndTile(), tileAt(0, 1));
    EXPECT_EQ(tileAt(0, 1)->getCurCollapseCount(), 2);
    EXPECT_EQ(tileAt(0, 0)->getCurCollapseCount(), 0);
}

} // namespace
