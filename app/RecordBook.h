// The player's records kept in the settings: the best time and the fewest steps of every cleared
// level, and the time played on boards. A record that is missing or damaged reads as empty.
#pragma once

#include "app/StoredRecord.h"

#include <string>

class RecordBook {
  public:
    // One level's best; a negative field is empty.
    struct Best {
        double seconds = -1;
        int steps = -1;
        bool isEmpty() const { return seconds < 0 && steps < 0; }
    };

    static RecordBook* getInstance();

    // The level's best time and fewest steps, each empty when none is stored or the stored value
    // is not one (logged once per key; the value is kept in a copy of the file before a clear
    // replaces it).
    Best getBest(int level);
    // Stores the clear's time and steps where each beats the level's best (or there is none);
    // returns the best before this clear, so the result screen can say what was beaten.
    Best onRecordClear(int level, double seconds, int steps);
    // The clear the result screen reports: its level, time and steps and the best before it.
    struct Clear {
        int level = 0;
        double seconds = -1;
        int steps = -1;
        Best before;
    };
    // Records the clear as onRecordClear does and keeps it as the last clear.
    void onClearLevel(int level, double seconds, int steps);
    const Clear& getLastClear() const { return lastClear_; }

    // Seconds played on boards, over every run; 0 when none or damaged.
    double getTimePlayed();
    void addTimePlayed(double seconds);

    // "1:05", "12:00", "1:02:03"; "-" for an empty time. Whole seconds, rounded down; with
    // tenths, "1:05.3", as a clear of a few seconds needs them.
    static std::string formatTime(double seconds, bool tenths = false);

    static std::string getTimeKey(int level);
    static std::string getStepsKey(int level);

  protected:
    RecordBook() = default;
    virtual ~RecordBook() = default;

  private:
    // The stored number, or -1 when none or not a whole, finite number >= 0 (with Integer only
    // whole ones).
    double readNumber(const std::string& key, bool whole);
    Clear lastClear_;
    StoredRecord numbers_{"record"};
};
