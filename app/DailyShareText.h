// The text a player shares after the day's puzzle: the date, the family and size, the time and the
// streak, and nothing of the solution.
#pragma once

#include <cstdint>
#include <string>

class DailyShareText {
  public:
    // In the language in use, from its "daily_share" text, whose {date}, {family}, {size}, {time} and
    // {streak} are filled in, and the day's puzzle code (none when empty), which a friend may type to
    // play the same board.
    static std::string make(int64_t day, int family, int size, double seconds, int streak,
                            const std::string& code);
};
