// The audio engine: the trace lines for every request, silent or not; every sound of the game
// decoding and playing on a real (dummy-driver) mixer; missing and broken files skipped.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::AudioEngine;

namespace {

// Sends play, pause, resume and stop requests to the shared AudioEngine and checks its return
// values, its trace lines and its log lines. A test opens the engine first, silent or on a mixer,
// then makes its requests and reads what the fixture collected in trace_ and logs_. Tests that
// need a mixer are skipped when none opens. The engine, the log and the trace outlive a test, so
// SetUp hooks them up and TearDown closes and unhooks them.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A mixer that needs no sound card, unless the environment names a driver.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The resource root is shared state that one test below moves to a temporary folder, so it
        // is set again before each test.
        engine::FileUtils::getInstance()->setResourceRoot(MIRROWEND_SOURCE_DIR);
        engine::setLogToStderr(false);
        // The sinks hold a pointer to this fixture, so they must be taken off before it is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        // A clock that stands still makes each trace line begin with "0.000", so whole lines can
        // be compared.
        engine::trace::setClock([] { return 0.0; });
        engine::trace::setCapture([this](const std::string& line) { trace_.push_back(line); });
    }
    void TearDown() override
    {
        // The engine is closed while the sinks are still in place, so a line written on closing
        // reaches vectors that exist.
        AudioEngine::getInstance()->close();
        engine::trace::setCapture(nullptr);
        engine::trace::setClock(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }
    // A real mixer on whatever driver the environment names (tests use the dummy one).
    bool openDevice() { return AudioEngine::getInstance()->open(false); }

    // Counts lines, not occurrences: a line naming the file twice adds one. Tests use it to show
    // that a failure is logged once however often it is asked for.
    int logsNaming(const std::string& what) const
    {
        int n = 0;
        for (const auto& l : logs_)
            n += l.find(what) != std::string::npos;
        return n;
    }

    std::vector<std::string> logs_;
    std::vector<std::string> trace_;
};

// The part before the dot becomes a test name, so these stems must differ and keep to letters,
// digits and underscores.
const char* const kSounds[] = {"button.wav",   "openwindow.wav", "blind.wav",    "game_clear.wav",
                               "linked.wav",   "grade_01.wav",   "grade_02.wav", "grade_03.wav",
                               "grade_04.wav", "grade_05.wav",   "grade_06.wav", "grade_07.wav",
                               "grade_08.wav", "muted.wav"};

bool resourceExists(const std::string& name)
{
    return fs::exists(std::string(MIRROWEND_SOURCE_DIR) + "/" + name);
}

} // namespace

TEST_F(AudioTest, SilentRunsTraceEveryRequestAndPlayNothing)
{
    ASSERT_TRUE(AudioEngine::getInstance()->open(true));
    auto* audio = AudioEngine::getInstance();
    // Without a mixer there is no channel to return, hence -1, though the request is still traced.
    EXPECT_EQ(audio->playEffect("res/sounds/button.wav"), -1);
    // The arguments after the name leave no mark in the trace; its expected line holds the name
    // alone.
    audio->playEffect("res/sounds/grade_03.wav", false, 1.0f, -0.5f, 0.3f);
    audio->playBackgroundMusic("res/sounds/bgm.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Stopping is not traced: the expected list ends with the resume.
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    std::vector<std::string> expected = {
        "0.000 sound res/sounds/button.wav", "0.000 sound res/sounds/grade_03.wav",
        "0.000 music play res/sounds/bgm.mp3", "0.000 music pause", "0.000 music resume"};
    EXPECT_EQ(trace_, expected);
    EXPECT_TRUE(logs_.empty());
}

// Adds a file name as parameter and inherits the sinks and the clean-up.
class AudioSoundTest : public AudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AudioSoundTest, DecodesAndPlays)
{
    std::string name = std::string("res/sounds/") + GetParam();
    if (!resourceExists(name)) GTEST_SKIP() << name << " is not there yet";
    // back() on an empty vector is undefined, so the message checks for lines first.
    if (!openDevice()) GTEST_SKIP() << "no audio device: " << (logs_.empty() ? "" : logs_.back());
    int channel = AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.5f, 0.8f);
    // A channel number of 0 or more means the file was decoded and given to the mixer; -1 would
    // mean it was skipped.
    EXPECT_GE(channel, 0) << (logs_.empty() ? "" : logs_.back());
    EXPECT_EQ(trace_, std::vector<std::string>{"0.000 sound " + name});
    AudioEngine::getInstance()->stopAllEffects();
}

// GoogleTest does not accept a dot in a test name, so "grade_01.wav" becomes "grade_01".
INSTANTIATE_TEST_SUITE_P(EverySound, AudioSoundTest, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string n = info.param;
    return n.substr(0, n.find('.'));
});

TEST_F(AudioTest, TheMusicDecodesAndLoopsUntilPaused)
{
    const std::string name = "res/sounds/bgm.mp3";
    if (!resourceExists(name)) GTEST_SKIP() << name << " is not there yet";
    if (!openDevice()) GTEST_SKIP() << "no audio device";
    auto* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic(name);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << (logs_.empty() ? "" : logs_.back());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // front() is evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(AudioTest, MissingAndBrokenFilesAreTracedLoggedOnceAndSkipped)
{
    if (!openDevice()) GTEST_SKIP() << "no audio device";
    auto* audio = AudioEngine::getInstance();
    EXPECT_EQ(audio->playEffect("res/sounds/no_such_sound.wav"), -1);
    // The same request again: it must fail the same way without a second log line.
    EXPECT_EQ(audio->playEffect("res/sounds/no_such_sound.wav"), -1);
    EXPECT_EQ(logsNaming("no_such_sound.wav"), 1);

    // The process id keeps test runs going on at the same time from sharing a file.
    fs::path broken = fs::temp_directory_path() / ("mirrowend-broken-" + std::to_string(::getpid()) + ".wav");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // engine reads it. It starts like a WAV file, so it is the decoding that fails, not the search
    // for the file.
    std::ofstream(broken) << "RIFF but nothing a decoder wants";
    EXPECT_EQ(audio->playEffect(broken.string()), -1);
    EXPECT_EQ(audio->playEffect(broken.string()), -1);
    EXPECT_EQ(logsNaming(broken.filename().string()), 1);
    fs::remove(broken);

    audio->playBackgroundMusic("res/sounds/no_such_music.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logsNaming("no_such_music.mp3"), 1);

    // The trace says what was asked, heard or not.
    ASSERT_EQ(trace_.size(), 5u);
    // The five lines are two for the missing sound, two for the broken one and one for the music.
    // Repeats are traced although they are not logged again.
    EXPECT_EQ(trace_[0], "0.000 sound res/sounds/no_such_sound.wav");
    EXPECT_EQ(trace_[2], "0.000 sound " + broken.string());
    EXPECT_EQ(trace_[4], "0.000 music play res/sounds/no_such_music.mp3");
}

// A page writes the sounds and the music into place after its first frame: what was missing is
// looked for again, the music asked for starts (paused if the game had paused it), and nothing
// is logged twice or traced again.
TEST_F(AudioTest, FilesThatArriveLaterPlayAndTheMusicStarts)
{
    if (!openDevice()) GTEST_SKIP() << "no audio device";
    fs::path root = fs::temp_directory_path() / ("mirrowend-late-" + std::to_string(::getpid()));
    fs::create_directories(root / "res" / "sounds");
    // From here the engine looks in a tree that has the folders but no files. The next SetUp
    // points it back.
    engine::FileUtils::getInstance()->setResourceRoot(root.string());
    auto* audio = AudioEngine::getInstance();
    // This first miss must not be held against the file for good, or the play after the copy would
    // fail too.
    EXPECT_EQ(audio->playEffect("res/sounds/button.wav"), -1);
    audio->playBackgroundMusic("res/sounds/bgm.mp3");
    // Pausing music that has not started must be remembered until its file comes.
    audio->pauseBackgroundMusic();
    audio->filesArrived(); // nothing came yet
    EXPECT_EQ(logsNaming("bgm.mp3"), 1);

    const fs::path sounds = fs::path(MIRROWEND_SOURCE_DIR) / "res" / "sounds";
    fs::copy_file(sounds / "button.wav", root / "res" / "sounds" / "button.wav");
    audio->filesArrived(); // the effects only
    EXPECT_GE(audio->playEffect("res/sounds/button.wav"), 0);
    // The music is still missing after this second look, and it must not be logged again.
    EXPECT_EQ(logsNaming("bgm.mp3"), 1);

    fs::copy_file(sounds / "bgm.mp3", root / "res" / "sounds" / "bgm.mp3");
    // Starting late music answers an old request, so the trace must stay at this length.
    const size_t traced = trace_.size();
    audio->filesArrived();
    EXPECT_EQ(trace_.size(), traced) << trace_.back();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "it was paused";
    audio->resumeBackgroundMusic();
    // The resume alone starts the sound; the game does not have to ask for the music again.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The one line is from the first miss; the later play that worked adds none.
    EXPECT_EQ(logsNaming("button.wav"), 1);
    fs::remove_all(root);
}
