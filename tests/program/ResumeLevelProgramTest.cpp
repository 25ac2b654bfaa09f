// A level played again from where it was left, through the real program across runs: the drawn
// path kept in the settings store, drawn again when its level next opens, and dropped by a
// restart and by clearing the level; and --level, which opens a board straight away.
#include "BoardLayout.h"
#include "ProgramRun.h"

namespace {

class ResumeLevelProgramTest : public ProgramRun {
  protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        std::filesystem::create_directories(path("data"));
        write("data/settings.plist", settingsUnlocking(25));
    }
    // Level 25 opened directly, its help page closed, then the script.
    ProgramResult playLevel25(const std::string& script)
    {
        return play("wait 1.5\ntap 135 132\nwait 0.6\n" + script + "wait 0.5\n", "--level 25");
    }
    std::string keptPath() const
    {
        std::ifstream in(dir_ / "data" / "settings.plist");
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const size_t key = text.find("<key>PLAY_PATH</key>");
        if (key == std::string::npos) return "(none)";
        const size_t open = text.find("<string", key), close = text.find("</string>", key);
        const size_t body = text.find('>', open) + 1;
        return close == std::string::npos || text[body - 2] == '/' ? "" : text.substr(body, close - body);
    }
    static size_t count(const ProgramResult& r, const std::string& text) { return r.linesWith(text).size(); }
};

TEST_F(ResumeLevelProgramTest, ThePathSurvivesARestartOfTheProgramAndIsDroppedByRestart)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    ASSERT_EQ(playLevel25("drag " + board.at(cells[0]) + " " + board.at(cells[1]) + " " + board.at(cells[2]) +
                          " " + board.at(cells[3]) + "\n")
                  .exitCode,
              0);
    EXPECT_EQ(keptPath(), "25 3,0 4,0 4,1 4,2");

    // Drawn again as it was, with its tones and progress (4 of 25 tiles), before the help opens.
    ProgramResult again = play("wait 1.5\ntap 135 132\nwait 0.6\n", "--level 25");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    for (const char* tone : {"grade_01", "grade_02", "grade_03"})
        EXPECT_EQ(count(again, std::string("sound res/sounds/") + tone + ".wav"), 1u) << tone << "\n"
                                                                                      << again.out;
    EXPECT_EQ(count(again, "event UPDATE_PROCESS float 16.0"), 2u);
    EXPECT_TRUE(again.linesWith("setting PLAY_PATH 25 3,0 4,0 4,1 4,2").empty()) << "nothing new to keep";
    // And it goes on from there: the next step joins the restored head.
    ProgramResult further = playLevel25("drag " + board.at(cells[3]) + " " + board.at(cells[4]) + "\n");
    EXPECT_EQ(keptPath(), "25 3,0 4,0 4,1 4,2 4,3") << further.out;

    ProgramResult restarted = playLevel25("key r\nwait 0.3\n");
    EXPECT_FALSE(restarted.linesWith("event RESET_GAME").empty());
    EXPECT_EQ(keptPath(), "");
    ProgramResult fresh = play("wait 1.5\n", "--level 25");
    EXPECT_TRUE(fresh.linesWith("sound res/sounds/grade_01.wav").empty()) << fresh.out;
}

TEST_F(ResumeLevelProgramTest, ClearingTheLevelDropsThePathAndAnotherLevelLeavesItAlone)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    ASSERT_EQ(playLevel25("drag " + board.at(cells[0]) + " " + board.at(cells[1]) + "\n").exitCode, 0);
    // Level 22 opens without it and keeps it for level 25.
    ProgramResult other = play("wait 1.5\n", "--level 22");
    EXPECT_TRUE(other.linesWith("sound res/sounds/grade_01.wav").empty()) << other.out;
    EXPECT_EQ(keptPath(), "25 3,0 4,0");

    // On from the restored head to the end.
    std::string all = "drag";
    for (size_t i = 1; i < cells.size(); ++i)
        all += " " + board.at(cells[i]);
    ProgramResult solved = playLevel25(all + " over 2\nwait 4\n");
    EXPECT_FALSE(solved.linesWith("event CLEAR_LEVEL").empty()) << solved.out;
    EXPECT_EQ(keptPath(), "");
}

TEST_F(ResumeLevelProgramTest, AKeptPathThatDoesNotFitItsBoardIsReportedAndTheBoardOpensAsNew)
{
    write("data/settings.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                 "<key>IMAGECACHE_STD</key><integer>25</integer>"
                                 "<key>PLAY_PATH</key><string>25 3,0 9,9</string></dict></plist>\n");
    ProgramResult r = play("wait 1.5\n", "--level 25");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("The kept path of level 25 does not fit its board and is not restored: 25 3,0 9,9"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.linesWith("sound res/sounds/grade_01.wav").empty());
    EXPECT_EQ(keptPath(), "25 3,0 9,9") << "kept as it was until the path changes";
}

TEST_F(ResumeLevelProgramTest, AVaravavePathCutBackToItsFirstTileIsKeptAsThatTile)
{
    // Level 3 is Varavave: the player picks the start. A tap on it cuts the path back to it, and
    // the board keeps it as a path of one tile, drawn again at the next run.
    const BoardLayout board(3);
    ASSERT_EQ(board.type(), 2);
    ASSERT_FALSE(board.row()->getShowBegin());
    const auto cells = board.path();
    const std::string open = "wait 1.5\ntap 135 132\nwait 0.6\n";
    ProgramResult cut =
        play(open + "drag " + board.at(cells[0]) + " " + board.at(cells[1]) + " " + board.at(cells[2]) +
                 "\nwait 0.2\ntap " + board.at(cells[0]) + "\nwait 0.5\n",
             "--level 3");
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    char start[64];
    std::snprintf(start, sizeof start, "3 %d,%d", cells[0].first, cells[0].second);
    EXPECT_EQ(keptPath(), start) << cut.out;

    char oneTile[64];
    std::snprintf(oneTile, sizeof oneTile, "event UPDATE_PROCESS float %.1f",
                  100.0 / static_cast<double>(board.row()->getCount()));
    ProgramResult again = play(open, "--level 3");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_FALSE(again.linesWith(oneTile).empty()) << "the start is on the board again\n" << again.out;
    EXPECT_EQ(keptPath(), start) << again.out;
    // And the path goes on from it.
    play(open + "drag " + board.at(cells[0]) + " " + board.at(cells[1]) + "\nwait 0.2\n", "--level 3");
    std::snprintf(start, sizeof start, "3 %d,%d %d,%d", cells[0].first, cells[0].second, cells[1].first,
                  cells[1].second);
    EXPECT_EQ(keptPath(), start);
}

TEST_F(ResumeLevelProgramTest, LevelOpensEachFamilysBoardAndRefusesALockedOrBadLevel)
{
    // Black, Numberlink and Varavave; a placed start shows at once as one tile of progress.
    for (int level : {1, 2, 3}) {
        const BoardLayout board(level);
        ProgramResult r = play("wait 0.5\n", "--level " + std::to_string(level));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.linesWith("event SHOW_GAME").size(), 1u) << level;
        EXPECT_TRUE(r.linesWith("event SELECT_LEVEL").empty()) << "no map on the way";
        const bool placedStart = board.type() != 2 || board.row()->getShowBegin();
        char start[64];
        std::snprintf(start, sizeof start, "event UPDATE_PROCESS float %.1f",
                      100.0 / static_cast<double>(board.row()->getCount()));
        EXPECT_EQ(!r.linesWith(start).empty(), placedStart) << level << "\n" << r.out;
    }
    struct Case {
        const char* value;
        const char* message;
    } cases[] = {
        {"26",
         "mirrowend: --level needs a level from 1 to 25 (the furthest unlocked), not 26 (see --help)\n"},
        {"0", "mirrowend: --level needs a level number of 1 or more, not '0' (see --help)\n"},
        {"x", "mirrowend: --level needs a level number of 1 or more, not 'x' (see --help)\n"},
    };
    for (const auto& c : cases) {
        ProgramResult r = play("wait 1\n", std::string("--level ") + c.value);
        EXPECT_EQ(r.exitCode, 2) << c.value;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "") << "nothing started";
    }
}

} // namespace
