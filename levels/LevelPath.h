// A path drawn on a level's board by its family's touch rules: where it starts, which tile a drag may
// join next, the number reached, the visits made and whether the level is solved. It is the one
// record of the path: the board draws what it holds.
#pragma once

#include "levels/LevelBoard.h"

#include <vector>

class LevelPath {
  public:
    // The path as the level starts: the family's show-begin step has placed its first tile or tiles.
    explicit LevelPath(const LevelBoard& board);

    const LevelBoard& getBoard() const { return *board_; }

    // Whether a touch on this tile starts a path: only on an empty path, and only where the family
    // lets a touch start one.
    bool canBegin(int tile) const;
    // Whether a drag from the head over this tile joins it.
    bool canJoin(int tile) const;
    // One path step onto the tile; the caller has asked canBegin or canJoin.
    void join(int tile);
    // Takes the head off the path again, restoring the number reached before it.
    void removeHead();
    // Takes steps off the head until the tile's latest visit is the head (all of them when the tile
    // is not on the path).
    void cutBackTo(int tile);
    // Takes every entry off, the placed start too, as a reset of the board does.
    void removeAll();

    // What a touch that lands on a tile does, the same in every family: an obstacle or an empty
    // path's wrong start refuse it; an empty path begins at a tile that canBegin accepts; the head
    // continues the path; any other tile on the path cuts it back there, and the touch goes no further.
    enum class Touch { Refused, Begins, Continues, CutsBack };
    Touch getTouch(int tile) const;
    // Whether lifting the finger drops the path: a lone tile the player began is dropped again, a
    // placed start or a path of two or more entries stays.
    bool isDroppedOnRelease() const;

    // Every tile but the obstacles on the path with all its visits made.
    bool isClear() const;

    int getLength() const { return static_cast<int>(entries_.size()); }
    int getEntry(int i) const { return entries_[static_cast<size_t>(i)]; }
    int getHead() const { return entries_.empty() ? -1 : entries_.back(); }
    // Entries the show-begin step placed; the game never takes them off again.
    int getStartLength() const { return startLength_; }
    int getVisits(int tile) const { return visits_[static_cast<size_t>(tile)]; }
    bool isOnPath(int tile) const { return getVisits(tile) > 0; }
    // Index of the tile's first entry, or -1.
    int getFirstIndex(int tile) const { return firstIndex_[static_cast<size_t>(tile)]; }
    // The number reached along the path (Black).
    int getCurrentNumber() const { return currentNumber_; }
    // The number reached with entry i: what a hidden tile there stood for (Black).
    int getNumberAt(int i) const
    {
        return i + 1 < getLength() ? numberBefore_[static_cast<size_t>(i) + 1] : currentNumber_;
    }

    // What the families' records build their rules from.
    // The diagonal test: false when the step from head to tile would cross a diagonal step already on
    // the path.
    bool isPossibleCross(int head, int tile) const;
    // The refusals every family's drag shares: not the head, no obstacle, not straight back, not a
    // tile whose visits are complete.
    bool passesCommonRefusals(int head, int tile) const;
    bool isEdgeNeighbour(int a, int b) const;
    bool isAnyNeighbour(int a, int b) const;

  private:
    const LevelBoard* board_;
    std::vector<int> entries_;
    std::vector<int> visits_;
    std::vector<int> firstIndex_;
    // The number reached before each entry was joined, so a step can be taken back.
    std::vector<int> numberBefore_;
    int currentNumber_ = 0;
    int startLength_ = 0;
};
