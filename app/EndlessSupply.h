// Brings the endless levels into the game's catalogue: they are made ahead off the frame and
// added, in level order, on the game's own thread when a screen needs them.
#pragma once

#include "generator/EndlessLevels.h"
#include "generator/PuzzleWorker.h"

#include <string>
#include <vector>

class EndlessSupply {
  public:
    static EndlessSupply* getInstance();

    // The last level that may be made (EndlessLevels::kLastLevel unless lowered, as the tests of the
    // catalogue's end do); past it the game has cleared every level.
    void setLastLevel(int level) { lastLevel_ = level; }
    int getLastLevel() const { return lastLevel_; }
    // Has every endless level up to `level` made ahead, in order.
    void askUpTo(int level);
    // Whether the catalogue holds `level`, adding the endless levels made by now up to it; with `wait`,
    // makes the missing ones first (a blocking call, for when nothing else can be shown).
    bool ensure(int level, bool wait);
    // The request an endless level's board came from (its code); false for a level not made yet.
    bool getMadeRequest(int level, PuzzleRequest* request) const
    {
        return levels_.getMadeRequest(level, request);
    }

  private:
    EndlessSupply();
    // Reads the levels kept by earlier runs (once, before the worker starts): they join the catalogue
    // and the levels after them are made to differ from them.
    void load();
    void keep(const LevelRow& row);
    std::string getCachePath() const;

    bool loaded_ = false;
    bool rewrite_ = false;
    // The lines of the cache that hold good, in level order.
    std::vector<std::string> kept_;
    // Used on the worker's thread alone (in a browser, on the game's: it follows the rows the page's
    // generator worker made, and makes a level itself only when one is needed before it came).
    EndlessLevels levels_;
    PuzzleWorker worker_;
    int lastLevel_;
};
