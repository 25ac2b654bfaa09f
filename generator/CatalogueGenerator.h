// Makes the whole level table from one seed: the given rows as written, and for every other level a row
// of its family, size and rules with one solution and a difficulty that rises through the game.
#pragma once

#include "generator/LevelRow.h"

#include "generator/DifficultyBand.h"
#include "levels/PuzzleFamily.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

class CatalogueGenerator {
  public:
    // The boards of the given rows are taken from the start: no generated level may show one again.
    explicit CatalogueGenerator(uint64_t seed);

    // The 250 rows in level order; false when some level could not be made. Progress goes to `log`.
    bool generate(std::vector<LevelRow>* rows, std::FILE* log);

    // The row of one level (the given row where there is one), whose board is none of the levels made
    // before it; false when it could not be made. `nodes` is the second measure (0 for a given row).
    bool generateLevel(int level, LevelRow* row, int64_t* deadEnds, int64_t* nodes);
    // Makes the levels of the family of `level` that come before it, so that generateLevel(level) then
    // refuses the same boards as in a run over the whole table; false when one could not be made.
    bool generateFamilyBefore(int level);

    // The band a level's measures must lie in on a round of the given effort.
    static DifficultyBand getBand(int level, int effort);

  private:
    // What the generator does for one family of the table: the band its levels must lie in and the
    // maker of its rows.
    struct FamilyPlan {
        const PuzzleFamily* family;
        void (*setBand)(int level, int effort, DifficultyBand* band);
        bool (CatalogueGenerator::*generate)(int level, uint64_t seed, int effort, LevelRow* row,
                                             int64_t* deadEnds, int64_t* nodes);
    };
    static const FamilyPlan& getPlan(int level);
    static void setBlackBand(int level, int effort, DifficultyBand* band);
    static void setNumberlinkBand(int level, int effort, DifficultyBand* band);
    static void setVaravaveBand(int level, int effort, DifficultyBand* band);

    // `effort` 0, 1, 2, ...: each round of a level that found nothing searches twice as long.
    bool generateBlack(int level, uint64_t seed, int effort, LevelRow* row, int64_t* deadEnds,
                       int64_t* nodes);
    bool generateNumberlink(int level, uint64_t seed, int effort, LevelRow* row, int64_t* deadEnds,
                            int64_t* nodes);
    bool generateVaravave(int level, uint64_t seed, int effort, LevelRow* row, int64_t* deadEnds,
                          int64_t* nodes);
    DifficultyBand makeBand(int level, int effort) const;

    uint64_t seed_;
    // BoardShape texts of the given rows and of every level made so far.
    std::set<std::string> taken_;
};
