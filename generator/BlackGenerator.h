// Makes Black rows with one solution: a random path through every free cell, then clues added until the
// solver finds no other path, and tuned towards the wanted difficulty.
#pragma once

#include "generator/DifficultyBand.h"
#include "generator/GenRandom.h"
#include "generator/LevelRow.h"

#include <cstdint>
#include <vector>

class BlackGenerator {
  public:
    struct Options {
        int width = 4;
        int height = 4;
        int obstacles = 0;
        bool arrows = false;
        bool hidden = false;
        int maxArrows = 0;
        int maxNumbers = 7;
        // Take clues away again while the level is easier than wanted.
        bool minimize = false;
        // Chance that a shown number in the middle of the path is tried as a hidden one.
        double hiddenChance = 0.0;
        DifficultyBand band;
        int attempts = 20;
    };

    explicit BlackGenerator(GenRandom& random) : random_(random) {}

    // The first candidate inside the band; false when none of the attempts was.
    bool generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds, int64_t* nodes);

  private:
    struct Cell {
        int x = 0;
        int y = 0;
    };
    struct Puzzle {
        std::vector<Cell> path;
        std::vector<Cell> obstacles;
        std::vector<char> special; // numbered or hidden
        std::vector<char> hidden;
        std::vector<char> arrow;
    };

    // One candidate: the path laid out, clues added until it is unique, numbers hidden, then
    // clues added while it is too hard and taken away while it is too easy.
    bool makeCandidate(int level, const Options& options, LevelRow* row);
    // Obstacles, the path through every free cell and its two end numbers; false when no path fits.
    bool layOut(const Options& options, Puzzle* puzzle);
    // Numbers and arrows, each where it cuts the other solutions down most, until only the path
    // solves the level; false when no clue is left to add or the search gives up.
    bool addCluesUntilUnique(int level, const Options& options, Puzzle* puzzle);
    // A number that is not needed as shown becomes the hidden icon.
    void hideNumbers(int level, const Options& options, Puzzle* puzzle);
    // Too hard: adds the clue that helps most of a few, until it is easy enough; the difficulty.
    int64_t easeTowards(int level, const Options& options, Puzzle* puzzle, int64_t current);
    // Too easy: takes away clues the solution does without, as long as it stays unique.
    void hardenTowards(int level, const Options& options, Puzzle* puzzle, int64_t current);
    static int countNumbers(const Puzzle& puzzle);
    static int countArrows(const Puzzle& puzzle);
    bool makeObstacles(const Options& options, std::vector<Cell>* obstacles);
    bool makePath(const Options& options, const std::vector<Cell>& obstacles, std::vector<Cell>* path);
    void mixPath(const Options& options, const std::vector<Cell>& obstacles, std::vector<Cell>* path);
    LevelRow makeRow(int level, const Puzzle& puzzle) const;
    // Solved join sequences up to the limit; -1 when the search ran out of nodes first.
    int64_t countPaths(int level, const Puzzle& puzzle, int64_t limit,
                       std::vector<std::vector<int>>* found) const;
    // Dead ends of the solver; -1 when the level is not unique or the search gave up.
    int64_t difficultyOf(int level, const Puzzle& puzzle) const;
    bool isUnique(int level, const Puzzle& puzzle) const
    {
        return countPaths(level, puzzle, 2, nullptr) == 1;
    }

    GenRandom& random_;
};
