// Makes Numberlink rows with one solution: random eight-way walks that never cross a diagonal of their
// own, kept when the numbers the board gives them along the walk leave no other path.
#pragma once

#include "tools/levelgen/GenRandom.h"
#include "tools/levelgen/LevelRow.h"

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
        int64_t minDifficulty = 0;
        int64_t maxDifficulty = 0;
        int attempts = 200;
    };

    explicit NumberlinkGenerator(GenRandom& random) : random_(random) {}

    bool generate(int level, const Options& options, LevelRow* row, int64_t* difficulty);

  private:
    bool makeWalk(const Options& options, LevelRow* row);

    GenRandom& random_;
};
