// The engine's program glue on its demo scene, driven by scripts and watched through its trace:
// taps and drags on the simulated clock, the frame rate, background and foreground, the back
// key, quitting, standard input, screenshots, and a run in a (dummy-driver) window.
#include "PngPixels.h"
#include "ProgramRun.h"

#include <cstdlib>
#include <regex>

namespace {

// Everything but the log lines, whose wording (a missing font, say) is not what these tests watch.
std::vector<std::string> happenings(const ProgramResult& r)
{
    std::vector<std::string> v;
    for (const auto& l : r.lines())
        if (l.find(" log ") == std::string::npos) v.push_back(l);
    return v;
}

const std::string kMusic = "0.000 music play res/sounds/bgm.mp3";

void expectColour(const engine::Color4B& c, int r, int g, int b, const std::string& what)
{
    EXPECT_NEAR(c.r, r, 3) << what;
    EXPECT_NEAR(c.g, g, 3) << what;
    EXPECT_NEAR(c.b, b, 3) << what;
}

class EngineDemoProgramTest : public ProgramRun {
  protected:
    EngineDemoProgramTest() { executable_ = ENGINE_DEMO_EXE; }
};

} // namespace

TEST_F(EngineDemoProgramTest, TheProgramGoesByTheNameItsDelegateGives)
{
    auto help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: enginedemo [options]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("~/.local/share/enginedemo)"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("mirrowend"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("--lang"), std::string::npos) << "the demo offers no language";
    EXPECT_EQ(help.out.find("--level"), std::string::npos) << "the demo has no levels";
    EXPECT_EQ(run("--version").out.rfind("enginedemo ", 0), 0u);
    // The game's options are the game's: here they are as unknown as any misspelt one.
    for (const char* option : {"--lang", "--level"}) {
        auto r = run(std::string("--headless ") + option + " 3");
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_EQ(r.err, std::string("enginedemo: unknown option '") + option + "' (see --help)\n");
    }
}

TEST_F(EngineDemoProgramTest, TapsAndDragsTraceTheirEventsOnTheSimulatedClock)
{
    // Frames of 1/60 s: a tap's up comes one frame after its down, a drag takes 0.3 s (18 frames).
    auto r = play("# start\n"
                  "wait 1\n"
                  "tap 100 100\n"
                  "wait 0.5\n"
                  "drag 20 100 120 100\n"
                  "tap 50 50\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> expected = {
        kMusic,
        "1.017 sound res/sounds/button.wav",
        "1.017 event DEMO_TAP int 1",
        "1.817 event DEMO_DRAG float 100.0",
        "1.833 sound res/sounds/button.wav",
        "1.833 event DEMO_TAP int 2",
    };
    EXPECT_EQ(happenings(r), expected) << r.out;
    const std::regex stamped(R"(\d+\.\d{3} \S.*)");
    for (const auto& l : r.lines())
        EXPECT_TRUE(std::regex_match(l, stamped)) << l;
}

TEST_F(EngineDemoProgramTest, FpsChangesTheStepAndDragsTakeTheirDuration)
{
    // The drag's event reports the straight distance from its start: (0,0) to (60,0) via (30,40).
    auto r = play("wait 1\ntap 10 10\ndrag 0 0 30 40 60 0 over 1\n", "--fps 30");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> expected = {kMusic, "1.033 sound res/sounds/button.wav",
                                         "1.033 event DEMO_TAP int 1", "2.033 event DEMO_DRAG float 60.0"};
    EXPECT_EQ(happenings(r), expected) << r.out;

    auto eq = play("wait 1\ntap 10 10\n", "--fps=24");
    EXPECT_EQ(eq.linesWith("event DEMO_TAP int 1"), std::vector<std::string>{"1.042 event DEMO_TAP int 1"});
}

TEST_F(EngineDemoProgramTest, BackgroundAndForegroundPauseAndResumeOnceWhileTheClockStands)
{
    // The delegate stops the director's animation in the background: no game time passes there,
    // and a second announcement of the same change reaches the delegate no more.
    auto r = play("wait 0.5\nbackground\nbackground\nwait 1\nforeground\nforeground\nwait 0.5\ntap 10 10\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> expected = {kMusic, "0.500 music pause", "0.500 music resume",
                                         "1.017 sound res/sounds/button.wav", "1.017 event DEMO_TAP int 1"};
    EXPECT_EQ(happenings(r), expected) << r.out;
}

TEST_F(EngineDemoProgramTest, TheBackKeyEndsTheGameAndQuitEndsTheScript)
{
    auto back = play("wait 0.1\nkey back\nwait 1\ntap 10 10\n");
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(happenings(back), std::vector<std::string>{kMusic});

    auto quit = play("tap 10 10\nquit\ntap 10 10\n");
    EXPECT_EQ(quit.exitCode, 0) << quit.err;
    EXPECT_EQ(quit.linesWith("event DEMO_TAP int 1").size(), 1u);
    EXPECT_TRUE(quit.linesWith("event DEMO_TAP int 2").empty()) << quit.out;
}

TEST_F(EngineDemoProgramTest, AScriptCanComeFromStandardInput)
{
    auto r = run("--headless --trace --script -", "tap 10 10\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.linesWith("event DEMO_TAP int 1"), std::vector<std::string>{"0.017 event DEMO_TAP int 1"});
}

TEST_F(EngineDemoProgramTest, WithoutAScriptAHeadlessRunEndsAfterItsFirstFrame)
{
    auto r = run("--headless --trace");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(happenings(r), std::vector<std::string>{kMusic});
    // Without --trace nothing reaches standard output.
    auto quiet = run("--headless");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, "");
}

TEST_F(EngineDemoProgramTest, ShotsArePngsOfTheFrameAtTheWindowSize)
{
    // 270 x 480 pixels show the 320 x 480 design space at one pixel a unit, 25 units cut off at
    // each side; script points count from the visible corner, so (30, 40) is pixel (30, 440).
    auto r = play("shot " + path("a.png") + "\ndrag 135 240 30 40\nshot " + path("b.png") + "\nshot " +
                      path("missing-dir/c.png") + "\ntap 10 10\n",
                  "--window 270x480");
    // A shot that cannot be written is logged by name; the run goes on, and fails at its end.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("enginedemo: 1 screenshot could not be saved\n"), std::string::npos) << r.err;
    for (const char* f : {"a.png", "b.png"}) {
        PngSize s = pngSize(path(f));
        EXPECT_EQ(s.width, 270) << f;
        EXPECT_EQ(s.height, 480) << f;
    }
    EXPECT_NE(r.out.find("log"), std::string::npos);
    EXPECT_NE(r.err.find("missing-dir/c.png"), std::string::npos) << r.err;
    EXPECT_EQ(r.linesWith("event DEMO_TAP int 1").size(), 1u);

    int w = 0, h = 0;
    auto a = pngPixels(path("a.png"), w, h);
    ASSERT_EQ(a.size(), 270u * 480u);
    auto b = pngPixels(path("b.png"), w, h);
    ASSERT_EQ(b.size(), 270u * 480u);
    auto at = [&](const std::vector<engine::Color4B>& px, int x, int y) {
        return px[static_cast<size_t>(y * w + x)];
    };
    // The square starts in the middle and follows the drag; the rest is the dark background.
    expectColour(at(a, 135, 240), 31, 145, 198, "square at the start");
    expectColour(at(a, 30, 440), 17, 18, 23, "background before the drag");
    expectColour(at(b, 30, 440), 31, 145, 198, "square after the drag");
    expectColour(at(b, 135, 240), 17, 18, 23, "background after the drag");
    expectColour(at(b, 265, 475), 17, 18, 23, "corner");
}

TEST_F(EngineDemoProgramTest, InAWindowTheScriptRunsInRealTimeAndTheProgramEndsWithIt)
{
    // SDL's dummy drivers: a real window and mixer code path, with no screen or sound card.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    write("script.txt", "wait 0.3\ntap 10 10\nshot " + path("w.png") + "\n");
    auto r = run("--window 180x320 --trace --script " + path("script.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto taps = r.linesWith("event DEMO_TAP int 1");
    ASSERT_EQ(taps.size(), 1u) << r.out;
    double t = std::stod(taps[0]);
    EXPECT_GE(t, 0.25);
    EXPECT_LT(t, 5.0);
    PngSize s = pngSize(path("w.png"));
    EXPECT_EQ(s.width, 180);
    EXPECT_EQ(s.height, 320);
}
