// Script input from outside: a drag scrolls the level map as a finger does, a touch far beyond
// the screen is held at its edge, script files the program cannot play are refused by name, and
// a script from a pipe is played as it is read, its endless or bad lines refused in one line.
#include "ProgramRun.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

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

// The program's trace until it holds `text`, read as it comes; false after `seconds` without it.
bool readUntil(int fd, std::string& out, const std::string& text, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (out.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        pollfd ready{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        out.append(buf, static_cast<size_t>(n));
    }
    return true;
}

TEST_F(ScriptInputProgramTest, AScriptFromAPipeIsPlayedAsItIsReadAndAPipeWithNoWriterIsNamed)
{
    const std::string pipe = path("script.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string command = std::string(MIRROWEND_EXE) + " --headless --trace --data-dir " +
                                path("data") + " --script " + pipe + " 2>" + path("stderr.txt");
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_TRUE(program);
    // No one writes yet: the program says what it waits for instead of hanging without a word.
    std::string err;
    for (int i = 0; i < 200 && err.find("waiting") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(path("stderr.txt"));
        err.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(err, "mirrowend: waiting for a writer on the script pipe " + pipe + "\n");

    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::string first = "wait 1\nkey back\nwait 0.5\n";
    ASSERT_EQ(::write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    // The box opens while the rest of the script is still unwritten: the run reads as it plays.
    std::string out;
    EXPECT_TRUE(readUntil(::fileno(program), out, "sound res/sounds/openwindow.wav", 30)) << out;
    const std::string rest = "tap 93 182\n";
    ASSERT_EQ(::write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(writer);
    EXPECT_TRUE(readUntil(::fileno(program), out, "platform quit", 30)) << out;
    const int status = ::pclose(program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ScriptInputProgramTest, InputWithoutEndIsRefusedInOneShortLineAndABadLineStopsAPipedRunThere)
{
    auto shell = [this](const std::string& input) {
        ProgramResult r;
        const std::string command = input + " | " + MIRROWEND_EXE + " --headless --trace --data-dir " +
                                    path("data") + " --script - 2>" + path("stderr.txt");
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            r.out.append(buf, n);
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(path("stderr.txt"));
        r.err.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    };
    // A stream of zero bytes has no line end: it is refused once a line is surely no script.
    ProgramResult zeros = shell("cat /dev/zero");
    EXPECT_EQ(zeros.exitCode, 2);
    // Standard error also holds the start-up's log lines; the script's is the last.
    auto last = [](const std::string& err) {
        const size_t from = err.rfind('\n', err.size() > 1 ? err.size() - 2 : 0);
        return from == std::string::npos ? err : err.substr(from + 1);
    };
    EXPECT_EQ(last(zeros.err),
              "script:1: the line is longer than 65536 bytes: " + std::string(77, '?') + "...\n");
    EXPECT_LT(zeros.err.size(), 1000u);

    // Read as it plays, a pipe's bad line is found where the run reaches it, and ends it there.
    ProgramResult bad = shell("printf 'wait 1\\nkey back\\nwait 0.5\\njump \\001\\n'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(last(bad.err), "script:4: unknown command 'jump': jump ?\n");
    EXPECT_EQ(bad.linesWith("sound res/sounds/openwindow.wav").size(), 1u) << bad.out;
}

} // namespace
