// The three families' touch rules as one table of scenarios played on the level model, the one
// place the rules live: each scenario is a small board and a script of touches, drags and lifts
// with what the rules must answer at each step.
#include "tests/support/ModelPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ModelPlayer;
using testsupport::recordOf;

// One row of the table. The steps of a script share one path, so each step starts from what the
// steps before it left; inserting or moving one changes what the later ones must answer.
struct Scenario {
    const char* what;
    // Picks the rules: 1 is Black, 2 is Varavave, 11, 12, 21 and 32 are Numberlink variants, and
    // 33 takes no touch.
    int type;
    // The order matters as well as the cells. In Numberlink the first code is the placed start and
    // each later tile gets its number from its place in the list; in Black the last tile listed
    // ends the path; in Varavave a cell listed twice must be visited twice.
    std::vector<int> codes;
    // Steps separated by ';': "begin X,Y" and "tap X,Y" touch a cell, the touch claimed or not;
    // "join X,Y" and "refuse X,Y" drag onto it, and it joins or not; "can X,Y" and "cannot X,Y"
    // ask whether it could join, "starts X,Y" whether a path could begin there, without moving; "lift";
    // "number N" (the Black number reached), "length N", "solved", "open" (not solved) and "path X,Y X,Y ..."
    // check the path.
    const char* script;
    // Matters for Varavave, where the path is otherwise empty until a touch begins it. When true,
    // the first tile is placed from the start and survives a lift that would drop a lone tile.
    bool showBegin = false;
};

// In Black the slot types 21 to 25 carry the numbers 1 to 5, 41 takes whatever number comes next,
// 11 has none, 52 lets the path out only to the next higher column and 15 is an obstacle. So after
// 1, 2, 3 a 41 counts as 4: 25131 can follow it and 24131 cannot. In the level 25 scenario the
// hidden tile at 4,4 becomes 2, which lets the 3 at 0,0 join as the 14th tile; tapping 3,4, the
// 7th tile, cuts the length back to 7 and the number to 2.
const Scenario kScenarios[] = {
    // ---- Black ----
    {"black: the numbers in order from the placed 1",
     1,
     {21101, 22111, 23110, 24100},
     "path 0,1; begin 0,1; refuse 0,0; join 1,1; join 1,0; number 3; open; join 0,0; solved"},
    {"black: a hidden tile raises the number, so 3 cannot follow 1 after two plain steps",
     1,
     {21100, 11110, 11120, 23121, 41111, 24101},
     "begin 0,0; join 1,0; join 2,0; number 1; cannot 2,1"},
    {"black: a hidden tile stands for the next number, cutting back restores it",
     1,
     {21100, 11110, 41120, 23121, 11111, 24101},
     "begin 0,0; join 1,0; join 2,0; number 2; join 2,1; join 1,1; join 0,1; number 4; solved; "
     "tap 2,0; number 2; length 3"},
    {"black: after a hidden tile for 4 a 5 follows",
     1,
     {21100, 22110, 23120, 41130, 25131},
     "begin 0,0; join 1,0; join 2,0; join 3,0; number 4; join 3,1; solved"},
    {"black: after a hidden tile for 4 a 4 does not",
     1,
     {21100, 22110, 23120, 41130, 24131},
     "begin 0,0; join 1,0; join 2,0; join 3,0; refuse 3,1; open"},
    {"black: an arrow is left only in its direction",
     1,
     {21102, 11112, 11122, 11121, 52111, 11101, 11100, 11110, 11120},
     "begin 0,2; join 0,1; join 1,1; cannot 1,2; cannot 1,0; cannot 0,1; join 2,1"},
    {"black: from a plain tile every free edge neighbour, no diagonal",
     1,
     {21102, 11112, 11122, 11121, 11111, 11101, 11100, 11110, 11120},
     "begin 0,2; join 0,1; join 1,1; can 1,2; can 1,0; can 2,1; cannot 0,0; cannot 2,2"},
    {"black: into an arrow from any side, out only its way",
     1,
     {21121, 52122, 11132, 11112, 11123},
     "begin 2,1; join 2,2; refuse 1,2; refuse 2,3; join 3,2; path 2,1 2,2 3,2"},
    {"black: an obstacle is never entered and needs no visit",
     1,
     {21100, 11110, 11111, 22101, 15120},
     "tap 2,0; begin 0,0; join 1,0; refuse 2,0; join 1,1; join 0,1; solved"},
    {"black: the path stops at the last tile created; a cut back frees it",
     1,
     {21100, 11110, 11111, 22101},
     "begin 0,0; join 0,1; refuse 1,1; open; lift; tap 0,0; number 1; path 0,0; "
     "begin 0,0; join 1,0; join 1,1; join 0,1; solved"},
    {"black: no start of its own; a touch off the path does nothing",
     1,
     {11100, 21110, 11120},
     "path 1,0; tap 0,0; tap 2,0; path 1,0"},
    {"black: cutting back on a large board restores the number reached (level 25)",
     1,
     {21130, 11140, 11141, 11142, 11143, 41144, 11134, 11133, 11132, 11131, 11121, 11120, 11110,
      23100, 11101, 11111, 11112, 11113, 11103, 41104, 11114, 11124, 11123, 25122, 15002},
     "tap 0,2; begin 3,0; join 4,0; join 4,1; join 4,2; join 4,3; join 4,4; join 3,4; join 3,3; "
     "join 3,2; join 3,1; join 2,1; join 2,0; join 1,0; join 0,0; length 14; number 3; join 0,1; "
     "refuse 0,2; length 15; lift; tap 3,4; number 2; length 7"},

    // ---- Numberlink ----
    {"numberlink: from the placed start through its numbers",
     11,
     {11100, 11110, 11111, 11101},
     "path 0,0; begin 0,0; join 1,0; join 1,1; open; join 0,1; solved"},
    {"numberlink: the cycle 1, 2, 3: a 2 cannot follow a 3, a 1 can",
     11,
     {11100, 11110, 11111, 11121, 11101},
     "begin 0,0; join 1,0; join 1,1; refuse 0,1; join 2,1"},
    {"numberlink: the cycle 1 to 4: a 3 needs a 4 and a 4 a 1",
     12,
     {11100, 11110, 11111, 11101, 11102, 11121},
     "begin 0,0; join 1,0; join 1,1; refuse 2,1; join 0,1; join 0,2; path 0,0 1,0 1,1 0,1 0,2"},
    {"numberlink: no diagonal across one already drawn",
     11,
     {11100, 11111, 11110, 11101, 11121, 11120},
     "begin 0,0; join 1,1; join 1,0; refuse 0,1; length 3"},
    {"numberlink: a diagonal between tiles that are not consecutive is free",
     11,
     {11110, 11121, 11112, 11101, 11100, 11111},
     "begin 1,0; join 2,1; join 1,2; join 0,1; join 0,0; join 1,1; solved"},
    {"numberlink: touches continue only from the head (level 2)",
     11,
     {11101, 11111, 11100, 11110, 11121, 11120},
     "tap 2,0; path 0,1; begin 0,1; join 1,1; refuse 0,1; path 0,1 1,1; lift; tap 0,1; path 0,1"},
    {"numberlink: the one-link variant keeps the rules",
     21,
     {11100, 11110, 11111, 11101},
     "begin 0,0; join 1,0; join 1,1; join 0,1; solved"},
    {"numberlink: the hidden variant of the cycle 1 to 4 keeps the rules",
     32,
     {11100, 11110, 11111, 11101, 11102},
     "begin 0,0; join 1,0; join 1,1; refuse 0,2; join 0,1; join 0,2; solved"},

    // ---- Varavave ----
    {"varavave: a free start, then no straight back, no diagonal, no visit beyond the count",
     2,
     {11201, 11211, 11110, 11100, 11201, 11211},
     "length 0; starts 0,1; starts 1,1; starts 1,0; starts 0,0; begin 0,0; join 1,0; refuse 0,0; cannot 0,1; "
     "join 1,1; join 0,1; cannot 0,0; open"},
    {"varavave: solved when every tile has all its visits",
     2,
     {11201, 11211, 11110, 11100, 11201, 11211},
     "begin 0,1; join 1,1; join 1,0; join 0,0; join 0,1; open; join 1,1; solved; length 6"},
    {"varavave: back to a tile by another way",
     2,
     {11200, 11110, 11111, 11101, 11200},
     "begin 0,0; join 1,0; refuse 0,0; refuse 0,1; join 1,1; join 0,1; join 0,0; solved"},
    {"varavave: cutting back stops at the latest visit",
     2,
     {11201, 11111, 11112, 11102, 11201, 11100, 11110},
     "begin 0,1; join 1,1; join 1,2; join 0,2; join 0,1; join 0,0; lift; length 6; tap 0,1; "
     "path 0,1 1,1 1,2 0,2 0,1"},
    {"varavave: a lone tile is dropped when the finger lifts",
     2,
     {11100, 11110},
     "begin 0,0; lift; length 0"},
    {"varavave: a placed start stays",
     2,
     {11100, 11110, 11120},
     "path 0,0; tap 1,0; begin 0,0; lift; path 0,0",
     true},
    {"tower: takes no touch", 33, {11100, 11110}, "tap 0,0; tap 1,0; length 0"},
};

// Turns "3,4" into column 3 and row 4. The word needs its comma and a number on both sides,
// because std::stoi throws when it finds no digits.
std::pair<int, int> cellOf(const std::string& word)
{
    const size_t comma = word.find(',');
    return {std::stoi(word.substr(0, comma)), std::stoi(word.substr(comma + 1))};
}

TEST(RuleScenarios, EveryScenarioPlaysAsItsScriptSays)
{
    for (const Scenario& s : kScenarios) {
        // Record and player are made anew for each scenario, so no path carries over from one row
        // of the table to the next.
        auto record = recordOf(s.type, s.codes, s.showBegin);
        ModelPlayer player(*record);
        std::stringstream steps(s.script);
        std::string step;
        // Splitting at ';' leaves a space in front of most steps, which the extraction of the
        // operation skips. A script may therefore run over several adjacent string literals, as
        // long as the ';' between two steps is kept.
        while (std::getline(steps, step, ';')) {
            std::istringstream words(step);
            std::string op, arg;
            words >> op;
            // The trace lasts to the end of this loop pass, so a failure in whichever branch runs
            // names both the scenario and the step.
            SCOPED_TRACE(std::string(s.what) + ": " + step);
            if (op == "lift") {
                player.lift();
            } else if (op == "solved" || op == "open") {
                // One check serves both words: for "solved" the comparison yields true and isClear
                // must be true, for "open" it yields false and isClear must be false.
                EXPECT_EQ(player.path.isClear(), op == "solved");
            } else if (op == "number" || op == "length") {
                int n = 0;
                words >> n;
                EXPECT_EQ(op == "number" ? player.path.getCurrentNumber() : player.path.getLength(), n);
            } else if (op == "path") {
                std::vector<std::pair<int, int>> cells;
                while (words >> arg)
                    cells.push_back(cellOf(arg));
                // Compares the whole path, so order, length and repeated visits must all match. In
                // Varavave a cell such as 0,1 appears twice when it has been visited twice.
                EXPECT_EQ(player.cells(), cells);
            } else {
                words >> arg;
                const auto [x, y] = cellOf(arg);
                const int tile = player.at(x, y);
                // A "tap" expects the touch not to be claimed, but it can still change the path:
                // on an earlier tile it cuts the path back to there. After six joined tiles, "tap
                // 2,0" on the third answers false and leaves length 3. "begin" is for touches that
                // are claimed, such as one on the head.
                if (op == "begin" || op == "tap")
                    EXPECT_EQ(player.touch(tile), op == "begin");
                else if (op == "join" || op == "refuse")
                    EXPECT_EQ(player.drag(tile), op == "join");
                else if (op == "can" || op == "cannot")
                    EXPECT_EQ(player.path.canJoin(tile), op == "can");
                else if (op == "starts")
                    EXPECT_TRUE(player.path.canBegin(tile));
                else
                    ADD_FAILURE() << "unknown step";
            }
        }
    }
}

// Asks the crossing rule directly, apart from the number rule that a drag must also meet. The step
// from (1,0) to (2,1) goes from a 3 to a 3, which the cycle forbids, yet it passes here because it
// crosses nothing drawn.
TEST(RuleScenarios, TheCrossingTestLooksAtBothDirectionsAndOnlyAtDiagonals)
{
    // 1 (0,0), 2 (1,1), 3 (1,0), 1 (0,1), 2 (2,0), 3 (2,1): once (0,0) and (1,1) are consecutive the
    // steps between (1,0) and (0,1) would cross them.
    auto record = recordOf(11, {11100, 11111, 11110, 11101, 11120, 11121});
    ModelPlayer p(*record);
    ASSERT_TRUE(p.touch(p.at(0, 0)));
    // The left drag runs first, so the path is (0,0), (1,1), (1,0). This order makes (0,0) and
    // (1,1) consecutive, which the refusals below depend on; hence ASSERT, as going on without
    // that path would prove nothing.
    ASSERT_TRUE(p.drag(p.at(1, 1)) && p.drag(p.at(1, 0)));
    // Read the result against the name: true means the step is free, false that it would cut
    // across a drawn diagonal.
    EXPECT_FALSE(p.path.isPossibleCross(p.at(1, 0), p.at(0, 1)));
    EXPECT_FALSE(p.path.isPossibleCross(p.at(0, 1), p.at(1, 0)));
    EXPECT_TRUE(p.path.isPossibleCross(p.at(1, 0), p.at(2, 1))) << "(1,1) and (2,0) are not consecutive";
    EXPECT_TRUE(p.path.isPossibleCross(p.at(1, 0), p.at(2, 0))) << "an edge step never crosses";

    // Without a tile at (2,0) there is no diagonal to cross.
    auto open = recordOf(11, {11100, 11111, 11110, 11101, 11121});
    ModelPlayer q(*open);
    // Draws the same three tiles as before, so the missing tile at (2,0) is the only thing that
    // could change the answer.
    ASSERT_TRUE(q.touch(q.at(0, 0)) && q.drag(q.at(1, 1)) && q.drag(q.at(1, 0)));
    EXPECT_TRUE(q.path.isPossibleCross(q.at(1, 0), q.at(2, 1)));
}

TEST(RuleScenarios, TheNumberSeriesOfTheFamilies)
{
    // Both functions are given the same previous number. slotNumber is what the tile itself
    // carries, nextNumber what the series expects, and they part when a Black tile has a fixed
    // number: type 23 after 0 carries 3 while 1 is due. Types 11, 21 and 31 wrap from 3 to 1, and
    // 12, 22 and 32 from 4 to 1. Type 2 and the unknown 99 hand the previous number back
    // unchanged.
    struct Case {
        int type, slotType, previous, slotNumber, nextNumber;
    } cases[] = {
        {1, 23, 0, 3, 1},  {1, 11, 5, 0, 6},  {1, 41, 2, 0, 3},  {11, 11, 3, 1, 1}, {11, 15, 2, 0, 3},
        {21, 11, 1, 2, 2}, {31, 11, 2, 3, 3}, {12, 11, 3, 4, 4}, {12, 11, 4, 1, 1}, {22, 11, 4, 1, 1},
        {32, 11, 0, 1, 1}, {2, 11, 0, 0, 0},  {2, 11, 4, 4, 4},  {33, 11, 3, 1, 1}, {99, 11, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " slot " << c.slotType << " after " << c.previous);
        EXPECT_EQ(LevelBoard::getSlotNumber(c.type, c.slotType, c.previous), c.slotNumber);
        EXPECT_EQ(LevelBoard::getNextNumber(c.type, c.previous), c.nextNumber);
    }
    // Hiding does not alter the series: type 31 hides its 2, yet the table above still gives 3 as
    // the number after it.
    EXPECT_TRUE(LevelBoard::isHiddenNumber(31, 2));
    EXPECT_FALSE(LevelBoard::isHiddenNumber(31, 3));
    EXPECT_FALSE(LevelBoard::isHiddenNumber(32, 0)) << "a tile without a number hides none";
    EXPECT_FALSE(LevelBoard::isHiddenNumber(11, 2));
}

} // namespace
