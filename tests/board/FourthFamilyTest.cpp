// A family the game does not ship, defined and registered here alone: every tile once, by king
// moves, from a start the player picks. The real board, the rules model and the solver play it
// by its record, with nothing else told about it.
#include "tests/board/PlayStage.h"

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/LevelSolver.h"
#include "levels/PuzzleFamilies.h"
#include "levels/PuzzleFamily.h"

#include <gtest/gtest.h>

#include <vector>

using boardstage::PlayStage;
using Cells = std::vector<std::pair<int, int>>;

namespace {

class KingFamily : public PuzzleFamily {
  public:
    static constexpr int kPatternType = 91;

    const char* getName() const override { return "King"; }
    bool hasPatternType(int patternType) const override { return patternType == kPatternType; }
    bool canBegin(const LevelBoard& board, int tile) const override { return !board.isObstacle(tile); }
    bool canJoin(const LevelPath& path, int head, int tile) const override
    {
        return path.passesCommonRefusals(head, tile) && path.isAnyNeighbour(head, tile);
    }
    bool isStartPicked(bool startShown) const override { return !startShown; }
    Steps getSteps() const override { return Steps::Any; }
    bool isReversible(const LevelBoard& board) const override { return !board.getShowBegin(); }
};

class FourthFamilyTest : public PlayStage {
  protected:
    void SetUp() override
    {
        PuzzleFamilies::add(king_);
        PlayStage::SetUp();
    }
    void TearDown() override
    {
        PlayStage::TearDown();
        PuzzleFamilies::remove(king_);
    }
    bool solved() const { return !tracedTexts("sound res/sounds/linked.wav").empty(); }

    KingFamily king_;
};

engine::RefPtr<PatternData> record(std::initializer_list<int> codes)
{
    auto pattern = engine::makeRef<PatternData>();
    pattern->setPatternType(KingFamily::kPatternType);
    int i = 0;
    for (int code : codes)
        pattern->setSlotData(i++, code);
    return pattern;
}

TEST_F(FourthFamilyTest, TheSolverCountsTheKingsToursByTheRecordsRules)
{
    struct Case {
        const char* board;
        std::initializer_list<int> codes;
        int64_t solutions;
    };
    const Case cases[] = {
        // Every two of the four cells touch: 4! orders, each found from both ends.
        {"2x2", {11100, 11110, 11101, 11111}, 12},
        // Three cells that all touch, two of them only by the diagonal: 3! orders, halved.
        {"2x2 less a corner", {11100, 11111, 11110}, 3},
        // (3,0) touches nothing, not even by a king's move.
        {"a lone tile", {11100, 11110, 11130}, 0},
        // An obstacle is never entered, so the tiles around it must do without it.
        {"3x1 with an obstacle in the middle", {11100, 15110, 11120}, 0},
    };
    for (const Case& c : cases) {
        auto pattern = record(c.codes);
        const LevelBoard board(*pattern);
        ASSERT_EQ(&board.getFamily(), &king_) << c.board;
        for (auto pruning : {LevelSolver::Pruning::Deductions, LevelSolver::Pruning::Connectivity,
                             LevelSolver::Pruning::None}) {
            LevelSolver solver(board);
            solver.setPruning(pruning);
            const LevelSolver::Result result = solver.solve();
            EXPECT_EQ(result.solutions, c.solutions) << c.board << " pruning " << static_cast<int>(pruning);
            EXPECT_TRUE(result.complete) << c.board;
        }
    }
}

TEST_F(FourthFamilyTest, TheRealBoardPlaysAKingsTourToItsSolve)
{
    defineLevel(9401, KingFamily::kPatternType, 11100, 11110, 11101, 11111);
    makeBoard(9401);
    ASSERT_EQ(&board->getModel()->getFamily(), &king_);
    EXPECT_TRUE(path().empty()) << "the player picks the start";

    ASSERT_TRUE(touchBegin(0, 0));
    dragStraight(1, 1); // a diagonal, which no shipped edge-step family allows
    dragStraight(1, 0);
    EXPECT_EQ(path(), (Cells{{0, 0}, {1, 1}, {1, 0}}));
    dragStraight(0, 0); // visited already: refused
    EXPECT_EQ(path(), (Cells{{0, 0}, {1, 1}, {1, 0}}));
    EXPECT_FALSE(solved());
    dragStraight(0, 1);
    EXPECT_TRUE(board->isSolved());
    EXPECT_TRUE(solved());
    EXPECT_EQ(lastProgress(), "100.0");
}

TEST_F(FourthFamilyTest, ALiftedLoneStartIsDroppedAndATouchOnThePathCutsItBack)
{
    defineLevel(9402, KingFamily::kPatternType, 11100, 11110, 11120, 11101, 11111, 11121);
    makeBoard(9402);
    ASSERT_TRUE(touchBegin(1, 1));
    touchEnd();
    EXPECT_TRUE(path().empty()) << "a lone tile the player began is dropped";

    ASSERT_TRUE(touchBegin(1, 1));
    dragStraight(0, 0);
    dragStraight(1, 0);
    dragStraight(2, 1);
    touchEnd();
    EXPECT_EQ(path(), (Cells{{1, 1}, {0, 0}, {1, 0}, {2, 1}}));
    EXPECT_FALSE(touchBegin(0, 0)) << "a touch on the path cuts it back and goes no further";
    EXPECT_EQ(path(), (Cells{{1, 1}, {0, 0}}));
}

} // namespace
