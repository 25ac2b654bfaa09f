// The day's results in the settings: the streak counts days solved on their own day, a late solve
// counts for the calendar alone, the clock going back or far ahead loses nothing, damaged values
// read as none, and another copy's results are not undone.
#include "app/DailyRecords.h"
#include "app/DailyShareText.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "generator/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int64_t date(const char* text)
{
    int64_t day = 0;
    // A text that does not parse marks the test as failed but does not stop it; day is then
    // returned as it stands.
    EXPECT_TRUE(DailyPuzzle::parseDate(text, &day)) << text;
    return day;
}

class DailyRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("mirrowend-daily-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        restart();
    }
    void TearDown() override
    {
        // DailyRecords is one shared instance, so a day set here would otherwise still stand in
        // for the clock in the next test.
        records()->clearToday();
        fs::remove_all(dir_);
    }
    void restart() { engine::UserDefault::setDataDirectory(dir_.string()); }
    static DailyRecords* records() { return DailyRecords::getInstance(); }
    // Solves the date's board with the clock reading `today`, opened as today's when it is today.
    static void solve(const char* day, const char* today, double seconds = 60)
    {
        // The day stays set after the solve, so a getStreak() that follows is read as of `today`.
        // The board counts as the day's own when the two dates are equal.
        records()->setToday(date(today));
        records()->onSolve(date(day), seconds, 20, date(day) == date(today));
    }

    fs::path dir_;
};

TEST_F(DailyRecordsTest, TheStreakCountsDaysSolvedOnTheirDayAndALateSolveOnlyTheCalendar)
{
    solve("2027-01-04", "2027-01-04", 80);
    solve("2027-01-05", "2027-01-05", 50);
    solve("2027-01-06", "2027-01-06", 70);
    EXPECT_EQ(records()->getStreak(), 3);
    records()->setToday(date("2027-01-07"));
    EXPECT_EQ(records()->getStreak(), 3) << "today is not over yet";
    // The run ended on the 6th: on the 7th it can still be carried on, on the 8th the 7th is
    // missing and the streak is 0.
    records()->setToday(date("2027-01-08"));
    EXPECT_EQ(records()->getStreak(), 0) << "a day passed unsolved";
    // The missed day solved late: on the calendar, not in the streak.
    solve("2027-01-07", "2027-01-08", 40);
    EXPECT_TRUE(records()->getResult(date("2027-01-07")).isSolved());
    EXPECT_FALSE(records()->getResult(date("2027-01-07")).onTime);
    EXPECT_EQ(records()->getStreak(), 0);
    solve("2027-01-08", "2027-01-08");
    // The late solve of the 7th does not join the run of the 4th to 6th to the 8th, or this would
    // be 5.
    EXPECT_EQ(records()->getStreak(), 1);
    restart();
    EXPECT_EQ(records()->getBestStreak(), 3);
    // The least of 80, 50, 70, 40 and 60 seconds.
    EXPECT_DOUBLE_EQ(records()->getBestTime(), 40) << "the late solve's time is a time like any";
}

TEST_F(DailyRecordsTest, TheClockGoingBackOrFarAheadLosesNoResultAndNoStreak)
{
    solve("2027-01-04", "2027-01-04");
    solve("2027-01-05", "2027-01-05");
    solve("2027-01-06", "2027-01-06", 45);
    // The loop changes the clock and solves nothing, so the streak may differ from row to row
    // while the best streak and the stored 45 seconds must not.
    struct Case {
        const char* today;
        int streak;
        const char* why;
    } cases[] = {
        {"2027-01-05", 3, "a time zone behind: tomorrow's solve still counts"},
        {"2026-03-01", 3, "a clock put back months shows the run up to the latest day solved"},
        {"9999-12-31", 0, "far ahead the run has ended"},
        {"2027-01-07", 3, "and it is there again once the clock is right"},
    };
    for (const Case& c : cases) {
        records()->setToday(date(c.today));
        EXPECT_EQ(records()->getStreak(), c.streak) << c.today << ": " << c.why;
        EXPECT_EQ(records()->getBestStreak(), 3) << c.today;
        EXPECT_DOUBLE_EQ(records()->getResult(date("2027-01-06")).seconds, 45) << c.today;
    }
    // The same date opened again, with the clock put back to it: still one day, its better time kept.
    solve("2027-01-06", "2027-01-06", 90);
    EXPECT_DOUBLE_EQ(records()->getResult(date("2027-01-06")).seconds, 45);
    records()->setToday(date("2027-01-07"));
    EXPECT_EQ(records()->getStreak(), 3);
    // A solve in the far future counts there and hides nothing here.
    solve("9999-12-30", "9999-12-30");
    records()->setToday(date("2027-01-07"));
    // The latest day solved is now 9999-12-30, so the streak as of the 7th has to come from the
    // days before it: the 4th to the 6th, 3 days.
    EXPECT_EQ(records()->getStreak(), 3);
    EXPECT_EQ(records()->getToday(), date("2027-01-07"));
    records()->setToday(DailyPuzzle::dayFromDate(12000, 1, 1));
    EXPECT_EQ(records()->getToday(), date("9999-12-31")) << "a clock past the calendar is read into it";
}

TEST_F(DailyRecordsTest, DamagedValuesReadAsNoneAndTheProgressStays)
{
    // Text, a fraction, a dict, nan and a negative count stand where daily values belong. The time
    // of the 6th and the level 30 are sound, to show that damage to one key does not spread to
    // others.
    std::ofstream(dir_ / "settings.plist")
        << "<plist><dict><key>IMAGECACHE_STD</key><integer>30</integer>"
        << "<key>DAILY_TIME_2027-01-04</key><string>fast</string>"
        << "<key>DAILY_STEPS_2027-01-04</key><real>2.5</real>"
        << "<key>DAILY_ON_TIME_2027-01-05</key><dict/>"
        << "<key>DAILY_LAST_ON_TIME</key><real>nan</real>"
        << "<key>DAILY_BEST_STREAK</key><integer>-4</integer>"
        << "<key>DAILY_TIME_2027-01-06</key><real>33</real></dict></plist>";
    restart();
    records()->setToday(date("2027-01-06"));
    std::vector<std::string> logs;
    engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
    EXPECT_FALSE(records()->getResult(date("2027-01-04")).isSolved());
    EXPECT_FALSE(records()->getResult(date("2027-01-05")).onTime);
    EXPECT_EQ(records()->getStreak(), 0);
    EXPECT_EQ(records()->getBestStreak(), 0);
    engine::setLogSink(nullptr);
    EXPECT_DOUBLE_EQ(records()->getResult(date("2027-01-06")).seconds, 33);
    ASSERT_FALSE(logs.empty());
    // The first read of the test is the result of the 4th, so its time is the first complaint;
    // later lines are left unchecked.
    EXPECT_NE(logs.front().find("DAILY_TIME_2027-01-04 is not a daily record"), std::string::npos)
        << logs.front();
    // A solve replaces the damaged values; the level progress is untouched.
    solve("2027-01-04", "2027-01-04", 20);
    restart();
    EXPECT_DOUBLE_EQ(records()->getResult(date("2027-01-04")).seconds, 20);
    EXPECT_EQ(GameManager::getInstance()->getSavedLevel(1), 30);
}

TEST_F(DailyRecordsTest, AnotherCopysResultsAreNotUndone)
{
    // This leaves 50 seconds in the store's memory. The file is then rewritten with no restart(),
    // so a solve that saved from memory alone would wipe out the 5th and the faster 4th.
    solve("2027-01-04", "2027-01-04", 50);
    // Another copy sharing the file has meanwhile solved the 5th and the 4th faster.
    std::ofstream(dir_ / "settings.plist")
        << "<plist><dict><key>DAILY_TIME_2027-01-04</key><real>30</real>"
        << "<key>DAILY_ON_TIME_2027-01-04</key><integer>1</integer>"
        << "<key>DAILY_TIME_2027-01-05</key><real>40</real>"
        << "<key>DAILY_ON_TIME_2027-01-05</key><integer>1</integer>"
        << "<key>DAILY_LAST_ON_TIME</key><integer>" << date("2027-01-05") - DailyPuzzle::dayFromDate(1, 1, 1)
        << "</integer></dict></plist>";
    solve("2027-01-06", "2027-01-06", 35);
    solve("2027-01-04", "2027-01-06", 45); // worse than the other copy's, replayed late
    restart();
    // 30 is the least of 50, 30 and 45, and the 4th to the 6th make a run of 3 although the 5th
    // came from the other copy.
    EXPECT_DOUBLE_EQ(records()->getResult(date("2027-01-04")).seconds, 30);
    EXPECT_TRUE(records()->getResult(date("2027-01-04")).onTime) << "a late replay keeps the day's mark";
    EXPECT_EQ(records()->getStreak(), 3);
    EXPECT_EQ(records()->getBestStreak(), 3);
}

TEST_F(DailyRecordsTest, APathKeptFromAnotherDatesBoardIsDropped)
{
    auto* store = engine::UserDefault::getInstance();
    const std::string daily = "20001 0,0 1,0";
    // Opening the 4th first sets the date that the path stored next belongs to; the same date
    // again keeps it, the 5th empties it.
    records()->onOpenDay(date("2027-01-04"));
    store->setStringForKey("PLAY_PATH", daily);
    records()->onOpenDay(date("2027-01-04"));
    EXPECT_EQ(store->getStringForKey("PLAY_PATH"), daily)
        << "the same date's board goes on where it was left";
    records()->onOpenDay(date("2027-01-05"));
    EXPECT_EQ(store->getStringForKey("PLAY_PATH"), "");
    // A path that begins with 25 stays through the change of date, where the one with 20001 was
    // emptied.
    store->setStringForKey("PLAY_PATH", "25 4,0 4,1");
    records()->onOpenDay(date("2027-01-06"));
    EXPECT_EQ(store->getStringForKey("PLAY_PATH"), "25 4,0 4,1") << "a level's path is not the day's";
}

TEST(DailyShareText, TellsTheDateFamilySizeTimeAndStreakAndNoSolution)
{
    // The wording depends on the language, so a fixed one is read before make() is called.
    StringManager::getInstance()->readLanguage("en");
    const std::string text = DailyShareText::make(date("2027-01-04"), 1, 5, 65.34, 7, "8C1SC");
    // 65.34 seconds is shown as 1:05.3, to tenths with the seconds padded to two digits, and size
    // 5 as 5 by 5 with a multiplication sign.
    for (const char* part : {"2027-01-04", "5\u00d75", "1:05.3", "7", "Code 8C1SC"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << "every field filled in: " << text;
}

} // namespace
