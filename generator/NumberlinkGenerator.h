// Makes Numberlink rows with one solution: random eight-way walks that never cross a diagonal of their
// own, kept when the numbers the board gives them along the walk leave no other path.
#pragma once

#include "generator/DifficultyBand.h"
#include "generator/GenRandom.h"
#include "generator/LevelRow.h"

#include <cstdint>

class NumberlinkGenerator {
  public:
    struct Options {
        int width = 4;
        int height = 4;
        int type = 11;
        // Tiles of the walk, inclusive; a walk over every cell leaves no position out.
        int minTiles = 10;
        int maxTiles = 16;
        DifficultyBand band;
        int attempts = 200;
    };

    explicit NumberlinkGenerator(GenRandom& random) : random_(random) {}

    // The first walk inside the band; false when none of the attempts was.
    bool generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds, int64_t* nodes);

  private:
    bool makeWalk(const Options& options, LevelRow* row);

    GenRandom& random_;
};
