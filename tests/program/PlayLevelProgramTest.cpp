// The first level played through the real program from outside: picked on the map, its help
// page closed, its path drawn with the mouse-finger, and the result screen reached, with the
// progress stored on the way.
#include "ProgramRun.h"

namespace {

using PlayLevelProgramTest = ProgramRun;

// On the default 540 x 960 headless frame the visible area is 270 x 480: level 1's button sits
// in the middle, the help page's start button at (135, 132), and the 2 x 2 board's cells are
// centred at x 77 and 193, y 157 and 272.
const char* const kPlayLevelOne = "wait 1\n"
                                  "tap 135 240\n"
                                  "wait 2.5\n"
                                  "tap 135 132\n"
                                  "wait 0.6\n"
                                  "drag 77 272 193 272 193 157 77 157 over 0.6\n"
                                  "wait 4\n";

TEST_F(PlayLevelProgramTest, LevelOneIsSolvedByDrawingItsPathAndLeadsToTheResultScreen)
{
    write("play.txt", kPlayLevelOne);
    ProgramResult r = run("--headless --trace --script " + path("play.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> flow;
    for (const auto& l : r.lines()) {
        std::string what = l.substr(l.find(' ') + 1);
        for (const char* e :
             {"event SELECT_LEVEL", "event SHOW_GAME", "event SHOW_HELP", "event HIDE_HELP",
              "setting IMAGECACHE_STD 2", "platform submitScore", "sound res/sounds/linked.wav",
              "event CLEAR_LEVEL", "event PROCESS_CLEAR", "event REMOVE_PLAY"})
            if (what.rfind(e, 0) == 0) flow.push_back(e);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{
                        "event SELECT_LEVEL", "event SHOW_GAME", "event SHOW_HELP", "event HIDE_HELP",
                        "setting IMAGECACHE_STD 2", "platform submitScore", "sound res/sounds/linked.wav",
                        "event CLEAR_LEVEL", "event PROCESS_CLEAR", "event REMOVE_PLAY"}))
        << r.out;
    // Three joins after the board-placed start: the first three rising tones.
    EXPECT_EQ(r.linesWith("sound res/sounds/grade_01.wav").size(), 1u);
    EXPECT_EQ(r.linesWith("sound res/sounds/grade_03.wav").size(), 1u);
    EXPECT_TRUE(r.linesWith("sound res/sounds/grade_04.wav").empty());
}

TEST_F(PlayLevelProgramTest, TheUnlockedLevelSurvivesARestart)
{
    write("play.txt", kPlayLevelOne);
    ASSERT_EQ(run("--headless --trace --script " + path("play.txt")).exitCode, 0);
    // A second run taps the map's middle, which is now level 2, the current one.
    write("again.txt", "wait 1\ntap 135 240\nwait 2.5\n");
    ProgramResult again = run("--headless --trace --script " + path("again.txt"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.linesWith("event SELECT_LEVEL").size(), 1u) << again.out;
    // Level 2 has six slots, so its board starts at one sixth with its start tile placed.
    EXPECT_FALSE(again.linesWith("event UPDATE_PROCESS float 16.7").empty()) << again.out;
    EXPECT_TRUE(again.linesWith("event UPDATE_PROCESS float 25.0").empty()) << "not level 1's board";
    EXPECT_TRUE(again.linesWith("setting IMAGECACHE_STD 2").empty()) << "nothing to store again";
}

} // namespace
