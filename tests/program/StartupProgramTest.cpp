// Start-up of the real program, watched from outside through its trace: the resolution set for
// any window size, and the silent sound and the looping music as the main scene starts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Run {
    int exitCode = -1;
    std::string out;
};

class StartupProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("mirrowend-start-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "script.txt") << "wait 0.5\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    Run start(const std::string& window)
    {
        std::string cmd = std::string(MIRROWEND_EXE) + " --headless --trace --window " + window +
                          " --data-dir " + (dir_ / "data").string() + " --script " + (dir_ / "script.txt").string() +
                          " 2>/dev/null";
        Run r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    fs::path dir_;
};

TEST_F(StartupProgramTest, WindowSizeChoosesTheResolutionSet)
{
    struct Case {
        const char* window;
        const char* line;
    } cases[] = {
        {"1080x1920", "log Resolution set res/HDR, content scale 4.2667, for a 1080 x 1920 frame"},
        {"768x1024", "log Resolution set res/HD, content scale 2.1333, for a 768 x 1024 frame"},
        {"320x480", "log Resolution set res/SD, content scale 1.0000, for a 320 x 480 frame"},
        {"2048x1536", "log Resolution set res/HDR, content scale 4.2667, for a 2048 x 1536 frame"},
    };
    for (const auto& c : cases) {
        Run r = start(c.window);
        EXPECT_EQ(r.exitCode, 0) << c.window << "\n" << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.window << "\n" << r.out;
    }
}

TEST_F(StartupProgramTest, MainSceneStartsWithTheSilentSoundAndTheLoopingMusic)
{
    Run r = start("270x480");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    size_t sound = r.out.find("sound res/sounds/muted.wav");
    size_t music = r.out.find("music play res/sounds/bgm.mp3");
    EXPECT_NE(sound, std::string::npos) << r.out;
    EXPECT_NE(music, std::string::npos) << r.out;
    EXPECT_LT(sound, music) << "the silent sound plays before the music starts";
}

TEST_F(StartupProgramTest, SwitchedOffInTheSettingsFileNeitherPlays)
{
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict>\n"
           "<key>OPTION_SOUND</key><false/>\n<key>OPTION_MUSIC</key><false/>\n"
           "</dict></plist>\n";
    Run r = start("270x480");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("sound res/"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("music play"), std::string::npos) << r.out;
}

} // namespace
