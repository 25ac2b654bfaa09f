// The language entry of the options in the real program: each tap moves to the next language at
// once, the choice is kept in the settings and the next start reads it, whatever the device says.
#include "ProgramRun.h"

#include <fstream>
#include <sstream>

namespace {

class LanguageChoiceProgramTest : public ProgramRun {
  protected:
    // At 540x960 the view is 270 x 480: the map's menu button, and the options' third row.
    static constexpr const char* kOpenOptions = "wait 1\ntap 245 456\nwait 0.8\n";
    static constexpr const char* kLanguageRow = "tap 135 281\nwait 0.3\n";

    std::string settings() const
    {
        std::ifstream in(path("data/settings.plist"));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LanguageChoiceProgramTest, EachTapSwitchesToTheNextLanguageAndTheNextStartKeepsIt)
{
    executable_ = std::string("env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ko_KR.UTF-8 ") + MIRROWEND_EXE;
    ProgramResult r = play(std::string(kOpenOptions) + kLanguageRow + kLanguageRow, "--window 540x960");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The device's Korean first, then the two languages after it in the list.
    EXPECT_EQ(r.linesWith("log Texts from res/locales/kr.xml (73 keys)").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("setting language ja").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("setting language zh").size(), 1u) << r.out;
    EXPECT_EQ(r.linesWith("log Texts from res/locales/zh.xml (73 keys)").size(), 1u) << r.out;
    EXPECT_NE(settings().find("<string>zh</string>"), std::string::npos) << settings();

    // A Korean device still gets the chosen Chinese.
    r = play("wait 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.linesWith("log Texts from res/locales/zh.xml (73 keys)").size(), 1u) << r.out;
}

TEST_F(LanguageChoiceProgramTest, FromTheLastLanguageTheEntryComesBackToTheFirst)
{
    ProgramResult r = play(std::string(kOpenOptions) + kLanguageRow, "--window 540x960 --lang de");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.linesWith("setting language en").size(), 1u) << r.out;
}

} // namespace
