// Makes the day's boards of a run of dates on several threads and finds the days that repeat a
// catalogue level, an endless level or another day, in any turn or mirror image or as the same tile
// graph: what `levelgen daily --repeats` makes the table of repeats from and `--check` reports.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DailySurvey {
  public:
    struct Day {
        int64_t day = 0;
        int attempt = 0;
        PuzzleRequest request;
        LevelRow row;
        std::string shape;
        std::string graph;
        double seconds = 0;
        bool made = false;
    };

    // Makes each day from its first try in the table (or from 0 with `ignoreTable`).
    DailySurvey(int64_t first, int64_t count, bool ignoreTable, int threads);
    const std::vector<Day>& getDays() const { return days_; }

    // Goes through the days in order and makes again every day whose board an earlier one has, from
    // the try after; returns the days moved and the try each now starts from.
    std::vector<std::pair<int64_t, int>> resolveRepeats();
    // Counts, with one line per fault on `log`: days not made, repeats of the catalogue (as the same
    // drawing and as the same graph), of the given endless boards and of other days.
    struct Counts {
        int notMade = 0;
        int catalogueShape = 0;
        int catalogueGraph = 0;
        int endless = 0;
        int dayShape = 0;
        int dayGraph = 0;
    };
    Counts count(const std::vector<LevelRow>& endless, std::FILE* log) const;

  private:
    void makeDay(Day* day, int attempt) const;

    std::vector<Day> days_;
};
