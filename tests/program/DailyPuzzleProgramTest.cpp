// The day's puzzle through the real program: the map offers it once ten levels are cleared, the
// calendar plays today's board and a past day's, a solve is kept under its date (on its day for the
// streak, late for the calendar alone), the clock put back keeps the streak, and sharing sends the
// date, the family and size, the time and the streak.
#include "BoardLayout.h"
#include "ProgramRun.h"
#include "generator/DailyPuzzle.h"
#include "generator/PuzzleCode.h"

#include <filesystem>

namespace {

using DailyPuzzleProgramTest = ProgramRun;

// The map's daily button, and the calendar's share button and cells on the 540 x 960 headless frame
// (270 x 480 units): six columns, today last.
const char* const kDailyButton = "30 450";
const char* const kShareButton = "82 120";
std::string calendarCell(int cell)
{
    const float x = 53.5f + 32.6f * static_cast<float>(cell % 6);
    const float y = 480 - (173 + 32.5f * static_cast<float>(cell / 6));
    return std::to_string(x) + " " + std::to_string(y);
}

// The key for a step between neighbours (arrows; Home, Page Up, End, Page Down for diagonals).
std::string keyFor(const Cell& from, const Cell& to)
{
    static const char* const names[3][3] = {
        {"end", "left", "home"}, {"down", "", "up"}, {"pagedown", "right", "pageup"}};
    return names[to.first - from.first + 1][to.second - from.second + 1];
}

int64_t date(const char* text)
{
    int64_t day = 0;
    EXPECT_TRUE(DailyPuzzle::parseDate(text, &day)) << text;
    return day;
}

// Opens the calendar, plays `day` (today's by Enter, another by its cell) and draws its solution with
// the keys.
std::string solveScript(const char* day, const char* today)
{
    LevelRow row;
    std::string error;
    EXPECT_TRUE(DailyPuzzle::make(date(day), PatternManager::kDailyLevel, &row, nullptr, &error)) << error;
    const auto record = row.makePattern();
    const BoardLayout board(record.get());
    std::string script = std::string("wait 1\ntap ") + kDailyButton + "\nwait 1\n";
    const int64_t back = date(today) - date(day);
    script +=
        back == 0 ? std::string("key enter\n") : "tap " + calendarCell(29 - static_cast<int>(back)) + "\n";
    script += "wait 1.5\n";
    if (board.type() == 2) script += "key enter\n"; // a Varavave start is picked on the first tile
    const auto cells = board.path();
    for (size_t i = 1; i < cells.size(); ++i)
        script += "key " + keyFor(cells[i - 1], cells[i]) + "\nwait 0.1\n";
    return script + "wait 4\n";
}

TEST_F(DailyPuzzleProgramTest, DaysSolvedOnTheirDayMakeTheStreakALateOneOnlyTheCalendar)
{
    std::filesystem::create_directories(path("data"));
    write("data/settings.plist", settingsUnlocking(12));
    ProgramResult first = play(solveScript("2027-01-04", "2027-01-04"), "--today 2027-01-04");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.linesWith("event PLAY_DAILY int 20822").size(), 1u) << first.out;
    EXPECT_EQ(first.linesWith("announce Puzzle of 2027-01-04 solved!").size(), 1u) << first.out;
    EXPECT_EQ(first.linesWith("setting DAILY_ON_TIME_2027-01-04 1").size(), 1u) << first.out;
    EXPECT_EQ(first.linesWith("setting DAILY_BEST_STREAK 1").size(), 1u) << first.out;
    EXPECT_TRUE(first.linesWith("setting IMAGECACHE_STD 13").empty()) << "the day's board is no level";

    ProgramResult second = play(solveScript("2027-01-05", "2027-01-05"), "--today 2027-01-05");
    EXPECT_EQ(second.linesWith("setting DAILY_BEST_STREAK 2").size(), 1u) << second.out;

    // The clock put back a day: the streak stands, and sharing tells that day's result.
    ProgramResult back =
        play(std::string("wait 1\ntap ") + kDailyButton + "\nwait 1\ntap " + kShareButton + "\nwait 0.5\n",
             "--today 2027-01-04");
    const auto shared = back.linesWith(" https://play.mirrowend.com/");
    ASSERT_EQ(shared.size(), 1u) << back.out;
    EXPECT_NE(shared[0].find("platform shareText Mirrowend puzzle of 2027-01-04: "), std::string::npos)
        << shared[0];
    EXPECT_NE(shared[0].find("Streak: 2 days."), std::string::npos) << shared[0];
    // With the code of that day's board, which a friend may type to play it.
    PuzzleRequest request;
    LevelRow row;
    std::string error;
    ASSERT_TRUE(DailyPuzzle::make(date("2027-01-04"), PatternManager::kDailyLevel, &row, &request, &error));
    EXPECT_NE(shared[0].find(" Code " + PuzzleCode::encode(request) + " https://play.mirrowend.com/"),
              std::string::npos)
        << shared[0];

    // A missed day played later: kept for the calendar, no mark for the streak.
    ProgramResult late = play(solveScript("2027-01-06", "2027-01-09"), "--today 2027-01-09");
    EXPECT_EQ(late.linesWith("event PLAY_DAILY int 20824").size(), 1u) << late.out;
    bool timeKept = false;
    for (const auto& line : late.lines())
        timeKept = timeKept || line.find("setting DAILY_TIME_2027-01-06 ") != std::string::npos;
    EXPECT_TRUE(timeKept) << late.out;
    EXPECT_TRUE(late.linesWith("setting DAILY_ON_TIME_2027-01-06 1").empty()) << late.out;
}

TEST_F(DailyPuzzleProgramTest, TheMapOffersTheDayOnlyOnceTenLevelsAreCleared)
{
    for (int unlocked : {10, 11}) {
        std::filesystem::remove_all(path("data"));
        std::filesystem::create_directories(path("data"));
        write("data/settings.plist", settingsUnlocking(unlocked));
        ProgramResult r = play(std::string("wait 1\ntap ") + kDailyButton + "\nwait 1\nkey back\nwait 1\n",
                               "--today 2027-01-04");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.linesWith("event SHOW_CALENDAR").size(), unlocked == 11 ? 1u : 0u) << unlocked;
        EXPECT_EQ(r.linesWith("event REMOVE_CALENDAR").size(), unlocked == 11 ? 1u : 0u)
            << "the back key closes it";
    }
    for (const char* bad : {"2027-02-30", "tomorrow"}) {
        ProgramResult r = run(std::string("--headless --today ") + bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("--today needs a date YYYY-MM-DD"), std::string::npos) << r.err;
    }
}

} // namespace
