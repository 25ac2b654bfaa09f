// The application core: resolution sets, stored progress, the music rules and the texts.
#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh settings store in its own temporary data directory; the engine's trace is captured.
class AppCoreTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The process id and the test's name keep programs running side by side, and the tests in
        // one program, out of each other's files; remove_all clears what an earlier run with the
        // same id left.
        dir_ = fs::temp_directory_path() / ("mirrowend-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::UserDefault::setDataDirectory(dir_.string());
        engine::AudioEngine::getInstance()->open(true);
        // Drops the text up to the first space, so what is stored begins with the kind, as in
        // "music pause". A line without a space is kept whole, since npos + 1 wraps to 0.
        engine::trace::setCapture(
            [this](const std::string& line) { trace_.push_back(line.substr(line.find(' ') + 1)); });
    }
    void TearDown() override
    {
        // The capture lambda holds this fixture's `this`, so it is taken out before the fixture is
        // destroyed; a later trace line would otherwise write to a dead trace_.
        engine::trace::setCapture(nullptr);
        fs::remove_all(dir_);
    }
    // Reads the settings file again, as a new process would.
    void restart() { engine::UserDefault::setDataDirectory(dir_.string()); }
    std::vector<std::string> musicLines() const
    {
        std::vector<std::string> out;
        for (const auto& l : trace_)
            if (l.rfind("music ", 0) == 0) out.push_back(l);
        return out;
    }

    fs::path dir_;
    std::vector<std::string> trace_;
};

TEST(ResolutionSet, ChosenByFrameHeightOnly)
{
    // The heights sit on both sides of the limits: 480 still takes SD and 481 HD, 1024 still HD
    // and 1025 HDR. The width goes into the failure message alone, and 9999 x 481 giving HD shows
    // that it has no say.
    struct Case {
        float width, height;
        const char* directory;
        float scale;
    } cases[] = {
        {1080, 1920, "res/HDR", 2048.0f / 480},
        {768, 1024, "res/HD", 1024.0f / 480},
        {320, 480, "res/SD", 1.0f},
        {2048, 1536, "res/HDR", 2048.0f / 480},
        {600, 1025, "res/HDR", 2048.0f / 480},
        {9999, 481, "res/HD", 1024.0f / 480},
        {100, 479, "res/SD", 1.0f},
    };
    for (const auto& c : cases) {
        const ResolutionSet& set = chooseResolutionSet(c.height);
        EXPECT_STREQ(set.directory, c.directory) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(contentScaleFactorOf(set), c.scale) << c.width << " x " << c.height;
    }
}

TEST_F(AppCoreTest, SavedLevelStartsAtOneAndNeverDecreases)
{
    auto* gm = GameManager::getInstance();
    EXPECT_EQ(gm->getSavedLevel(1), 1);
    gm->setSavedLevel(1, 2);
    EXPECT_EQ(gm->getSavedLevel(1), 2);
    // Clearing the trace here leaves just what the next two calls write, so an empty trace shows
    // that neither 2 nor 1 over a stored 2 led to a write.
    trace_.clear();
    gm->setSavedLevel(1, 2); // replaying a level stores nothing
    gm->setSavedLevel(1, 1);
    EXPECT_EQ(gm->getSavedLevel(1), 2);
    EXPECT_TRUE(trace_.empty()) << trace_.front();
    gm->setSavedLevel(1, 251);
    restart();
    EXPECT_EQ(gm->getSavedLevel(1), 251);
}

TEST_F(AppCoreTest, AStoredLevelOutsideTheCatalogueIsReadIntoItWithOneLine)
{
    struct Case {
        const char* stored; // the value element in the file
        int level;
        bool logged;
    };
    // Numbers are held to 1 to 10000, a fraction is cut off (7.5 gives 7) and values that are no
    // number give 1. A line is logged where the level differs from what was stored or the value is
    // of no use; 9.0 and the text 12 are whole numbers and pass without one.
    const Case cases[] = {
        {"<integer>0</integer>", 1, true},
        {"<integer>-1</integer>", 1, true},
        {"<integer>-2147483648</integer>", 1, true},
        {"<integer>99999999999</integer>", 10000, true},
        {"<integer>10001</integer>", 10000, true},
        {"<integer>252</integer>", 252, false}, // an endless level, made again from its number
        {"<real>nan</real>", 1, true},
        {"<real>inf</real>", 10000, true},
        {"<real>-inf</real>", 1, true},
        {"<real>7.5</real>", 7, true},
        {"<string>12</string>", 12, false}, // an edited file's whole number is that number
        {"<string>10300</string>", 10000, true},
        {"<string>12 levels</string>", 1, true},
        {"<true/>", 1, true},
        {"<integer>1</integer>", 1, false},
        {"<integer>251</integer>", 251, false},
        {"<real>9.0</real>", 9, false},
    };
    auto* gm = GameManager::getInstance();
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // restart() reads it.
        std::ofstream(dir_ / "settings.plist")
            << "<plist><dict><key>IMAGECACHE_STD</key>" << c.stored << "</dict></plist>";
        restart();
        std::vector<std::string> logs;
        engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
        EXPECT_EQ(gm->getSavedLevel(1), c.level) << c.stored;
        // The second read must give the same level without a second log line; logs.size() below
        // counts both reads and the submission.
        EXPECT_EQ(gm->getSavedLevel(1), c.level) << c.stored;
        trace_.clear();
        gm->submitLeaderboard(); // the cleared count cannot overflow
        // The sink refers to the local logs, so it goes before the ASSERT lines, which can leave
        // the test early.
        engine::setLogSink(nullptr);
        ASSERT_EQ(logs.size(), c.logged ? 1u : 0u) << c.stored;
        if (c.logged) {
            EXPECT_NE(logs[0].find("IMAGECACHE_STD"), std::string::npos) << logs[0];
        }
        ASSERT_EQ(trace_.size(), 1u);
        // One less than the level read is submitted: 10000 gives 9999, and a value read as 1 gives
        // 0.
        EXPECT_NE(trace_[0].find(" " + std::to_string(c.level - 1)), std::string::npos) << trace_[0];
    }
}

// The first clear after a saved level that could not be read keeps the file as it was, so an
// edited or damaged value is not simply lost under the new one.
TEST_F(AppCoreTest, AnUnreadableSavedLevelIsKeptBeforeTheFirstClearReplacesIt)
{
    auto* gm = GameManager::getInstance();
    for (const char* stored :
         {"<true/>", "<real>nan</real>", "<string>level 37</string>", "<integer>-5</integer>"}) {
        // The copy from the previous case is removed, so the comparison below cannot be made with
        // an old file.
        fs::remove(dir_ / "settings.plist.corrupt");
        // OPTION_MUSIC is stored as false because the read at the end has true as its default:
        // false there proves that the other setting outlived the replacement.
        const std::string original = std::string("<plist><dict><key>IMAGECACHE_STD</key>") + stored +
                                     "<key>OPTION_MUSIC</key><false/></dict></plist>";
        std::ofstream(dir_ / "settings.plist") << original;
        restart();
        engine::setLogSink([](const std::string&) {});
        ASSERT_EQ(gm->getSavedLevel(1), 1) << stored;
        // Reading gave 1, so 2 is a higher level and is stored; this is the write that must first
        // set the old file aside.
        gm->setSavedLevel(1, 2);
        engine::setLogSink(nullptr);
        // If no copy was made the stream does not open, text stays empty and the comparison fails.
        std::ifstream kept(dir_ / "settings.plist.corrupt");
        const std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, original) << stored << ": the old file is kept";
        restart();
        EXPECT_EQ(gm->getSavedLevel(1), 2) << stored;
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("OPTION_MUSIC", true)) << stored;
    }
}

TEST_F(AppCoreTest, OnlyModeOneStoresProgress)
{
    auto* gm = GameManager::getInstance();
    gm->setSavedLevel(1, 7);
    // Modes 2 and 0 read as level 1 even with 7 stored for mode 1, and writing 50 to them leaves
    // neither a trace line nor a change in mode 1.
    EXPECT_EQ(gm->getSavedLevel(2), 1);
    EXPECT_EQ(gm->getSavedLevel(0), 1);
    trace_.clear();
    gm->setSavedLevel(2, 50);
    gm->setSavedLevel(0, 50);
    EXPECT_TRUE(trace_.empty());
    EXPECT_EQ(gm->getSavedLevel(1), 7);
}

TEST_F(AppCoreTest, LeaderboardGetsClearedLevelCount)
{
    auto* gm = GameManager::getInstance();
    gm->setSavedLevel(1, 5);
    trace_.clear();
    gm->submitLeaderboard();
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_EQ(trace_[0].rfind("platform submitScore ", 0), 0u) << trace_[0];
    EXPECT_NE(trace_[0].find(" 4"), std::string::npos) << trace_[0];
}

TEST_F(AppCoreTest, SoundIdsOutsideTheTablePlayTheSilentSound)
{
    // Both ends of the table are tried: 1 and 14 have their own files, while 0, 15 and -1 fall
    // back to muted.wav. The grade sounds are offset by 5, so grade_01 is id 6 and grade_08 id 13.
    struct Case {
        int id;
        const char* file;
    } cases[] = {{0, "muted.wav"},  {15, "muted.wav"}, {14, "refused.wav"}, {-1, "muted.wav"},
                 {1, "button.wav"}, {5, "linked.wav"}, {6, "grade_01.wav"}, {13, "grade_08.wav"}};
    for (const auto& c : cases) {
        trace_.clear();
        AudioManager::getInstance()->playSound(c.id);
        ASSERT_EQ(trace_.size(), 1u) << c.id;
        EXPECT_EQ(trace_[0], std::string("sound res/sounds/") + c.file);
    }
}

TEST_F(AppCoreTest, SwitchesDefaultOnAndSurviveARestart)
{
    auto* audio = AudioManager::getInstance();
    EXPECT_TRUE(audio->isEnableSound());
    EXPECT_TRUE(audio->isEnableMusic());
    audio->setEnableSound(false);
    audio->setEnableMusic(false);
    restart();
    EXPECT_FALSE(audio->isEnableSound());
    EXPECT_FALSE(audio->isEnableMusic());

    trace_.clear();
    audio->playSound(1);
    audio->playMusic(0);
    EXPECT_TRUE(trace_.empty()) << "nothing plays while switched off";
}

TEST_F(AppCoreTest, PlayerPauseSurvivesBackgroundAndForeground)
{
    auto* audio = AudioManager::getInstance();
    audio->playMusic(0);
    audio->pauseMusic();
    audio->setEnableMusic(false);
    audio->pauseMusicSystem();
    audio->resumeMusicSystem();
    // The player's own pause must outlast the system pair: the exact list shows that switching
    // off, going to the background and coming back added no line after the first pause.
    EXPECT_EQ(musicLines(), (std::vector<std::string>{"music play res/sounds/bgm.mp3", "music pause"}));

    // Switching music on again from the options resumes where it stopped.
    audio->setEnableMusic(true);
    audio->resumeMusic();
    EXPECT_FALSE(audio->isPausedMusic());
    EXPECT_EQ(musicLines().back(), "music resume");
}

TEST_F(AppCoreTest, BackgroundPausesAndForegroundResumesPlayingMusic)
{
    auto* audio = AudioManager::getInstance();
    audio->playMusic(0);
    audio->pauseMusicSystem();
    audio->resumeMusicSystem();
    EXPECT_EQ(musicLines(),
              (std::vector<std::string>{"music play res/sounds/bgm.mp3", "music pause", "music resume"}));
}

TEST_F(AppCoreTest, MusicSwitchedOffAtStartStartsFromTheBeginningWhenSwitchedOn)
{
    auto* audio = AudioManager::getInstance();
    audio->setEnableMusic(false);
    audio->playMusic(0); // start-up: nothing
    EXPECT_TRUE(musicLines().empty());
    audio->setEnableMusic(true);
    // The options screen: nothing was paused, so the music starts.
    if (audio->isPausedMusic())
        audio->resumeMusic();
    else
        audio->playMusic(0);
    // A single play line and no resume: playMusic(0) while switched off left nothing paused, so
    // isPausedMusic() was false and the else branch ran.
    EXPECT_EQ(musicLines(), (std::vector<std::string>{"music play res/sounds/bgm.mp3"}));
}

TEST(StringManagerChoice, TheFirstDeviceLanguageOnOfferWinsWithItsFallbacks)
{
    using Offered = std::vector<std::pair<std::string, std::string>>;
    // The first of a pair is the set's name, which is returned; the second is the language tag
    // matched with the device's. They differ for Korean: ko-kr matches ko and gives kr.
    const Offered game = {{"en", "en"}, {"kr", "ko"}, {"ja", "ja"}, {"zh", "zh"},
                          {"es", "es"}, {"pt", "pt"}, {"fr", "fr"}, {"de", "de"}};
    struct Case {
        std::vector<std::string> device;
        Offered offered;
        const char* chosen;
    };
    // The device's order decides, not the offer's: with nl, de and fr on the device the answer is
    // de, although fr stands earlier in game. A region falls back to its plain language, so pt-pt
    // finds pt.
    const Case cases[] = {
        {{"ko-kr"}, game, "kr"},
        {{"pt-pt"}, game, "pt"},
        {{"pt"}, game, "pt"},
        {{"zh-cn"}, game, "zh"},
        {{"zh-hans-sg"}, game, "zh"},
        // Traditional Chinese goes on down the list, and ends in English.
        {{"zh-tw"}, game, "en"},
        {{"zh-hk", "ja-jp"}, game, "ja"},
        {{"zh-hant"}, game, "en"},
        {{"nl-nl", "de-de", "fr-fr"}, game, "de"},
        {{}, game, "en"},
        // A Traditional set, once there is one, serves exactly those readers.
        {{"zh-tw"}, {{"en", "en"}, {"zh", "zh"}, {"tw", "zh-hant"}}, "tw"},
        {{"zh-cn"}, {{"en", "en"}, {"tw", "zh-hant"}, {"zh", "zh"}}, "zh"},
        // No English on offer: the first language.
        {{"nl"}, {{"kr", "ko"}}, "kr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringManager::chooseLanguage(c.device, c.offered), c.chosen)
            << (c.device.empty() ? "(none)" : c.device.front());
    EXPECT_EQ(StringManager::getLocaleFile("pt"), "res/locales/pt.xml");
}

TEST(StringManagerText, MissingKeyGivesEmptyTextAndOneLogLine)
{
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    engine::setLogToStderr(false);
    auto* strings = StringManager::getInstance();
    const char* first = strings->getString("no_such_key_anywhere");
    const char* again = strings->getString("no_such_key_anywhere");
    // The sink and the stderr switch are put back before the ASSERT lines, which can return early
    // and would leave the sink referring to a dead lines.
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "");
    // Compares the pointers, not the characters: both lookups return the same empty text.
    EXPECT_EQ(first, again);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_key_anywhere"), std::string::npos);
}

} // namespace
