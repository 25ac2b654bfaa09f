// The scene flow of the real program, driven by a script and watched through its trace: on the
// start screen the back key opens the quit box, and its yes button ends the program.
#include "ProgramRun.h"

namespace {

using SceneFlowProgramTest = ProgramRun;

TEST_F(SceneFlowProgramTest, BackKeyOnTheStartScreenAsksToQuitAndYesEndsTheProgram)
{
    // On a 320 x 480 window the quit box's yes button is centred at (110.3, 182.4). The last
    // steps would open the box a second time if the program were still running.
    auto r = play("wait 0.5\n"
                  "key back\n"
                  "wait 0.3\n"
                  "tap 110 182\n"
                  "wait 0.5\n"
                  "key back\n"
                  "wait 0.5\n",
                  "--window 320x480");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto opened = r.linesWith("sound res/sounds/openwindow.wav");
    ASSERT_EQ(opened.size(), 1u) << r.out;
    const auto pressed = r.linesWith("sound res/sounds/button.wav");
    ASSERT_EQ(pressed.size(), 1u) << r.out;
    const auto quit = r.linesWith("platform quit");
    ASSERT_EQ(quit.size(), 1u) << r.out;
    EXPECT_LT(r.out.find(opened[0]), r.out.find(pressed[0]));
    EXPECT_LT(r.out.find(pressed[0]), r.out.find(quit[0]));
}

TEST_F(SceneFlowProgramTest, NoOnTheQuitBoxKeepsTheGameRunning)
{
    // No at (209.7, 182.4) closes the box; the next back key opens a fresh one.
    auto r =
        play("wait 0.5\nkey back\nwait 0.3\ntap 210 182\nwait 0.5\nkey back\nwait 0.3\n", "--window 320x480");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.linesWith("sound res/sounds/openwindow.wav").size(), 2u) << r.out;
    EXPECT_EQ(r.linesWith("event REMOVE_MESSAGEBOX").size(), 1u) << r.out;
    EXPECT_TRUE(r.linesWith("platform quit").empty()) << r.out;
}

} // namespace
