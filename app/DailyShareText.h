// The text a player shares after the day's puzzle: the date, the family and size, the time and the
// streak, and nothing of the solution.
#pragma once

#include <cstdint>
#include <string>

class DailyShareText {
  public:
    // In the language in use, from its "daily_share" text, whose {date}, {family}, {size}, {time} and
    // {streak} are filled in.
    static std::string make(int64_t day, int family, int size, double seconds, int streak);
};
