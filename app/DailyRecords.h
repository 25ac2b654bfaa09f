// The day's puzzle from the player's side: which date is today, each date's result, the streak of
// days solved on their own day and the best time, all kept in the settings one key per date and
// field, so that a damaged value costs that value alone and two copies of the game merge date by
// date. A result belongs to the date of its board, never to the date it was solved on: the clock
// going back, a new time zone or a far date can open a date's board again but never as another day,
// and nothing stored is ever taken away.
#pragma once

#include "app/StoredRecord.h"

#include <cstdint>
#include <string>

class DailyRecords {
  public:
    // A date's result; a negative field is empty.
    struct Result {
        double seconds = -1;
        int steps = -1;
        // Solved on its own day (opened as the day's puzzle), which is what the streak counts.
        bool onTime = false;
        bool isSolved() const { return seconds >= 0 || steps >= 0; }
    };

    // The first levels a player clears before the day's puzzle is offered, so that every family has
    // been met.
    static constexpr int kOfferedAfterLevel = 10;
    // The days the calendar offers, today included.
    static constexpr int kCalendarDays = 30;

    static DailyRecords* getInstance();

    // Today's date (days since 1970-01-01) on the local clock, or the date set in its place
    // (--today), read within 0001-01-01 .. 9999-12-31.
    int64_t getToday() const;
    void setToday(int64_t day) { fixedToday_ = day; }
    void clearToday() { fixedToday_ = kNoDay; }

    Result getResult(int64_t day);
    // Keeps the better time and steps of the date; `onTime` once set stays set. Returns the result
    // before, as the result screen needs it.
    Result onSolve(int64_t day, double seconds, int steps, bool onTime);

    // Days in a row solved on their own day, ending today, yesterday (today is not solved yet) or
    // tomorrow (solved in a time zone ahead); the run up to the latest day solved counts too when the
    // clock now reads before it. 0 once a day has passed unsolved.
    int getStreak();
    // The longest such run ever.
    int getBestStreak();
    // The fastest time of any date's board; negative when none.
    double getBestTime();

    // The date in play on the board (kNoDay: none) and whether it was opened as today's.
    void setPlaying(int64_t day, bool onTime)
    {
        playing_ = day;
        playingOnTime_ = onTime;
    }
    int64_t getPlaying() const { return playing_; }
    // The board keeps the path in play by level number, and every date's puzzle is the same level: a
    // path kept from another date's board is dropped before this date's board opens.
    void onOpenDay(int64_t day);
    bool isPlayingOnTime() const { return playingOnTime_; }

    static constexpr int64_t kNoDay = INT64_MIN;

    // The number a level's badge shows: the day of the month for the day's puzzle in play, the
    // level's own number otherwise.
    int getBadgeNumber(int level) const;

    static std::string getTimeKey(int64_t day);
    static std::string getStepsKey(int64_t day);
    static std::string getOnTimeKey(int64_t day);

  protected:
    DailyRecords() = default;
    virtual ~DailyRecords() = default;

  private:
    // The stored whole or real number >= 0, or -1 when none or damaged (logged once per key).
    double readNumber(const std::string& key, bool whole);
    // The length of the run of on-time days ending on `last`.
    int runEndingOn(int64_t last);

    int64_t fixedToday_ = kNoDay;
    int64_t playing_ = kNoDay;
    bool playingOnTime_ = false;
    StoredRecord numbers_{"daily record"};
};
