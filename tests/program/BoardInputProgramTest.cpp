// How a finger's reports reach the rules, from outside: a flick that crosses several tiles between
// two reports joins each of them and stops at a refused one, and a refused step answers with its
// soft sound once per target.
#include "BoardLayout.h"
#include "ProgramRun.h"

#include <algorithm>

namespace {

class BoardInputProgramTest : public ProgramRun {
  protected:
    // Level 25 (Black, 5 x 5) opened directly, its help page closed.
    ProgramResult playLevel25(const std::string& script)
    {
        std::filesystem::create_directories(path("data"));
        write("data/settings.plist", settingsUnlocking(25));
        return play("wait 1.5\ntap 135 132\nwait 0.6\n" + script + "wait 0.5\n", "--level 25");
    }
    static size_t count(const ProgramResult& r, const std::string& text) { return r.linesWith(text).size(); }
    // The values the kept path was given, in order.
    static std::vector<std::string> keptPaths(const ProgramResult& r)
    {
        std::vector<std::string> v;
        for (const auto& l : r.lines())
            if (size_t at = l.find(" setting PLAY_PATH "); at != std::string::npos)
                v.push_back(l.substr(at + 19));
        return v;
    }
    static std::string refused() { return "sound res/sounds/refused.wav"; }
};

TEST_F(BoardInputProgramTest, AFlickAcrossSeveralTilesInOneReportJoinsEachInOrder)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    ASSERT_GE(cells.size(), 5u);
    // Its row runs straight from the second to the fifth slot, so one report can cross three tiles.
    for (int i = 2; i <= 4; ++i)
        ASSERT_EQ(cells[i].first - cells[i - 1].first, cells[2].first - cells[1].first) << "not straight";
    const ProgramResult r =
        playLevel25("down " + board.at(cells[0]) + "\nmove " + board.at(cells[1]) + "\nwait 0.1\nmove " +
                    board.at(cells[4]) + "\nwait 0.1\nup " + board.at(cells[4]) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Level 25 is given, so its row is fixed; the three joins of one frame are written once.
    EXPECT_EQ(keptPaths(r), (std::vector<std::string>{"25 3,0 4,0", "25 3,0 4,0 4,1 4,2 4,3"})) << r.out;
    for (const char* tone : {"grade_01", "grade_02", "grade_03", "grade_04"})
        EXPECT_EQ(count(r, std::string("sound res/sounds/") + tone + ".wav"), 1u) << tone;
    EXPECT_EQ(count(r, refused()), 0u);
}

TEST_F(BoardInputProgramTest, AFlickStopsAtTheFirstRefusedTile)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    // Back from the third slot over the second (straight back: refused) to the first.
    const ProgramResult r =
        playLevel25("drag " + board.at(cells[0]) + " " + board.at(cells[1]) + " " + board.at(cells[2]) +
                    "\nwait 0.1\ndown " + board.at(cells[2]) + "\nmove " + board.at(cells[0]) +
                    "\nwait 0.1\nup " + board.at(cells[0]) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(keptPaths(r), (std::vector<std::string>{"25 3,0 4,0", "25 3,0 4,0 4,1"})) << r.out;
    EXPECT_EQ(count(r, refused()), 1u);
}

TEST_F(BoardInputProgramTest, ARefusedStepSoundsOncePerTargetNotOncePerFrame)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    const engine::Vec2 back = board.centre(cells[0]);
    auto near = [&](float dx) { return std::to_string(back.x + dx) + " " + std::to_string(back.y); };
    // Joined to the second slot, the finger goes straight back and stays there for frames, leaves
    // and comes back: one cue. A new touch trying it again: a second.
    const ProgramResult r = playLevel25(
        "down " + board.at(cells[0]) + "\nmove " + board.at(cells[1]) + "\nwait 0.1\nmove " + near(0) +
        "\nwait 0.1\nmove " + near(4) + "\nwait 0.1\nmove " + near(-4) + "\nwait 0.1\nmove " +
        board.at(cells[1]) + "\nwait 0.1\nmove " + near(0) + "\nwait 0.1\nup " + near(0) +
        "\nwait 0.1\ndown " + board.at(cells[1]) + "\nmove " + near(0) + "\nwait 0.1\nup " + near(0) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r, refused()), 2u) << r.out;
    EXPECT_EQ(count(r, "sound res/sounds/grade_01.wav"), 1u) << "only the one join";
}

} // namespace
