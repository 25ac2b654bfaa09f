// The records in the settings store, one key per level and field so that a damaged value costs
// that value alone.
#include "app/RecordBook.h"

#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "generator/EndlessLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kTimePlayedKey = "TIME_PLAYED";
// Longer than any clear or any lifetime of play can be: a larger value is a damaged one.
constexpr double kLargestSeconds = StoredRecord::kLargest;
} // namespace

RecordBook* RecordBook::getInstance()
{
    static RecordBook* instance = new RecordBook();
    return instance;
}

std::string RecordBook::getTimeKey(int level)
{
    return "RECORD_TIME_" + std::to_string(level);
}

std::string RecordBook::getStepsKey(int level)
{
    return "RECORD_STEPS_" + std::to_string(level);
}

double RecordBook::readNumber(const std::string& key, bool whole)
{
    return numbers_.read(key, whole);
}

RecordBook::Best RecordBook::getBest(int level)
{
    Best best;
    best.seconds = readNumber(getTimeKey(level), false);
    best.steps = static_cast<int>(readNumber(getStepsKey(level), true));
    return best;
}

RecordBook::Best RecordBook::onRecordClear(int level, double seconds, int steps)
{
    const Best before = getBest(level);
    auto* store = engine::UserDefault::getInstance();
    // Another copy of the game may have stored a better one since: the store keeps the smaller.
    engine::UserDefault::setKeepsSmallest(getTimeKey(level));
    engine::UserDefault::setKeepsSmallest(getStepsKey(level));
    if (std::isfinite(seconds) && seconds >= 0 && (before.seconds < 0 || seconds < before.seconds))
        store->setFloatForKey(getTimeKey(level), static_cast<float>(std::min(seconds, kLargestSeconds)));
    if (steps >= 0 && (before.steps < 0 || steps < before.steps))
        store->setIntegerForKey(getStepsKey(level), steps);
    return before;
}

void RecordBook::onClearLevel(int level, double seconds, int steps)
{
    // A board a code or the puzzle panel made is a new board each time under one level number:
    // its clear is shown, but it is no record of that number.
    if (level < 1 || level > EndlessLevels::kLastLevel) {
        lastClear_ = {level, seconds, steps, Best()};
        return;
    }
    lastClear_ = {level, seconds, steps, onRecordClear(level, seconds, steps)};
}

double RecordBook::getTimePlayed()
{
    const double t = readNumber(kTimePlayedKey, false);
    return t < 0 ? 0 : t;
}

void RecordBook::addTimePlayed(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const double total = std::min(getTimePlayed() + seconds, kLargestSeconds);
    engine::UserDefault::getInstance()->setFloatForKey(kTimePlayedKey, static_cast<float>(total));
}

std::string RecordBook::formatTime(double seconds, bool tenths)
{
    if (!std::isfinite(seconds) || seconds < 0) return "-";
    // In tenths first, so that 59.99 is not shown as "0:59.10".
    const long long t = static_cast<long long>(std::floor(std::min(seconds, kLargestSeconds) * 10));
    const long long s = t / 10;
    char text[48];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    std::string out = text;
    if (tenths) out += "." + std::to_string(t % 10);
    return out;
}
