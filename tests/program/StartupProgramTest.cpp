// Start-up of the real program, watched from outside through its trace: the resolution set for
// any window size, and the silent sound and the looping music as the main scene starts.
#include "ProgramRun.h"

#include <filesystem>
#include <string>

namespace {

// Every start rewrites the same half-second script and runs a fresh process on it, so a test can
// start the program several times and no state in memory carries over.
class StartupProgramTest : public ProgramRun {
  protected:
    ProgramResult start(const std::string& window)
    {
        write("script.txt", "wait 0.5\n");
        return run("--headless --trace --window " + window + " --script " + path("script.txt"));
    }
};

TEST_F(StartupProgramTest, WindowSizeChoosesTheResolutionSet)
{
    // The content scale goes with the set and not with the window: frames 1920 and 1536 high both
    // expect 4.2667 with res/HDR, and both frames 1024 high expect 2.1333 although their widths
    // differ.
    struct Case {
        const char* window;
        const char* line;
    } cases[] = {
        {"1080x1920", "log Resolution set res/HDR, content scale 4.2667, for a 1080 x 1920 frame"},
        {"768x1024", "log Resolution set res/HD, content scale 2.1333, for a 768 x 1024 frame"},
        {"320x480", "log Resolution set res/SD, content scale 1.0000, for a 320 x 480 frame"},
        {"2048x1536", "log Resolution set res/HDR, content scale 4.2667, for a 2048 x 1536 frame"},
        {"600x1024", "log Resolution set res/HD, content scale 2.1333, for a 600 x 1024 frame"},
        {"480x480", "log Resolution set res/SD, content scale 1.0000, for a 480 x 480 frame"},
    };
    for (const auto& c : cases) {
        ProgramResult r = start(c.window);
        EXPECT_EQ(r.exitCode, 0) << c.window << "\n" << r.err;
        // Exactly one match is asked for, so a set chosen twice fails as well as a wrong one.
        EXPECT_EQ(r.linesWith(c.line).size(), 1u) << c.window << "\n" << r.out;
    }
}

TEST_F(StartupProgramTest, MainSceneStartsWithTheSilentSoundAndTheLoopingMusic)
{
    ProgramResult r = start("270x480");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    size_t sound = r.out.find("sound res/sounds/muted.wav");
    size_t music = r.out.find("music play res/sounds/bgm.mp3");
    // Both finds must be checked before the order: npos is the largest size_t, so a missing music
    // line would still compare as later than the sound.
    EXPECT_NE(sound, std::string::npos) << r.out;
    EXPECT_NE(music, std::string::npos) << r.out;
    EXPECT_LT(sound, music) << "the silent sound plays before the music starts";
}

TEST_F(StartupProgramTest, SwitchedOffInTheSettingsFileNeitherPlays)
{
    // The settings have to be on disk before the program starts, and their folder before the file.
    std::filesystem::create_directories(path("data"));
    write("data/settings.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<plist version=\"1.0\"><dict>\n"
                                 "<key>OPTION_SOUND</key><false/>\n<key>OPTION_MUSIC</key><false/>\n"
                                 "</dict></plist>\n");
    ProgramResult r = start("270x480");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The short prefix matches any sound file, not just muted.wav, so no other sound may slip
    // through.
    EXPECT_EQ(r.out.find("sound res/"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("music play"), std::string::npos) << r.out;
}

} // namespace

namespace {

TEST_F(StartupProgramTest, KoreanDevicesReadTheKoreanTextsAndEveryOtherTheEnglish)
{
    write("script.txt", "wait 0.1\n");
    // The last two rows set --lang against the locale in both directions, so the argument has to
    // win each time.
    struct Case {
        const char* env;
        const char* args;
        const char* file;
    } cases[] = {
        {"LANG=ko_KR.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=", "", "res/locales/kr.xml"},
        {"LANG=ja_JP.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=", "", "res/locales/en.xml"},
        {"LANG=fr_FR.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=", "", "res/locales/en.xml"},
        {"LANG=ko_KR.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=", "--lang en", "res/locales/en.xml"},
        {"LANG=C LANGUAGE= LC_ALL= LC_MESSAGES=", "--lang kr", "res/locales/kr.xml"},
    };
    for (const auto& c : cases) {
        // Empty LC_ALL, LC_MESSAGES and LANGUAGE count as unset, which keeps the test machine's
        // own values from overriding the row's LANG.
        executable_ = std::string("env ") + c.env + " " + MIRROWEND_EXE;
        ProgramResult r =
            run(std::string("--headless --trace ") + c.args + " --script " + path("script.txt"));
        ASSERT_EQ(r.exitCode, 0) << c.env << " " << c.args << "\n" << r.err;
        bool found = false;
        for (const auto& l : r.lines())
            if (l.find(std::string("log Texts from ") + c.file) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.env << " " << c.args << "\n" << r.out;
    }
}

} // namespace
