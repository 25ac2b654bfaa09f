// The exact solver on the rules model: small boards whose solutions are known, the placed start, the
// limits, and the deductions against the plain search on random boards and the catalogue. The rules
// themselves are played in RuleScenariosTest.cpp.
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/LevelSolver.h"
#include "levels/PatternManager.h"
#include "tests/support/ModelPlayer.h"
#include "tests/support/RandomBoards.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::recordOf;

// A record and the board and path made of it, as the board screen starts a level.
struct Level {
    Level(int type, const std::vector<int>& codes, bool showBegin = false)
        : record(recordOf(type, codes, showBegin)), board(*record), path(board)
    {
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
    int solvable = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const testsupport::RandomBoard b = testsupport::randomBoard(random, trial % 3);
        if (b.codes.empty()) continue;
        Level level(b.type, b.codes);
        const LevelSolver::Result with = level.solve(true);
        const LevelSolver::Result without = level.solve(false);
        ASSERT_EQ(with.paths, without.paths) << "trial " << trial << " type " << b.type;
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
