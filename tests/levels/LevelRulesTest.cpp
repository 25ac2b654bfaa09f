// The touch rules as a model of the board, and the exact solver: small boards whose solutions are known,
// each rule's refusal, and the solver with its deductions against the plain search on random boards.
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/LevelSolver.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

engine::RefPtr<PatternData> recordOf(int type, const std::vector<int>& codes, bool showBegin = false)
{
    auto record = engine::makeRef<PatternData>();
    record->setPatternType(type);
    record->setShowBegin(showBegin);
    for (size_t i = 0; i < codes.size(); ++i)
        record->setSlotData(static_cast<int>(i), codes[i]);
    return record;
}

// A record and the board and path made of it, as the board screen starts a level.
struct Level {
    Level(int type, const std::vector<int>& codes, bool showBegin = false)
        : record(recordOf(type, codes, showBegin)), board(*record), path(board)
    {
    }
    int at(int x, int y) const { return board.getTileAt(x, y); }
    // Drags over the cells in order; false at the first the rules refuse.
    bool drag(const std::vector<std::pair<int, int>>& cells)
    {
        for (const auto& [x, y] : cells) {
            if (!path.canJoin(at(x, y))) return false;
            path.join(at(x, y));
        }
        return true;
    }
    LevelSolver::Result solve(bool deductions = true) const
    {
        LevelSolver solver(board);
        solver.setDeductions(deductions);
        return solver.solve();
    }
    engine::RefPtr<PatternData> record;
    LevelBoard board;
    LevelPath path;
};

TEST(BlackRules, FirstLevelStartsOnOneAndTakesTheNumbersInOrder)
{
    Level level(1, {21101, 22111, 23110, 24100});
    ASSERT_EQ(level.path.getLength(), 1);
    EXPECT_EQ(level.path.getHead(), level.at(0, 1));
    EXPECT_FALSE(level.path.canJoin(level.at(0, 0))) << "4 is not the next number";
    EXPECT_TRUE(level.drag({{1, 1}, {1, 0}}));
    EXPECT_FALSE(level.path.isClear());
    EXPECT_TRUE(level.drag({{0, 0}}));
    EXPECT_TRUE(level.path.isClear());
    EXPECT_EQ(level.solve().solutions, 1);
}

TEST(BlackRules, HiddenTileRaisesTheNumberSoOnlyTheNumberAfterItFits)
{
    // 1 at (0,0), 3 at (2,1), a hidden tile at (1,1), 4 at (0,1): after two plain steps 3 is not next.
    Level level(1, {21100, 11110, 11120, 23121, 41111, 24101});
    EXPECT_TRUE(level.drag({{1, 0}, {2, 0}}));
    EXPECT_EQ(level.path.getCurrentNumber(), 1);
    EXPECT_FALSE(level.path.canJoin(level.at(2, 1))) << "3 cannot follow 1";
    // With the hidden tile at (2,0) it stands for 2, and 3 follows it.
    Level second(1, {21100, 11110, 41120, 23121, 11111, 24101});
    EXPECT_TRUE(second.drag({{1, 0}, {2, 0}}));
    EXPECT_EQ(second.path.getCurrentNumber(), 2);
    EXPECT_TRUE(second.drag({{2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(second.path.getCurrentNumber(), 4);
    EXPECT_TRUE(second.path.isClear());
    // Taking steps back restores the number reached before them.
    second.path.removeHead();
    second.path.removeHead();
    second.path.removeHead();
    EXPECT_EQ(second.path.getCurrentNumber(), 2);
}

TEST(BlackRules, ArrowIsLeftOnlyInItsDirection)
{
    // 3 x 3: 1 at (0,2), an arrow right at (1,1) in the middle.
    Level level(1, {21102, 11112, 11122, 11121, 52111, 11101, 11100, 11110, 11120});
    ASSERT_TRUE(level.drag({{0, 1}, {1, 1}}));
    EXPECT_FALSE(level.path.canJoin(level.at(1, 2)));
    EXPECT_FALSE(level.path.canJoin(level.at(1, 0)));
    EXPECT_TRUE(level.path.canJoin(level.at(2, 1)));
    // From a plain tile every free edge neighbour can be joined.
    Level plain(1, {21102, 11112, 11122, 11121, 11111, 11101, 11100, 11110, 11120});
    ASSERT_TRUE(plain.drag({{0, 1}, {1, 1}}));
    EXPECT_TRUE(plain.path.canJoin(plain.at(1, 2)));
    EXPECT_TRUE(plain.path.canJoin(plain.at(1, 0)));
    EXPECT_TRUE(plain.path.canJoin(plain.at(2, 1)));
    EXPECT_FALSE(plain.path.canJoin(plain.at(0, 0))) << "diagonal";
}

TEST(BlackRules, ObstacleIsNeverEnteredAndNeedsNoVisit)
{
    Level level(1, {21100, 11110, 11111, 22101, 15120});
    EXPECT_TRUE(level.board.isObstacle(level.at(2, 0)));
    ASSERT_TRUE(level.drag({{1, 0}}));
    EXPECT_FALSE(level.path.canJoin(level.at(2, 0)));
    ASSERT_TRUE(level.drag({{1, 1}, {0, 1}}));
    EXPECT_TRUE(level.path.isClear());
}

struct CountCase {
    const char* what;
    int type;
    std::vector<int> codes;
    int64_t solutions;
};

TEST(Solver, CountsOfSmallBoards)
{
    const CountCase cases[] = {
        // Black, 2 x 2 with only the 1 shown: both ways round, but the last-created tile (0,1) ends
        // the path when it is joined, so going up first is a dead end.
        {"black last-created stop", 1, {21100, 11110, 11111, 11101}, 1},
        // The same board with an obstacle created after it: the stop no longer applies.
        {"black obstacle last", 1, {21100, 11110, 11111, 11101, 15002}, 2},
        {"black numbers", 1, {21101, 22111, 23110, 24100}, 1},
        // 3 x 1 row starting in the middle: no path covers both ends.
        {"black no way", 1, {11100, 21110, 11120}, 0},
        // Numberlink, 1 (0,0), 2 (1,0), 3 (1,1), 1 (0,1).
        {"numberlink square", 11, {11100, 11110, 11111, 11101}, 1},
        // 1 (0,0), 2 (1,1), 3 (1,0), 1 (0,1): the last step would cross the first diagonal.
        {"numberlink crossing", 11, {11100, 11111, 11110, 11101}, 0},
        // 1 (0,0), 2 (1,0), 3 (2,0), 1 (2,1), 2 (1,1), 3 (0,1).
        {"numberlink 3 x 2", 11, {11100, 11110, 11120, 11121, 11111, 11101}, 1},
        // Cycle 1 to 4 on a 2 x 2: 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1).
        {"numberlink four", 12, {11100, 11110, 11111, 11101}, 1},
        // Varavave 2 x 2, one visit each: the four ways round the square, each also drawn backwards.
        {"varavave square", 2, {11100, 11110, 11111, 11101}, 4},
        // Middle of a row of three needs two visits: it can only be reached again by stepping back.
        {"varavave straight back", 2, {11100, 11210, 11120, 11210}, 0},
        // Page 8 of the help: the upper two tiles twice.
        {"varavave help page 8", 2, {11201, 11211, 11110, 11100, 11201, 11211}, 1},
        {"tower takes no touch", 33, {11100, 11110}, 0},
    };
    for (const CountCase& c : cases) {
        Level level(c.type, c.codes);
        const LevelSolver::Result with = level.solve(true);
        const LevelSolver::Result without = level.solve(false);
        EXPECT_EQ(with.solutions, c.solutions) << c.what;
        EXPECT_EQ(without.solutions, c.solutions) << c.what;
        EXPECT_TRUE(with.complete) << c.what;
    }
}

TEST(Solver, LastCreatedTileStopsTheDrag)
{
    Level level(1, {21100, 11110, 11111, 11101});
    ASSERT_TRUE(level.drag({{0, 1}}));
    EXPECT_FALSE(level.path.isClear());
    EXPECT_FALSE(level.path.canJoin(level.at(1, 1))) << "the path has reached its end tile";
    level.path.removeHead();
    EXPECT_TRUE(level.drag({{1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(level.path.isClear());
}

TEST(NumberlinkRules, NumberCycleAndDiagonals)
{
    // Type 11: 1 (0,0), 2 (1,0), 3 (1,1), 1 (2,1), 2 (2,0), 3 (0,1).
    Level level(11, {11100, 11110, 11111, 11121, 11120, 11101});
    ASSERT_EQ(level.path.getLength(), 1);
    EXPECT_TRUE(level.drag({{1, 0}, {1, 1}}));
    EXPECT_FALSE(level.path.canJoin(level.at(2, 0))) << "a 2 cannot follow a 3";
    EXPECT_TRUE(level.path.canJoin(level.at(2, 1))) << "a 1 follows a 3";
    // Type 12: a 3 needs a 4 and a 4 needs a 1.
    EXPECT_EQ(LevelBoard::getNextNumber(12, 3), 4);
    EXPECT_EQ(LevelBoard::getNextNumber(12, 4), 1);
    EXPECT_EQ(LevelBoard::getNextNumber(11, 3), 1);
    EXPECT_EQ(LevelBoard::getNextNumber(1, 7), 8);
    EXPECT_EQ(LevelBoard::getNextNumber(2, 0), 0);

    // 1 (0,0), 2 (1,1), 3 (1,0), 1 (0,1), 2 (2,0), 3 (2,1): once (0,0) and (1,1) are consecutive the
    // steps between (1,0) and (0,1) would cross them.
    Level cross(11, {11100, 11111, 11110, 11101, 11120, 11121});
    ASSERT_TRUE(cross.drag({{1, 1}, {1, 0}}));
    EXPECT_FALSE(cross.path.isPossibleCross(cross.at(1, 0), cross.at(0, 1)));
    EXPECT_FALSE(cross.path.isPossibleCross(cross.at(0, 1), cross.at(1, 0)));
    EXPECT_FALSE(cross.path.canJoin(cross.at(0, 1)));
    // (1,0) to (2,1): (2,0) is on the path but (1,1) and (2,0) are not consecutive.
    EXPECT_TRUE(cross.path.isPossibleCross(cross.at(1, 0), cross.at(2, 1)));
    // Steps along an edge never cross.
    EXPECT_TRUE(cross.path.isPossibleCross(cross.at(1, 0), cross.at(2, 0)));
}

TEST(NumberlinkRules, DiagonalsThatAreNotConsecutiveDoNotBlock)
{
    // The path (0,1), (1,2), (2,1), (1,0), (0,0): (0,1) and (1,0) are on it but not one after the other.
    Level level(11, {11101, 11112, 11121, 11110, 11100, 11111});
    ASSERT_TRUE(level.drag({{1, 2}, {2, 1}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(level.path.isPossibleCross(level.at(0, 0), level.at(1, 1)));
    EXPECT_TRUE(level.path.canJoin(level.at(1, 1)));
}

TEST(VaravaveRules, FreeStartNoStraightBackAndVisits)
{
    Level level(2, {11201, 11211, 11110, 11100, 11201, 11211});
    EXPECT_EQ(level.path.getLength(), 0);
    for (int t = 0; t < level.board.getTileCount(); ++t)
        EXPECT_TRUE(level.path.canBegin(t));
    level.path.join(level.at(0, 0));
    ASSERT_TRUE(level.drag({{1, 0}}));
    EXPECT_FALSE(level.path.canJoin(level.at(0, 0))) << "straight back";
    EXPECT_TRUE(level.path.canJoin(level.at(1, 1)));
    EXPECT_FALSE(level.path.canJoin(level.at(0, 1))) << "diagonal";
    ASSERT_TRUE(level.drag({{1, 1}, {0, 1}}));
    EXPECT_FALSE(level.path.canJoin(level.at(0, 0))) << "its one visit is made";
    EXPECT_FALSE(level.path.isClear());

    // (0,1) and (1,1) need two visits: the listed path solves at the sixth step.
    Level twice(2, {11201, 11211, 11110, 11100, 11201, 11211});
    twice.path.join(twice.at(0, 1));
    EXPECT_TRUE(twice.drag({{1, 1}, {1, 0}, {0, 0}, {0, 1}}));
    EXPECT_FALSE(twice.path.isClear());
    EXPECT_TRUE(twice.drag({{1, 1}}));
    EXPECT_TRUE(twice.path.isClear());
    EXPECT_EQ(twice.path.getLength(), twice.board.getSlotCount());
}

TEST(VaravaveRules, ShownBeginFixesTheStartSoTheReverseIsAnotherSolution)
{
    Level free(2, {11100, 11110, 11120});
    EXPECT_EQ(free.solve().solutions, 1);
    EXPECT_EQ(free.solve().paths, 2);
    Level placed(2, {11100, 11110, 11120}, true);
    EXPECT_EQ(placed.path.getLength(), 1);
    EXPECT_EQ(placed.solve().solutions, 1) << "only from (0,0)";
    EXPECT_EQ(placed.solve().paths, 1);
}

TEST(Solver, DifficultyIsZeroWhenEveryStepIsForced)
{
    // A snake through 3 x 2 with every number shown leaves no choice.
    Level forced(1, {21100, 22110, 23120, 24121, 25111, 26101});
    const LevelSolver::Result r = forced.solve();
    EXPECT_EQ(r.solutions, 1);
    EXPECT_EQ(r.deadEnds, 0);
    EXPECT_EQ(r.branchPoints, 0);
    // Without numbers in the middle the solver meets a choice whose wrong side it sees only later.
    Level open(1, {21100, 11110, 11120, 11130, 11131, 11121, 11111, 11101, 11102, 11112, 11122, 11132, 22133,
                   11123, 11113, 11103});
    const LevelSolver::Result o = open.solve();
    const LevelSolver::Result plain = open.solve(false);
    EXPECT_EQ(o.solutions, plain.solutions);
    EXPECT_LT(o.nodes, plain.nodes) << "the deductions prune";
}

TEST(Solver, LimitsStopTheSearchAndSayItIsIncomplete)
{
    Level level(2, {11100, 11110, 11120, 11101, 11111, 11121, 11102, 11112, 11122});
    LevelSolver solver(level.board);
    solver.setSolutionLimit(2);
    solver.setKeptSolutions(3);
    const LevelSolver::Result r = solver.solve();
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.solutions, 2);
    ASSERT_EQ(solver.getSolutions().size(), 3u);
    for (const auto& s : solver.getSolutions())
        EXPECT_EQ(static_cast<int>(s.size()), 9);
    LevelSolver all(level.board);
    EXPECT_EQ(all.solve().solutions, 20) << "Hamiltonian paths of the 3 x 3 grid, each way round once";
}

// Random small boards of every family with every kind of tile: the deductions may prune, never change
// the count.
TEST(Solver, DeductionsNeverChangeTheCount)
{
    std::mt19937 random(4242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int solvable = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const int family = trial % 3;
        const int w = pick(2, 4);
        const int h = pick(2, 3);
        std::vector<int> cells;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pick(0, 5) > 0) cells.push_back(x * 10 + y);
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<int> codes;
        int type = 0;
        if (family == 0) {
            type = 1;
            int number = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                int slot = 11;
                const int roll = pick(0, 9);
                if (i == 0)
                    slot = 21 + number++;
                else if (roll < 2)
                    slot = 21 + number++;
                else if (roll < 3)
                    slot = 41, ++number;
                else if (roll < 5)
                    slot = 51 + pick(0, 3);
                else if (roll < 6)
                    slot = 15;
                codes.push_back(slot * 1000 + 100 + cells[i]);
            }
        } else if (family == 1) {
            type = pick(0, 1) ? 11 : 12;
            for (int c : cells)
                codes.push_back(11100 + c);
        } else {
            type = 2;
            for (int c : cells) {
                const int visits = pick(1, 3);
                for (int v = 0; v < visits; ++v)
                    codes.push_back(11000 + visits * 100 + c);
            }
            std::shuffle(codes.begin(), codes.end(), random);
        }
        if (codes.empty()) continue;
        Level level(type, codes);
        const LevelSolver::Result with = level.solve(true);
        const LevelSolver::Result without = level.solve(false);
        ASSERT_EQ(with.paths, without.paths) << "trial " << trial << " type " << type;
        // The second measure's search prunes on connectivity alone: the same count, never more states.
        LevelSolver connected(level.board);
        connected.setPruning(LevelSolver::Pruning::Connectivity);
        const LevelSolver::Result byConnectivity = connected.solve();
        ASSERT_EQ(byConnectivity.paths, without.paths) << "trial " << trial << " type " << type;
        EXPECT_LE(byConnectivity.nodes, without.nodes) << "trial " << trial;
        if (with.paths > 0) ++solvable;
    }
    EXPECT_GT(solvable, 60) << "the trials should reach boards that have solutions";
}

TEST(Solver, DeductionsAgreeWithThePlainSearchOnTheCatalogue)
{
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    int compared = 0;
    for (int level = 1; level <= catalogue.getCount(); ++level) {
        LevelBoard board(*catalogue.getData(level));
        LevelSolver plain(board);
        plain.setDeductions(false);
        plain.setNodeLimit(50000); // the large open Black boards are left to the random boards above
        const LevelSolver::Result reference = plain.solve();
        if (!reference.complete) continue;
        ++compared;
        EXPECT_EQ(LevelSolver(board).solve().paths, reference.paths) << level;
    }
    EXPECT_GT(compared, 150) << compared;
}

} // namespace
