// Makes the whole level table from one seed: the given rows as written, and for every other level a row
// of its family, size and rules with one solution and a difficulty that rises through the game.
#pragma once

#include "tools/levelgen/LevelRow.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CatalogueGenerator {
  public:
    explicit CatalogueGenerator(uint64_t seed) : seed_(seed) {}

    // The 250 rows in level order; false when some level could not be made. Progress goes to `log`.
    bool generate(std::vector<LevelRow>* rows, std::FILE* log);

    // The row of one level (the given row where there is one); false when it could not be made.
    bool generateLevel(int level, LevelRow* row, int64_t* difficulty);

  private:
    // `effort` 0, 1, 2, ...: each round of a level that found nothing searches twice as long.
    bool generateBlack(int level, uint64_t seed, int effort, LevelRow* row, int64_t* difficulty);
    bool generateNumberlink(int level, uint64_t seed, int effort, LevelRow* row, int64_t* difficulty);
    bool generateVaravave(int level, uint64_t seed, int effort, LevelRow* row, int64_t* difficulty);

    uint64_t seed_;
};
