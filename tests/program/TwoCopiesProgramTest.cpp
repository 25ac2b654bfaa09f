// Two copies of the game on one data directory, as a player who starts it twice: one clears a
// level while the other, idle since its start, then flips the music switch; and the other way
// round. The file keeps both changes, whichever copy wrote last. The idle copy is a window on
// SDL's dummy drivers, so its script's waits are real time and no display is needed.
#include "ProgramRun.h"

#include "engine/io/Plist.h"

#include <chrono>
#include <thread>

#include <fcntl.h>

namespace {

using TwoCopiesProgramTest = ProgramRun;

// Level 1 from the map: its help page, the board, the solution drawn; stores level 2.
const char* const kClearLevelOne = "wait 1\ntap 135 240\nwait 2.5\ntap 135 132\nwait 0.6\n"
                                   "drag 77 272 193 272 193 157 77 157 over 0.6\nwait 0.5\n";
// The options panel, then its music switch: stores the music off.
const char* const kMusicOff = "wait 1\ntap 245 455\nwait 1\ntap 135 340\nwait 0.2\n";

pid_t startIdleCopy(const std::vector<std::string>& args, const std::string& out)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int trace = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(trace, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(TwoCopiesProgramTest, NeitherCopyUndoesTheOthersChange)
{
    struct Case {
        const char* what;
        const char* idle;   // the idle copy's script after its idle time
        const char* active; // what the other copy does meanwhile
    };
    const Case cases[] = {
        {"a level cleared while the other copy idles, which then switches the music off", kMusicOff,
         kClearLevelOne},
        {"the music switched off while the other copy idles, which then clears a level", kClearLevelOne,
         kMusicOff},
    };
    for (const Case& c : cases) {
        const std::string data = path("data");
        std::filesystem::remove_all(data);
        // Long enough for the other copy (well under a second) to finish first on a loaded machine.
        write("idle.txt", std::string("wait 3\n") + c.idle);
        pid_t idle = startIdleCopy({MIRROWEND_EXE, "--window", "540x960", "--trace", "--data-dir", data,
                                    "--script", path("idle.txt")},
                                   path("idle.out"));
        ASSERT_GT(idle, 0);
        // Started, with its settings read (the music starts from them on the first frame); a
        // sanitized build on two loaded cores may take many seconds to start.
        for (int i = 0; i < 6000 && readAll(path("idle.out")).find(" music ") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(readAll(path("idle.out")).find(" music "), std::string::npos)
            << c.what << ": it did not start";

        ProgramResult active = play(c.active);
        ASSERT_EQ(active.exitCode, 0) << active.err;
        ASSERT_EQ(readAll(path("idle.out")).find(" setting "), std::string::npos)
            << c.what << ": the idle copy wrote before the other one was done (a very slow machine?)";
        int status = 0;
        ::waitpid(idle, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        ASSERT_NE(readAll(path("idle.out")).find(" setting "), std::string::npos) << c.what;

        std::string error;
        engine::Value v = engine::readPlist(readAll(dir_ / "data" / "settings.plist"), &error);
        ASSERT_EQ(v.getType(), engine::Value::Type::Map) << error;
        EXPECT_EQ(v["IMAGECACHE_STD"].getType(), engine::Value::Type::Integer) << c.what;
        EXPECT_EQ(v["IMAGECACHE_STD"].asInt(), 2) << c.what << ": the cleared level stays";
        EXPECT_EQ(v["OPTION_MUSIC"].getType(), engine::Value::Type::Bool) << c.what;
        EXPECT_FALSE(v["OPTION_MUSIC"].asBool()) << c.what << ": the switch stays";
    }
}

} // namespace
