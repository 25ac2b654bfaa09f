// The levels after the catalogue: 251, 252, ... at the hardest band of each family in turn (Black,
// Numberlink, Varavave, as through the catalogue). A level's board is no catalogue board and no earlier
// endless level's, in any turn or mirror image or as the same tile graph drawn otherwise, so it follows from
// its number and the levels before it: a board that was lost is made again exactly, at the cost of making
// those before it. Each board is made exactly as a puzzle code's board is (against the catalogue alone)
// and only then held against the levels before it, the next seed trying when it repeats one: so the
// request of the seed it came from, its code, makes it again on any device.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

class EndlessLevels {
  public:
    static constexpr int kFirstLevel = 251;
    // Below the help board's record marker, which level numbers must never reach.
    static constexpr int kLastLevel = 9999;

    static bool isEndless(int level) { return level >= kFirstLevel && level <= kLastLevel; }
    // The request behind an endless level before it steps aside for the boards before it.
    static PuzzleRequest getRequest(int level);
    // How many seeds a level tries, its first one and those that follow it.
    static constexpr int kAttempts = 4;
    // The request of the level's attempt (0: getRequest's).
    static PuzzleRequest getRequest(int level, int attempt);

    EndlessLevels();
    // The level's row, made after every earlier endless level not made yet (all are kept); false with
    // a one-line reason when it is no endless level or could not be made. One thread at a time.
    bool make(int level, LevelRow* row, std::string* error);

    // Takes a row kept from an earlier run as the next level (the one after the last made): true when
    // it is that level, of its family, with exactly one solution and a board no level before it has;
    // false with a one-line reason otherwise, and nothing is taken.
    bool adopt(const LevelRow& row, std::string* error);
    // Takes a row that a copy of these levels made elsewhere (the browser's generator worker, the same
    // code) as the next level, with no check but its place; false when it is not the next level.
    bool follow(const LevelRow& row);
    // The next level make() would make first.
    int getNextLevel() const { return made_.empty() ? kFirstLevel : made_.rbegin()->first + 1; }
    // The request a level made or taken here came from, which remakes its board on its own; false for
    // a level not here yet. Safe from any thread while another makes levels.
    bool getMadeRequest(int level, PuzzleRequest* request) const;

  private:
    bool makeOne(int level, std::string* error);
    std::set<std::string>& taken();
    // Whether the row's seed is one the level tries; its request then.
    static bool findAttempt(const LevelRow& row, PuzzleRequest* request);
    void keep(const LevelRow& row, const PuzzleRequest& request);

    std::map<int, LevelRow> made_;
    // The catalogue's boards and those of the endless levels made so far.
    std::set<std::string> taken_;
    bool seeded_ = false;
    mutable std::mutex requestsMutex_;
    std::map<int, PuzzleRequest> requests_;
};
