// The day's results in the settings store.
#include "app/DailyRecords.h"

#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "generator/DailyPuzzle.h"
#include "levels/PatternManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
// The latest date solved on its own day and the longest run: where the streak is counted from, kept
// apart so that a run is found without a search of every key.
constexpr const char* kLastOnTimeKey = "DAILY_LAST_ON_TIME";
constexpr const char* kBestStreakKey = "DAILY_BEST_STREAK";
constexpr const char* kBestTimeKey = "DAILY_BEST_TIME";
// The date whose board was opened last, and the board's key of the path in play.
constexpr const char* kOpenKey = "DAILY_OPEN";
constexpr const char* kPathKey = "PLAY_PATH";
constexpr double kLargestSeconds = StoredRecord::kLargest;
// A run is never counted further back than this (a damaged last date cannot make it loop long).
constexpr int kLongestRun = 100000;
const int64_t kFirstDate = DailyPuzzle::dayFromDate(1, 1, 1);
const int64_t kLastDate = DailyPuzzle::dayFromDate(9999, 12, 31);
} // namespace

DailyRecords* DailyRecords::getInstance()
{
    static DailyRecords* instance = new DailyRecords();
    return instance;
}

int64_t DailyRecords::getToday() const
{
    int64_t day = fixedToday_;
    if (day == kNoDay) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!localtime_r(&now, &local)) return DailyPuzzle::kFirstDay;
        day = DailyPuzzle::dayFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    return std::clamp(day, kFirstDate, kLastDate);
}

std::string DailyRecords::getTimeKey(int64_t day)
{
    return "DAILY_TIME_" + DailyPuzzle::formatDate(day);
}

std::string DailyRecords::getStepsKey(int64_t day)
{
    return "DAILY_STEPS_" + DailyPuzzle::formatDate(day);
}

std::string DailyRecords::getOnTimeKey(int64_t day)
{
    return "DAILY_ON_TIME_" + DailyPuzzle::formatDate(day);
}

double DailyRecords::readNumber(const std::string& key, bool whole)
{
    return numbers_.read(key, whole);
}

DailyRecords::Result DailyRecords::getResult(int64_t day)
{
    Result result;
    result.seconds = readNumber(getTimeKey(day), false);
    result.steps = static_cast<int>(readNumber(getStepsKey(day), true));
    result.onTime = readNumber(getOnTimeKey(day), true) >= 1;
    return result;
}

DailyRecords::Result DailyRecords::onSolve(int64_t day, double seconds, int steps, bool onTime)
{
    const Result before = getResult(day);
    auto* store = engine::UserDefault::getInstance();
    // Whatever another copy of the game stored meanwhile: the better time and steps, the on-time
    // mark, the later last day and the longer run stay.
    engine::UserDefault::setKeepsSmallest(getTimeKey(day));
    engine::UserDefault::setKeepsSmallest(getStepsKey(day));
    engine::UserDefault::setKeepsSmallest(kBestTimeKey);
    engine::UserDefault::setKeepsLargest(getOnTimeKey(day));
    engine::UserDefault::setKeepsLargest(kLastOnTimeKey);
    engine::UserDefault::setKeepsLargest(kBestStreakKey);
    if (std::isfinite(seconds) && seconds >= 0) {
        const float kept = static_cast<float>(std::min(seconds, kLargestSeconds));
        if (before.seconds < 0 || seconds < before.seconds) store->setFloatForKey(getTimeKey(day), kept);
        const double best = getBestTime();
        if (best < 0 || seconds < best) store->setFloatForKey(kBestTimeKey, kept);
    }
    if (steps >= 0 && (before.steps < 0 || steps < before.steps))
        store->setIntegerForKey(getStepsKey(day), steps);
    if (onTime && !before.onTime) {
        store->setIntegerForKey(getOnTimeKey(day), 1);
        // Dates are stored as days from the first day of the table, which fit an integer key.
        const double last = readNumber(kLastOnTimeKey, true);
        const int64_t offset = day - kFirstDate;
        if (last < 0 || static_cast<double>(offset) > last)
            store->setIntegerForKey(kLastOnTimeKey, static_cast<int>(offset));
        // The run this day ends or joins: the days after it may be solved already (another copy, or a
        // clock put back).
        int64_t end = day;
        while (end - day < kLongestRun && readNumber(getOnTimeKey(end + 1), true) >= 1)
            ++end;
        const int run = runEndingOn(end);
        if (static_cast<double>(run) > readNumber(kBestStreakKey, true))
            store->setIntegerForKey(kBestStreakKey, run);
    }
    return before;
}

int DailyRecords::runEndingOn(int64_t last)
{
    int run = 0;
    while (run < kLongestRun && readNumber(getOnTimeKey(last - run), true) >= 1)
        ++run;
    return run;
}

int DailyRecords::getStreak()
{
    const int64_t today = getToday();
    // A day not yet solved today leaves yesterday's run going; a time zone ahead may have solved
    // tomorrow's already.
    int streak = std::max({runEndingOn(today + 1), runEndingOn(today), runEndingOn(today - 1)});
    // A clock put back keeps showing the run up to the latest day solved, which it cannot undo.
    const double stored = readNumber(kLastOnTimeKey, true);
    if (stored >= 0 && kFirstDate + static_cast<int64_t>(stored) > today + 1)
        streak = std::max(streak, runEndingOn(kFirstDate + static_cast<int64_t>(stored)));
    return streak;
}

int DailyRecords::getBestStreak()
{
    const double best = readNumber(kBestStreakKey, true);
    return std::max(best < 0 ? 0 : static_cast<int>(best), getStreak());
}

double DailyRecords::getBestTime()
{
    return readNumber(kBestTimeKey, false);
}

int DailyRecords::getBadgeNumber(int level) const
{
    if (level != PatternManager::kDailyLevel || playing_ == kNoDay) return level;
    int year = 0;
    int month = 0;
    int day = 0;
    DailyPuzzle::dateFromDay(playing_, &year, &month, &day);
    return day;
}

void DailyRecords::onOpenDay(int64_t day)
{
    const int64_t offset = day - kFirstDate;
    if (readNumber(kOpenKey, true) == static_cast<double>(offset)) return;
    auto* store = engine::UserDefault::getInstance();
    const std::string kept = store->getStringForKey(kPathKey);
    if (kept.rfind(std::to_string(PatternManager::kDailyLevel) + " ", 0) == 0)
        store->setStringForKey(kPathKey, "");
    store->setIntegerForKey(kOpenKey, static_cast<int>(offset));
}
