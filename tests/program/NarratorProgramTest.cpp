// What a screen reader hears of a played level, through the real program: the trace's "announce"
// lines, in the game's language.
#include "ProgramRun.h"

#include <algorithm>

namespace {

using NarratorProgramTest = ProgramRun;

// The announced texts, in order.
std::vector<std::string> announced(const ProgramResult& r)
{
    std::vector<std::string> said;
    const std::string mark = " announce ";
    for (const std::string& line : r.lines())
        if (size_t at = line.find(mark); at != std::string::npos)
            said.push_back(line.substr(at + mark.size()));
    return said;
}

// Level 1 opened, its help closed, the path drawn with one step refused on the way (the square's
// far corner, off the path's next tile), then completed and cleared.
const char* kPlay = "wait 1\ntap 135 240\nwait 2.5\ntap 135 132\nwait 0.6\n"
                    "drag 77 272 193 272 193 157 over 0.6\nwait 0.5\n"
                    "drag 193 157 77 272 over 0.3\nwait 0.5\n"
                    "drag 193 157 77 157 over 0.3\nwait 4\n";

TEST_F(NarratorProgramTest, APlayedLevelIsToldScreenByScreenAndStepByStep)
{
    auto r = run("--headless --trace --lang en --script -", kPlay);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> expected = {
        "Level map. Level 1 is next.",
        "Level 1: numbers in order.",
        "25 percent joined.",
        "How to play.",
        "50 percent joined.",
        "75 percent joined.",
        "That step is not allowed.",
        "100 percent joined.",
        "Level 1 cleared!",
    };
    // After the solve the tiles fly away one by one: no falling percentages follow.
    EXPECT_EQ(announced(r), expected) << r.out;
}

TEST_F(NarratorProgramTest, TheWordsComeFromTheLanguageFile)
{
    auto r = run("--headless --trace --lang kr --script -", "wait 1\ntap 135 240\nwait 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto said = announced(r);
    ASSERT_GE(said.size(), 2u) << r.out;
    EXPECT_EQ(said[0], "레벨 지도. 다음은 레벨 1입니다.");
    EXPECT_EQ(said[1], "레벨 1: 숫자 차례대로.");
}

} // namespace
