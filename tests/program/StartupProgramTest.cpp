// Start-up of the real program, watched from outside through its trace: the resolution set for
// any window size, and the silent sound and the looping music as the main scene starts.
#include "ProgramRun.h"

#include <filesystem>
#include <string>

namespace {

class StartupProgramTest : public ProgramRun {
  protected:
    // Plays a script that only waits half a second, so the trace holds what start-up does by
    // itself. The window is given as WIDTHxHEIGHT. The data directory is left as it is, so
    // settings a test wrote beforehand are still there when the program starts.
    ProgramResult start(const std::string& window)
    {
        write("script.txt", "wait 0.5\n");
        return run("--headless --trace --window " + window + " --script " + path("script.txt"));
    }
};

TEST_F(StartupProgramTest, WindowSizeChoosesTheResolutionSet)
{
    // The scale goes with the set and not with the exact window: 1080 x 1920 and 2048 x 1536 both
    // give 4.2667, 768 x 1024 and 600 x 1024 both give 2.1333.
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
        // A failed expectation lets the loop go on, so one run reports every window that goes
        // wrong.
        EXPECT_EQ(r.exitCode, 0) << c.window << "\n" << r.err;
        // Exactly one such line: a set that is never logged fails here, and so does one logged
        // twice.
        EXPECT_EQ(r.linesWith(c.line).size(), 1u) << c.window << "\n" << r.out;
    }
}

TEST_F(StartupProgramTest, MainSceneStartsWithTheSilentSoundAndTheLoopingMusic)
{
    ProgramResult r = start("270x480");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    size_t sound = r.out.find("sound res/sounds/muted.wav");
    size_t music = r.out.find("music play res/sounds/bgm.mp3");
    // Both finds are checked before they are compared: a missing music line gives npos, the
    // largest size_t, and the order check alone would then pass.
    EXPECT_NE(sound, std::string::npos) << r.out;
    EXPECT_NE(music, std::string::npos) << r.out;
    EXPECT_LT(sound, music) << "the silent sound plays before the music starts";
}

TEST_F(StartupProgramTest, SwitchedOffInTheSettingsFileNeitherPlays)
{
    std::filesystem::create_directories(path("data"));
    write("data/settings.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<plist version=\"1.0\"><dict>\n"
                                 "<key>OPTION_SOUND</key><false/>\n<key>OPTION_MUSIC</key><false/>\n"
                                 "</dict></plist>\n");
    ProgramResult r = start("270x480");
    // The run must have succeeded first, since a program that died early would leave a trace
    // without sound or music and pass the checks below.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The bare prefix covers every sound under res/, not just the silent one.
    EXPECT_EQ(r.out.find("sound res/"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("music play"), std::string::npos) << r.out;
}

} // namespace

namespace {

TEST_F(StartupProgramTest, TheDeviceLanguagePicksTheTextsWithItsFallbacksAndTheChoiceOutranksIt)
{
    // One script serves all rows. They call run directly because start() would replace this script
    // and has no place for the extra arguments.
    write("script.txt", "wait 0.1\n");
    struct Case {
        const char* env;
        const char* args;
        const char* stored; // the player's choice in the settings, or none
        const char* file;
    } cases[] = {
        {"LANG=ko_KR.UTF-8", "", nullptr, "res/locales/kr.xml"},
        {"LANG=ja_JP.UTF-8", "", nullptr, "res/locales/ja.xml"},
        {"LANG=zh_CN.UTF-8", "", nullptr, "res/locales/zh.xml"},
        {"LANG=es_MX.UTF-8", "", nullptr, "res/locales/es.xml"},
        {"LANG=pt_BR.UTF-8", "", nullptr, "res/locales/pt.xml"},
        {"LANG=pt_PT.UTF-8", "", nullptr, "res/locales/pt.xml"},
        {"LANG=fr_CA.UTF-8", "", nullptr, "res/locales/fr.xml"},
        {"LANG=de_AT.UTF-8", "", nullptr, "res/locales/de.xml"},
        // Traditional Chinese is not served by the Simplified texts.
        {"LANG=zh_TW.UTF-8", "", nullptr, "res/locales/en.xml"},
        {"LANG=zh_HK.UTF-8", "", nullptr, "res/locales/en.xml"},
        {"LANG=nl_NL.UTF-8", "", nullptr, "res/locales/en.xml"},
        {"LANG=C", "", nullptr, "res/locales/en.xml"},
        // The C library's order: LC_ALL, then LC_MESSAGES, then LANG.
        {"LC_ALL=de_DE.UTF-8 LC_MESSAGES=ja_JP.UTF-8 LANG=ko_KR.UTF-8", "", nullptr, "res/locales/de.xml"},
        {"LC_MESSAGES=es_ES.UTF-8 LANG=ko_KR.UTF-8", "", nullptr, "res/locales/es.xml"},
        // The choice kept in the settings outranks the device; --lang outranks both.
        {"LANG=ko_KR.UTF-8", "", "fr", "res/locales/fr.xml"},
        {"LANG=ko_KR.UTF-8", "", "xx", "res/locales/kr.xml"},
        {"LANG=ko_KR.UTF-8", "--lang en", "fr", "res/locales/en.xml"},
        {"LANG=C", "--lang kr", nullptr, "res/locales/kr.xml"},
    };
    for (const auto& c : cases) {
        // env applies its assignments from left to right, so a row's own values replace the empty
        // ones and the locale of the machine running the test cannot leak in. An empty LC_ALL or
        // LC_MESSAGES counts as unset, which lets LANG decide.
        executable_ = std::string("env LANGUAGE= LC_ALL= LC_MESSAGES= LANG= ") + c.env + " " + MIRROWEND_EXE;
        std::filesystem::create_directories(path("data"));
        // The rows share one data directory, so a row without a choice must remove the file of the
        // row before: the stored "fr" would otherwise outrank the next device language.
        if (c.stored)
            write("data/settings.plist",
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                              "<dict><key>language</key><string>") +
                      c.stored + "</string></dict></plist>\n");
        else
            std::filesystem::remove(path("data/settings.plist"));
        ProgramResult r =
            run(std::string("--headless --trace ") + c.args + " --script " + path("script.txt"));
        ASSERT_EQ(r.exitCode, 0) << c.env << " " << c.args << "\n" << r.err;
        bool found = false;
        for (const auto& l : r.lines())
            if (l.find(std::string("log Texts from ") + c.file) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.env << " " << c.args << "\n" << r.out;
        // An unknown choice is reported on standard error and then passed over: with LANG=ko_KR
        // the row expects kr.xml. The null check comes first because a std::string cannot be made
        // from a null pointer.
        if (c.stored && std::string(c.stored) == "xx") {
            EXPECT_NE(r.err.find("Stored language \"xx\" is not a language of the game"), std::string::npos)
                << r.err;
        }
    }
}

} // namespace
