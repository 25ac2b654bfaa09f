// The program's command line from outside: help and version, every kind of bad option, and
// malformed script lines, each refused with one line and exit code 2 before anything starts.
#include "ProgramRun.h"

namespace {

using CommandLineProgramTest = ProgramRun;

// Counts newline characters, so text that lacks a final newline loses its last line: "a\nb" gives
// 1. A test expecting 1 therefore also requires the message to end its line.
int lineCount(const std::string& s)
{
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

} // namespace

TEST_F(CommandLineProgramTest, HelpAndVersionPrintAndExitZero)
{
    auto help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"--window", "--headless", "--script", "--trace", "--lang", "--seed",
                             "--data-dir", "--fps", "--level N", "--version", "drag", "shot"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // rfind with position 0 can match only at the very start, so a result of 0 means the output
    // begins with the program's name and a space.
    auto version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("mirrowend ", 0), 0u) << version.out;
    EXPECT_EQ(lineCount(version.out), 1);
}

TEST_F(CommandLineProgramTest, BadOptionsAreRefusedWithOneLineAndExitTwo)
{
    // Options that need a value also appear bare. The loop puts args last on the command line, so
    // nothing after them can be taken for that value.
    struct Case {
        std::string args;
        std::string named; // what the message must mention
    } cases[] = {
        {"--bogus", "--bogus"},
        {"stray", "stray"},
        {"--fps 0", "--fps"},
        {"--fps 1001", "--fps"},
        {"--fps ten", "ten"},
        {"--fps", "--fps"},
        {"--window 100", "--window"},
        {"--window 0x100", "0x100"},
        {"--window 100x", "100x"},
        {"--window 20000x100", "20000x100"},
        {"--lang nl", "en, kr, ja, zh, es, pt, fr or de, not 'nl'"},
        {"--lang zh-TW", "zh-TW"},
        {"--lang", "--lang"},
        {"--seed -3", "-3"},
        {"--seed 12x", "12x"},
        {"--script", "--script"},
        {"--data-dir", "--data-dir"},
        {"--headless=yes", "--headless"},
        {"--script " + path("no-such-script.txt"), "no-such-script.txt"},
    };
    for (const auto& c : cases) {
        // The options before the bad one are valid, so the refusal has to come from c.args alone.
        auto r = run("--headless --trace " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(lineCount(r.err), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("mirrowend: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
        // Tracing is on and writes to standard output, so empty output shows that the run was
        // refused before it had anything to trace.
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(CommandLineProgramTest, MalformedScriptLinesStopTheRunBeforeItStarts)
{
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\n\n# comment\njump 1\ntap 1 1\n", "script:4: unknown command 'jump': jump 1\n"},
        {"tap 1\n", "script:1: tap needs X Y, then optionally 'finger N': tap 1\n"},
        {"wait 0.5\ndrag 1 2 3 4 over\n",
         "script:2: drag needs a duration in seconds after 'over': drag 1 2 3 4 over\n"},
        {"key  # which one?\n", "script:1: key needs one key name: key\n"},
    };
    for (const auto& c : cases) {
        auto r = play(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_EQ(r.err, c.message);
        // The whole script is read first: no frame ran, so nothing was traced.
        EXPECT_EQ(r.out, "") << c.script;
    }
}

TEST_F(CommandLineProgramTest, OptionsTakeTheirValueAfterASpaceOrAnEqualsSign)
{
    // A tap lasts one frame, so the back key after it lands one frame of 1/30 s after 1.0.
    write("script.txt", "wait 1\ntap 1 1\nkey back\n");
    // The expected time checks both values at once: the sound needs the script to be read, and 1 +
    // 1/30 = 1.033 needs the rate of 30, since 60 frames a second would give 1.017.
    for (const char* form : {"--fps 30 --script ", "--fps=30 --script="}) {
        auto r = run(std::string("--headless --trace ") + form + path("script.txt"));
        EXPECT_EQ(r.exitCode, 0) << form << r.err;
        EXPECT_EQ(r.linesWith("sound res/sounds/openwindow.wav"),
                  std::vector<std::string>{"1.033 sound res/sounds/openwindow.wav"})
            << form << r.out;
    }
}

TEST_F(CommandLineProgramTest, WithoutADisplayAWindowedRunSaysSoInsteadOfRunningUnseen)
{
    write("script.txt", "wait 0.1\n");
    // env -u drops the variables for the started program only, so neither a driver named by the
    // test set-up nor a desktop session reaches it, and the test's own environment stays as it
    // was.
    executable_ = std::string("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ") + MIRROWEND_EXE;
    auto r = run("--trace --script " + path("script.txt"));
    // Success is accepted only when the trace names neither of SDL's drivers that show nothing.
    // Otherwise the game would have run unseen.
    if (r.exitCode == 0) {
        // A machine with a real video driver (a console's KMS, say) shows the game on it.
        ASSERT_EQ(r.linesWith("log Video driver offscreen").size() +
                      r.linesWith("log Video driver dummy").size(),
                  0u)
            << r.out;
        return;
    }
    // With no display the exit code is 1, not the 2 of a bad option, because the command line
    // itself is valid. The message must also point to --headless.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("mirrowend: no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing started";
}
