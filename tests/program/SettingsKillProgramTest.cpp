// The settings file under a killed program: the game is killed at random moments while it
// writes the music switch again and again; the file is always a whole settings file (the old one
// or a new one), and the next start leaves no unfinished temporary file behind.
#include "ProgramRun.h"

#include "engine/io/Plist.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>

namespace {

using SettingsKillProgramTest = ProgramRun;

// Opens the options and taps the music switch every other frame or so, thousands of times.
std::string togglingScript()
{
    std::string s = "wait 1\ntap 245 455\nwait 1\n";
    for (int i = 0; i < 3000; ++i)
        s += "tap 135 340\nwait 0.02\n";
    return s;
}

pid_t start(const std::vector<std::string>& args)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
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

std::vector<std::string> temporaries(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind("settings.plist.tmp-", 0) == 0)
            names.push_back(e.path().filename().string());
    return names;
}

// Waits until the program has written the settings file once (it writes at its first toggle),
// so that the kill lands among the writes whatever the machine's speed (a sanitizer build on a
// loaded machine can take seconds to start). False if it never did within the time.
bool awaitFirstWrite(const std::filesystem::path& file, pid_t pid)
{
    for (int i = 0; i < 3000; ++i) {
        if (std::filesystem::exists(file)) return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return std::filesystem::exists(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(SettingsKillProgramTest, AKillMidWriteLeavesTheOldFileOrTheNewAndTheNextStartTidiesUp)
{
    const int kills = std::getenv("MIRROWEND_KILLS") ? std::atoi(std::getenv("MIRROWEND_KILLS")) : 30;
    write("toggle.txt", togglingScript());
    const std::string data = path("data");
    const std::filesystem::path file = dir_ / "data" / "settings.plist";
    std::mt19937 random(11);
    int leftBehind = 0, killedWriting = 0;
    for (int k = 0; k < kills; ++k) {
        // Each round starts from no file, so the first write of the round is seen.
        std::filesystem::remove(file);
        pid_t pid = start({MIRROWEND_EXE, "--headless", "--data-dir", data, "--script", path("toggle.txt")});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(awaitFirstWrite(file, pid)) << "kill " << k << ": the program never wrote " << file;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++killedWriting;

        if (!temporaries(dir_ / "data").empty()) ++leftBehind;
        ASSERT_TRUE(std::filesystem::exists(file)) << "kill " << k << ": the settings file was lost";
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        engine::Value v = engine::readPlist(text, &error);
        ASSERT_EQ(v.getType(), engine::Value::Type::Map) << "kill " << k << ": " << error << "\n" << text;
        EXPECT_EQ(v["OPTION_MUSIC"].getType(), engine::Value::Type::Bool) << "kill " << k << "\n" << text;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"))
            << "kill " << k << ": never damaged";

        // The next start removes what the killed write left.
        pid_t next = start({MIRROWEND_EXE, "--headless", "--data-dir", data});
        ::waitpid(next, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(temporaries(dir_ / "data"), std::vector<std::string>{}) << "kill " << k;
    }
    std::printf("%d kills: %d while the program was still writing, %d left a temporary file, all tidied at "
                "the next start\n",
                kills, killedWriting, leftBehind);
    EXPECT_GT(killedWriting, 0) << "every run had ended before its kill: no write was interrupted";
}

} // namespace
