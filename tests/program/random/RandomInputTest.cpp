// The impatient player let loose on the whole game: a few seeded runs of random taps, drags,
// back keys and trips to the background, every rule checked after every event. A run can be
// made longer or replayed from the environment:
//   MIRROWEND_RANDOM_SEED=S MIRROWEND_RANDOM_EVENTS=N MIRROWEND_RANDOM_FRAME=WxH
//   MIRROWEND_RANDOM_LEVEL=L MIRROWEND_RANDOM_SHOTS=K build/tests/program_tests --gtest_filter='RandomInput*'
// (K: a shot after every K-th event, into the test's directory, which is kept).
#include "../ProgramRun.h"
#include "RandomInputDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    RandomInputOptions o = options(99, 150, 1);
    o.workDir = path("driver");
    std::filesystem::create_directories(o.workDir);
    RandomInputDriver driver(o);
    const std::string failure = driver.run();
    ASSERT_TRUE(failure.empty()) << failure;

    write("session.txt", driver.getSessionScript());
    std::filesystem::create_directories(path("replay"));
    const auto settings = std::filesystem::path(o.workDir) / "session-settings.plist";
    if (std::filesystem::exists(settings))
        std::filesystem::copy_file(settings, path("replay/settings.plist"));
    ProgramResult r = run("--headless --trace --seed " + std::to_string(driver.getSessionSeed()) +
                          " --script " + path("session.txt") + " --data-dir " + path("replay"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Log lines differ: the program loads its resources each run, the driver once.
    auto withoutLogs = [](const std::string& trace) {
        std::vector<std::string> lines;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(" log ") == std::string::npos) lines.push_back(line);
        return lines;
    };
    const auto played = withoutLogs(driver.getSessionTrace());
    EXPECT_GT(played.size(), 20u);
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

} // namespace
