// The day's puzzle: one board for each calendar date, the same for every player on that date. The
// family turns with the day (Black, Numberlink, Varavave, ...) and the board grows through the week,
// smallest on Monday and largest at the weekend, each weekday in a band of its own on both difficulty
// measures. A date's board is a pure function of the date: no catalogue level in any turn or mirror
// image or as the same tile graph drawn otherwise, and, from the first day for the length of the table
// of repeats (DailyRepeats), no other date's board either. The endless levels' hardest band at the
// largest size is never a day's, so no day repeats an endless level.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"

#include <cstdint>
#include <string>

class DailyPuzzle {
  public:
    // Dates are counted as days since 1970-01-01 in the proleptic Gregorian calendar.
    // 2027-01-01: the first day the table of repeats starts from.
    static constexpr int64_t kFirstDay = 20819;
    // The days the table covers, from kFirstDay: three years and more.
    static constexpr int64_t kCoveredDays = 1200;

    static int64_t dayFromDate(int year, int month, int day);
    static void dateFromDay(int64_t day, int* year, int* month, int* dayOfMonth);
    // "2027-01-04" from its day, and back; false for text that is no real date from year 1 to 9999.
    static std::string formatDate(int64_t day);
    static bool parseDate(const std::string& text, int64_t* day);
    // 0 Monday to 6 Sunday.
    static int getWeekday(int64_t day);

    // The day's request for one try; later tries are other seeds of the same family, size and band.
    static PuzzleRequest getRequest(int64_t day, int attempt);
    // The first try whose board the day keeps: past those whose boards an earlier day of the table has.
    static int getFirstAttempt(int64_t day);
    // The day's board (as level `level`) and the request that made it; false with a one-line reason.
    static bool make(int64_t day, int level, LevelRow* row, PuzzleRequest* request, std::string* error);
    // As make(), from a given first try: what the table of repeats is made with.
    static bool makeFrom(int64_t day, int attempt, int level, LevelRow* row, PuzzleRequest* request,
                         int* usedAttempt, std::string* error);
};
