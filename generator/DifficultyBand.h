// What a level may be for its place in the table: the band of both difficulty measures, and the boards
// already taken by other levels. A generator keeps searching until a candidate fits; it never settles
// for the nearest miss.
#pragma once

#include "generator/LevelRow.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

class DifficultyBand {
  public:
    // Dead ends of the solver with every deduction, inclusive.
    int64_t minDeadEnds = 0;
    int64_t maxDeadEnds = 0;
    // States of the search that prunes on connectivity alone, inclusive.
    int64_t minNodes = 0;
    int64_t maxNodes = std::numeric_limits<int64_t>::max();
    // The boards of the levels made so far (BoardShape texts, and TileGraph texts where the same puzzle
    // drawn otherwise is taken too); null: no level is taken.
    const std::set<std::string>* taken = nullptr;

    bool hasDeadEnds(int64_t deadEnds) const { return deadEnds >= minDeadEnds && deadEnds <= maxDeadEnds; }
    bool contains(int64_t deadEnds, int64_t nodes) const
    {
        return hasDeadEnds(deadEnds) && nodes >= minNodes && nodes <= maxNodes;
    }
    // Measures a candidate: true when it has exactly one solution, both measures lie in the band and
    // its board is no other level's; the measures are written either way (-1 where the search gave up).
    bool accepts(const LevelRow& row, int64_t* deadEnds, int64_t* nodes) const;
    // Both measures of a row with exactly one solution; false when it has another number of solutions or
    // a search gave up.
    static bool measure(const LevelRow& row, int64_t* deadEnds, int64_t* nodes);
    // Every generator's search: up to `attempts` candidates from `make` (false: none this time), the
    // first the band accepts becomes the row; false when none of the attempts was.
    bool findRow(int attempts, const std::function<bool(LevelRow*)>& make, LevelRow* row, int64_t* deadEnds,
                 int64_t* nodes) const;
    // How far the measures lie outside the band, by ratio (0 inside): what a search towards it lowers.
    double distance(int64_t deadEnds, int64_t nodes) const;
    // The same order in exact integer arithmetic: true when the first measures lie strictly nearer the
    // band than the second, for boards that must come out the same on every platform.
    bool isCloser(int64_t deadEnds, int64_t nodes, int64_t thanDeadEnds, int64_t thanNodes) const;
};
