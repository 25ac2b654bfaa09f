// Makes Varavave rows with one solution (up to drawing it backwards) from random edge walks that never
// step straight back: the cells and their visit counts become the board.
#pragma once

#include "generator/DifficultyBand.h"
#include "generator/GenRandom.h"
#include "generator/LevelRow.h"

#include <cstdint>
#include <vector>

class VaravaveGenerator {
  public:
    struct Options {
        int width = 3;
        int height = 3;
        int maxCount = 1;
        // The walk must visit some cell maxCount times.
        bool needMaxCount = false;
        int minSlots = 6;
        int maxSlots = 9;
        // Every cell of the box visited, or at least one left out.
        bool full = false;
        // Weight of stepping onto a cell already visited against a new one.
        double revisitWeight = 0.5;
        // Weight of a new cell that touches the walk elsewhere: low values draw thin corridors.
        double touchWeight = 1.0;
        // Rounds of the local search that redraws the end of a walk to bring its solutions down to one.
        int improveRounds = 0;
        // Rounds of the same search once the walk has one solution, towards the band of both measures.
        int tuneRounds = 0;
        DifficultyBand band;
        int attempts = 400;
    };

    explicit VaravaveGenerator(GenRandom& random) : random_(random) {}

    // The first walk inside the band; false when none of the attempts was.
    bool generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds, int64_t* nodes);

  private:
    struct Walk {
        std::vector<int> xs;
        std::vector<int> ys;
    };
    // Draws the walk on from its last cell up to `target` cells; false when it gets stuck.
    bool extendWalk(const Options& options, Walk* walk, int target);
    bool isAcceptable(const Options& options, const Walk& walk) const;
    LevelRow makeRow(int level, const Options& options, const Walk& walk) const;
    // Distinct solutions up to the cap, the cap itself when the search gives up.
    int64_t countSolutions(const LevelRow& row, int64_t cap) const;
    bool makeCandidate(int level, const Options& options, LevelRow* row);
    // The walk redrawn from a random cell on, from either end; false when the redrawn walk does not fit.
    bool redraw(const Options& options, const Walk& walk, Walk* next);

    GenRandom& random_;
};
