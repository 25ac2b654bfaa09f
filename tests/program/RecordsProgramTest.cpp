// The records through the real program: a clear stores its time and steps, a worse clear keeps
// them, and the options' leaderboard button opens the records screen over the options, which the
// back key closes again.
#include "ProgramRun.h"

#include <string>

namespace {

using RecordsProgramTest = ProgramRun;

// Level 1 opened at start on the 540 x 960 headless frame (270 x 480 visible): the help page's
// start button and the 2 x 2 board's cells; three joins after the placed start.
std::string playLevelOne(const char* dragSeconds)
{
    return std::string("wait 1.5\ntap 135 132\nwait 0.6\ndrag 77 272 193 272 193 157 77 157 over ") +
           dragSeconds + "\nwait 4\n";
}

// The number the last "setting KEY VALUE" line stores; -1 when there is no such line.
double storedNumber(const ProgramResult& r, const std::string& key)
{
    double number = -1;
    for (const auto& l : r.lines())
        if (const auto at = l.find(" setting " + key + " "); at != std::string::npos)
            number = std::stod(l.substr(l.rfind(' ') + 1));
    return number;
}

TEST_F(RecordsProgramTest, AClearStoresItsTimeAndStepsAndASlowerOneKeepsTheBest)
{
    write("fast.txt", playLevelOne("0.6"));
    ProgramResult fast = run("--headless --trace --level 1 --script " + path("fast.txt"));
    ASSERT_EQ(fast.exitCode, 0) << fast.err;
    EXPECT_EQ(fast.linesWith("setting RECORD_STEPS_1 3").size(), 1u) << fast.out;
    // From the first step to the solve, within the 0.6 s drag: the help page before costs nothing.
    const double time = storedNumber(fast, "RECORD_TIME_1");
    EXPECT_GT(time, 0.1) << fast.out;
    EXPECT_LE(time, 0.6) << fast.out;
    const double played = storedNumber(fast, "TIME_PLAYED");
    EXPECT_GE(played, time) << "the board's time counts as played once it is left";

    write("slow.txt", playLevelOne("2"));
    ProgramResult slow = run("--headless --trace --level 1 --script " + path("slow.txt"));
    ASSERT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_FALSE(slow.linesWith("event CLEAR_LEVEL").empty()) << slow.out;
    EXPECT_TRUE(slow.linesWith("setting RECORD_TIME_1").empty()) << "a slower clear is no record";
    EXPECT_TRUE(slow.linesWith("setting RECORD_STEPS_1").empty()) << "the same steps are no record";
    EXPECT_GT(storedNumber(slow, "TIME_PLAYED"), played) << slow.out;
}

TEST_F(RecordsProgramTest, TheLeaderboardButtonOpensTheRecordsOverTheOptions)
{
    // The map's menu button, then the options' leaderboard button; the back key closes the
    // records and then the options.
    write("open.txt",
          "wait 1\ntap 245.7 455.7\nwait 1\ntap 135 240\nwait 1\nkey back\nwait 1\nkey back\nwait 1\n");
    ProgramResult r = run("--headless --trace --script " + path("open.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> flow;
    for (const auto& l : r.lines()) {
        const std::string what = l.substr(l.find(' ') + 1);
        if (what.rfind("event ", 0) == 0 || what.rfind("platform showLeaderboard", 0) == 0)
            flow.push_back(what);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"event SHOW_OPTION", "event SHOW_RECORDS",
                                              "event REMOVE_RECORDS", "event REMOVE_OPTION"}))
        << r.out;
}

} // namespace
