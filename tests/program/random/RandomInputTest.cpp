// The impatient player let loose on the whole game: a few seeded runs of random taps, drags,
// back keys and trips to the background, every rule checked after every event. A run can be
// made longer or replayed from the environment:
//   MIRROWEND_RANDOM_SEED=S MIRROWEND_RANDOM_EVENTS=N MIRROWEND_RANDOM_FRAME=WxH
//   MIRROWEND_RANDOM_LEVEL=L MIRROWEND_RANDOM_SHOTS=K build/tests/program_tests --gtest_filter='RandomInput*'
// (K: a shot after every K-th event, into the test's directory, which is kept).
#include "../ProgramRun.h"
#include "RandomInputDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

long long fromEnvironment(const char* name, long long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

class RandomInputTest : public ProgramRun {
  protected:
    void TearDown() override
    {
        // What a failed or a photographed run left behind stays for a look.
        if (!HasFailure() && fromEnvironment("MIRROWEND_RANDOM_SHOTS", 0) == 0) ProgramRun::TearDown();
    }

    // The options of a run, the environment's over the given ones.
    RandomInputOptions options(uint64_t seed, int events, int savedLevel) const
    {
        RandomInputOptions o;
        o.seed =
            static_cast<uint64_t>(fromEnvironment("MIRROWEND_RANDOM_SEED", static_cast<long long>(seed)));
        o.events = static_cast<int>(fromEnvironment("MIRROWEND_RANDOM_EVENTS", events));
        o.savedLevel = static_cast<int>(fromEnvironment("MIRROWEND_RANDOM_LEVEL", savedLevel));
        o.shotEvery = static_cast<int>(fromEnvironment("MIRROWEND_RANDOM_SHOTS", 0));
        if (const char* frame = std::getenv("MIRROWEND_RANDOM_FRAME"))
            std::sscanf(frame, "%dx%d", &o.frameWidth, &o.frameHeight);
        o.workDir = dir_.string();
        return o;
    }
};

TEST_F(RandomInputTest, FromTheFirstLevelEveryRuleHoldsAfterEveryEvent)
{
    RandomInputDriver driver(options(20261224, 2000, 1));
    const std::string failure = driver.run();
    ASSERT_TRUE(failure.empty()) << failure;
    std::printf("%s\n", driver.getSummary().c_str());
    // The player got deep enough for the rules to mean something.
    EXPECT_GT(driver.getSolves(), 3);
    EXPECT_GT(driver.getResults(), 3);
    EXPECT_GT(driver.getQuits(), 0);
    EXPECT_GT(driver.getSavedLevel(), 3);
}

TEST_F(RandomInputTest, AtTheLastLevelsEveryRuleHoldsAfterEveryEvent)
{
    RandomInputDriver driver(options(7, 2000, 249));
    const std::string failure = driver.run();
    ASSERT_TRUE(failure.empty()) << failure;
    std::printf("%s\n", driver.getSummary().c_str());
    EXPECT_GT(driver.getSolves(), 1);
    EXPECT_GE(driver.getSavedLevel(), 251) << "the catalogue's last level cleared (endless levels follow it)";
}

// The driver's session is the program's: its script played by the real program gives the trace
// the driver saw, line for line.
TEST_F(RandomInputTest, ASessionReplaysInTheProgramAsTheDriverPlayedIt)
{
    // Log lines differ: the program loads its resources each run, the driver once.
    auto withoutLogs = [](const std::string& trace) {
        std::vector<std::string> lines;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(" log ") == std::string::npos) lines.push_back(line);
        return lines;
    };
    // The last session of a run may have only just begun (the player quit near its end): the
    // first of a few seeds whose last session has something to say is replayed.
    std::unique_ptr<RandomInputDriver> player;
    std::vector<std::string> played;
    for (uint64_t seed : {99, 101, 102, 103, 104}) {
        RandomInputOptions o = options(seed, 150, 1);
        o.workDir = path("driver");
        std::filesystem::remove_all(o.workDir);
        std::filesystem::create_directories(o.workDir);
        player = std::make_unique<RandomInputDriver>(o);
        const std::string failure = player->run();
        ASSERT_TRUE(failure.empty()) << failure;
        played = withoutLogs(player->getSessionTrace());
        if (played.size() > 20) break;
    }
    ASSERT_GT(played.size(), 20u) << "no seed's last session got far enough to mean something";
    RandomInputDriver& driver = *player;
    write("session.txt", driver.getSessionScript());
    std::filesystem::create_directories(path("replay"));
    const auto settings = std::filesystem::path(path("driver")) / "session-settings.plist";
    if (std::filesystem::exists(settings))
        std::filesystem::copy_file(settings, path("replay/settings.plist"));
    ProgramResult r = run("--headless --trace --seed " + std::to_string(driver.getSessionSeed()) +
                          " --script " + path("session.txt") + " --data-dir " + path("replay"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(withoutLogs(r.out), played);
}

// Every resolution set, at its own size and at a phone's: the frame's height picks the set, so
// the art, the layout and every touch target are those of that set. Three seeds take turns.
struct FrameCase {
    int width, height;
    const char* set;
    uint64_t seed;
};

class RandomInputEverySetTest : public RandomInputTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(RandomInputEverySetTest, EveryRuleHoldsAfterEveryEvent)
{
    const FrameCase& c = GetParam();
    RandomInputOptions o = options(c.seed, 3000, 1);
    if (!std::getenv("MIRROWEND_RANDOM_FRAME")) {
        o.frameWidth = c.width;
        o.frameHeight = c.height;
    }
    RandomInputDriver driver(o);
    const std::string failure = driver.run();
    ASSERT_TRUE(failure.empty()) << c.set << " " << c.width << "x" << c.height << ": " << failure;
    std::printf("%s at %dx%d (%s)\n", driver.getSummary().c_str(), o.frameWidth, o.frameHeight, c.set);
    EXPECT_GT(driver.getSolves(), 3) << "the player got onto the boards";
    EXPECT_NE(driver.getSessionTrace().find(std::string("Resolution set res/") + c.set + ","),
              std::string::npos)
        << "the frame picks its set";
}

INSTANTIATE_TEST_SUITE_P(Frames, RandomInputEverySetTest,
                         ::testing::Values(FrameCase{320, 480, "SD", 1}, FrameCase{270, 480, "SD", 2},
                                           FrameCase{768, 1024, "HD", 3}, FrameCase{540, 960, "HD", 1},
                                           FrameCase{1536, 2048, "HDR", 2}, FrameCase{1080, 1920, "HDR", 3}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Shots at the largest frames: drawn and saved in the middle of whatever the player is doing,
// each a PNG of the frame's full size.
TEST_F(RandomInputTest, ShotsAtTheHighResolutionSetAreWholeFrames)
{
    struct Frame {
        int width, height;
    };
    for (Frame f : {Frame{1080, 1920}, Frame{1536, 2048}}) {
        RandomInputOptions o = options(11, 600, 1);
        o.frameWidth = f.width;
        o.frameHeight = f.height;
        o.shotEvery = 150;
        o.workDir = path(std::to_string(f.width));
        std::filesystem::create_directories(o.workDir);
        RandomInputDriver driver(o);
        const std::string failure = driver.run();
        ASSERT_TRUE(failure.empty()) << failure;
        EXPECT_GE(driver.getShots(), 3) << f.width << "x" << f.height;
        int checked = 0;
        for (const auto& e : std::filesystem::directory_iterator(o.workDir)) {
            if (e.path().extension() != ".png") continue;
            std::ifstream in(e.path(), std::ios::binary);
            unsigned char h[24] = {};
            in.read(reinterpret_cast<char*>(h), sizeof h);
            auto be32 = [&](int at) {
                return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
            };
            EXPECT_EQ(be32(16), f.width) << e.path();
            EXPECT_EQ(be32(20), f.height) << e.path();
            ++checked;
        }
        EXPECT_EQ(checked, driver.getShots()) << f.width << "x" << f.height;
    }
}

// Two copies of the game on one data directory at once, as a player who starts it twice: each
// plays its own random session; the level either stored never goes down in the other's runs,
// and the file keeps the larger of the two at the end.
TEST_F(RandomInputTest, TwoCopiesOnOneDataDirectoryNeverLowerTheSavedLevel)
{
    const std::string shared = path("shared-data");
    std::filesystem::create_directories(shared);
    struct Copy {
        pid_t pid;
        int fd;
    };
    std::vector<Copy> copies;
    for (uint64_t seed : {5u, 6u}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            RandomInputOptions o = options(seed, 1500, 1);
            o.workDir = path("copy" + std::to_string(seed));
            std::filesystem::create_directories(o.workDir);
            o.sharedDataDir = shared;
            RandomInputDriver driver(o);
            std::string report = driver.run();
            if (report.empty()) report = "saved level " + std::to_string(driver.getSavedLevel());
            (void)!::write(fds[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        copies.push_back({pid, fds[0]});
    }
    int largest = 0;
    for (const Copy& c : copies) {
        std::string report;
        char buf[4096];
        for (ssize_t n; (n = ::read(c.fd, buf, sizeof buf)) > 0;)
            report.append(buf, static_cast<size_t>(n));
        ::close(c.fd);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(report.rfind("saved level ", 0), 0u) << report;
        largest = std::max(largest, std::atoi(report.c_str() + 12));
    }
    EXPECT_GT(largest, 2) << "the copies cleared levels";
    std::ifstream in(std::filesystem::path(shared) / "settings.plist");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("<key>IMAGECACHE_STD</key>");
    ASSERT_NE(at, std::string::npos) << text;
    const size_t number = text.find("<integer>", at);
    ASSERT_NE(number, std::string::npos) << text;
    EXPECT_EQ(std::atoi(text.c_str() + number + 9), largest) << text;
}

} // namespace
