// The days whose first tries made a board an earlier day already has, and the try each starts from
// instead, so that no two days from DailyPuzzle::kFirstDay for kCoveredDays share a board.
// `levelgen daily --repeats` makes the table again from the generators.
#pragma once

#include <cstdint>

class DailyRepeats {
  public:
    // The try the day starts from: 0 for every day the table does not name.
    static int getFirstAttempt(int64_t day);
};
