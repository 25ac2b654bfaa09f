// Brings the day's boards to the game: today's and tomorrow's are made ahead on a worker thread while
// the player plays, and a past day of the calendar when the calendar opens, so that opening one never
// waits for a generator.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"
#include "generator/PuzzleWorker.h"

#include <cstdint>
#include <map>
#include <string>

class DailySupply {
  public:
    static DailySupply* getInstance();

    // Has the day's board made ahead (nothing when it is made or being made).
    void ask(int64_t day);
    // The day's board as the daily level; waits for it when it is not made yet. False with a
    // one-line reason when it cannot be made.
    bool take(int64_t day, LevelRow* row, std::string* error);
    // The request the day's board came from, which its code names (taking the board first); false
    // with a one-line reason when it cannot be made.
    bool getRequest(int64_t day, PuzzleRequest* request, std::string* error);

  private:
    DailySupply();
    // The worker's keys are days from the table's first day, which fit an int.
    static int keyOf(int64_t day);
    PuzzleWorker worker_;
    // The boards taken so far, for another opening of the same day (the game's thread alone).
    std::map<int64_t, LevelRow> taken_;
};
