// Dates, the week's plan and the day's board.
#include "generator/DailyPuzzle.h"

#include "generator/DailyRepeats.h"
#include "generator/PuzzleMaker.h"

#include <cstdio>

namespace {

// Tries of a day before it says no board could be made (each already has PuzzleMaker's rounds).
constexpr int kAttempts = 8;

// One weekday's entry of kWeek; getRequest copies both fields unchanged into the request.
struct Plan {
    int size;
    int band;
};

// Monday to Sunday for each family: the board grows through the week. The hardest band of the
// largest size is the endless levels' and never a day's.
constexpr Plan kWeek[PuzzleRequest::kFamilyCount][7] = {
    {{4, 2}, {5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 1}},
    {{4, 1}, {4, 2}, {4, 2}, {5, 0}, {5, 1}, {5, 1}, {5, 1}},
    {{4, 1}, {4, 2}, {5, 0}, {5, 1}, {5, 1}, {5, 1}, {5, 1}},
};

// Each step can be undone on 64 bits, so different inputs stay different until the caller masks
// the result. Unsigned arithmetic makes the overflow of the products a defined wrap.
uint64_t mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// Days from the civil date by whole eras of 400 years, in integers alone.
int64_t DailyPuzzle::dayFromDate(int year, int month, int day)
{
    // Years are counted from March, so a leap day is the last day of its year and shifts no month
    // after it. 2027-01-01 thus belongs to year 2026, has day of year 306 and comes out as 20819.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Integer division rounds towards zero; taking 399 off a negative year first makes it round
    // down, which keeps yearOfEra within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void DailyPuzzle::dateFromDay(int64_t day, int* year, int* month, int* dayOfMonth)
{
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 still gives year 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    *dayOfMonth = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

std::string DailyPuzzle::formatDate(int64_t day)
{
    int y = 0;
    int m = 0;
    int d = 0;
    dateFromDay(day, &y, &m, &d);
    char text[32];
    // The year is padded to four digits but not cut to them: a year past 9999 gives a longer text,
    // which parseDate refuses by its length.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

bool DailyPuzzle::parseDate(const std::string& text, int64_t* day)
{
    // The length is checked first, so that every fixed index below lies inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[static_cast<size_t>(i)] < '0' || text[static_cast<size_t>(i)] > '9') return false;
            parts[p] = parts[p] * 10 + (text[static_cast<size_t>(i)] - '0');
        }
    // The day has no upper limit here; the round trip through dateFromDay refuses one its month
    // does not have. `day` is written only once everything has passed.
    if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1) return false;
    const int64_t found = dayFromDate(parts[0], parts[1], parts[2]);
    // 2027-02-30 comes back as another date.
    int y = 0;
    int m = 0;
    int d = 0;
    dateFromDay(found, &y, &m, &d);
    if (y != parts[0] || m != parts[1] || d != parts[2]) return false;
    *day = found;
    return true;
}

int DailyPuzzle::getWeekday(int64_t day)
{
    // 1970-01-01 was a Thursday.
    const int64_t w = (day + 3) % 7;
    // The remainder of a negative day is negative or zero: day -4 gives -1, which becomes 6, a
    // Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

PuzzleRequest DailyPuzzle::getRequest(int64_t day, int attempt)
{
    PuzzleRequest request;
    // Families turn every 3 days and weekdays every 7, so a pairing of family and weekday comes
    // back after 21 days. Days before 1970 leave a negative remainder, which is lifted back into
    // range before it indexes kWeek.
    const int64_t family = day % PuzzleRequest::kFamilyCount;
    request.family = static_cast<int>(family < 0 ? family + PuzzleRequest::kFamilyCount : family);
    const Plan& plan = kWeek[request.family][getWeekday(day)];
    request.size = plan.size;
    request.band = plan.band;
    // Only the seed depends on the attempt. Changing a constant here changes the boards of all
    // dates, and the table of repeats, which stores attempts, would no longer fit them.
    request.seed = mix(0xDA17000000000000ull + static_cast<uint64_t>(day) * 0x9E3779B97F4A7C15ull +
                       static_cast<uint64_t>(attempt) * 0xD1B54A32D192ED03ull) &
                   PuzzleRequest::kSeedMask;
    return request;
}

int DailyPuzzle::getFirstAttempt(int64_t day)
{
    return DailyRepeats::getFirstAttempt(day);
}

bool DailyPuzzle::makeFrom(int64_t day, int attempt, int level, LevelRow* row, PuzzleRequest* request,
                           int* usedAttempt, std::string* error)
{
    std::string why;
    // Takes the first board that can be made and does not compare it with other days: that no day
    // repeats another rests on the starting attempt. `request`, `usedAttempt` and `error` may be
    // null, `row` may not.
    for (int a = attempt; a < attempt + kAttempts; ++a) {
        const PuzzleRequest tried = getRequest(day, a);
        if (PuzzleMaker::make(tried, level, row, &why)) {
            // The row keeps its seed, so that whoever takes it knows its code.
            row->seed = static_cast<int64_t>(tried.seed);
            if (request) *request = tried;
            if (usedAttempt) *usedAttempt = a;
            return true;
        }
    }
    if (error) *error = "the puzzle of " + formatDate(day) + ": " + why;
    return false;
}

bool DailyPuzzle::make(int64_t day, int level, LevelRow* row, PuzzleRequest* request, std::string* error)
{
    return makeFrom(day, getFirstAttempt(day), level, row, request, nullptr, error);
}
