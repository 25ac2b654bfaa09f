// Script input from outside: a drag scrolls the level map as a finger does, a touch far beyond
// the screen is held at its edge, and script files the program cannot play are refused by name.
#include "ProgramRun.h"

namespace {

using ScriptInputProgramTest = ProgramRun;

std::string fileBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Progress at level 30, so that the map can scroll both ways from its middle.
const char* const kLevelThirty = "<plist><dict><key>IMAGECACHE_STD</key><integer>30</integer></dict></plist>";

TEST_F(ScriptInputProgramTest, ADragScrollsTheLevelMapAndItRunsOnAfterTheFingerLifts)
{
    std::filesystem::create_directories(dir_ / "data");
    write("data/settings.plist", kLevelThirty);
    // Up, then down: the background drifts the way the chain starts moving, once a drag.
    auto r = play("wait 1\ndrag 135 100 135 300 over 0.2\nwait 2\ndrag 135 300 135 100 over 0.2\nwait 2\n",
                  "--seed 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> drift = r.linesWith("event UPDATE_BACKGROUND int 4");
    for (const auto& l : r.linesWith("event UPDATE_BACKGROUND int 3"))
        drift.push_back(l);
    EXPECT_EQ(drift, (std::vector<std::string>{"1.017 event UPDATE_BACKGROUND int 4",
                                               "3.217 event UPDATE_BACKGROUND int 3"}))
        << r.out;

    // The chain goes on moving after the lift: a touch that stops it leaves another picture than
    // waiting does. The same run twice gives the same picture, so the difference is the chain's.
    auto shotAfter = [&](const std::string& name, const std::string& between) {
        write("shot.txt",
              "wait 1\ndrag 135 100 135 300 over 0.2\n" + between + "wait 1\nshot " + path(name) + "\n");
        EXPECT_EQ(run("--headless --seed 1 --script " + path("shot.txt")).exitCode, 0);
        return fileBytes(path(name));
    };
    const std::string coasted = shotAfter("coasted.png", "");
    const std::string again = shotAfter("again.png", "");
    const std::string stopped = shotAfter("stopped.png", "down 10 10\nup 10 10\n");
    ASSERT_FALSE(coasted.empty());
    EXPECT_EQ(coasted, again);
    EXPECT_NE(coasted, stopped);
}

TEST_F(ScriptInputProgramTest, ATouchFarBeyondTheScreenIsHeldAtItsEdge)
{
    // A million units up would carry the chain where no drag brings it back; held at the frame's
    // top it is a long flick, and a drag down brings the chain back into view.
    auto r = play(
        "wait 1\ndown 135 240\nmove 135 1e6\nup 135 1e6\nwait 2\ndrag 135 470 135 10 over 0.3\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.linesWith("event UPDATE_BACKGROUND int 4").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("event UPDATE_BACKGROUND int 3").size(), 1u) << r.out;
}

TEST_F(ScriptInputProgramTest, AScriptWithAByteOrderMarkPlaysAndADirectoryIsRefusedByName)
{
    write("bom.txt", "\xEF\xBB\xBFwait 1\nkey back\n");
    auto bom = run("--headless --trace --script " + path("bom.txt"));
    EXPECT_EQ(bom.exitCode, 0) << bom.err;
    EXPECT_EQ(bom.linesWith("sound res/sounds/openwindow.wav").size(), 1u) << bom.out;

    std::filesystem::create_directories(dir_ / "scripts");
    auto directory = run("--headless --script " + path("scripts"));
    EXPECT_EQ(directory.exitCode, 2);
    EXPECT_EQ(directory.err, "mirrowend: cannot read script " + path("scripts") + ": it is a directory\n");
}

} // namespace
