// One puzzle family's rules record: which pattern types it plays, how its tiles are numbered, where
// a path starts and what it may join, and what the board, the help board and the solver need to know
// about it. A family overrides what differs from these defaults, which describe a board that takes
// no touch at all.
#pragma once

#include <vector>

class LevelBoard;
class LevelPath;

class PuzzleFamily {
  public:
    // The cells a path step may reach: across an edge, or any of the eight around.
    enum class Steps { Edge, Any };
    // What a touch hits: the tile's own outline, or, while the tile is hidden, its whole box.
    enum class HitShape { Outline, BoxWhenHidden };
    // The solver's deductions for the family (its connectivity search needs none).
    enum class Deductions { None, ByEdges, ByNumberCycle };

    PuzzleFamily() = default;
    PuzzleFamily(const PuzzleFamily&) = delete;
    PuzzleFamily& operator=(const PuzzleFamily&) = delete;
    virtual ~PuzzleFamily() = default;

    virtual const char* getName() const { return "none"; }
    // Whether a record of this pattern type is played by this family.
    virtual bool hasPatternType(int /*patternType*/) const { return false; }

    // ---- numbering ----

    // The number a new tile gets after `previous` (the counter runs over the whole slot list).
    virtual int getSlotNumber(int /*patternType*/, int /*slotType*/, int previous) const { return previous; }
    // The number that must follow n on a path.
    virtual int getNextNumber(int /*patternType*/, int n) const { return n; }
    // Whether a tile showing this number shows the hidden icon in its place.
    virtual bool isHiddenNumber(int /*patternType*/, int /*number*/) const { return false; }

    // ---- the path ----

    // The tiles the level starts with on the path, in order.
    virtual std::vector<int> getStart(const LevelBoard& /*board*/) const { return {}; }
    // Whether a touch on this tile starts an empty path.
    virtual bool canBegin(const LevelBoard& /*board*/, int /*tile*/) const { return false; }
    // Whether a drag from the head joins the tile.
    virtual bool canJoin(const LevelPath& /*path*/, int /*head*/, int /*tile*/) const { return false; }
    // The number the path has reached once the tile is joined with `current` reached before it.
    virtual int getNumberAfterJoin(const LevelBoard& /*board*/, int /*tile*/, int current) const
    {
        return current;
    }

    // ---- the board ----

    // Whether the board shows the path's placed start, given the record's own flag.
    virtual bool isStartShown(bool recordShowBegin) const { return recordShowBegin; }
    // Whether the player picks the start tile (with the finger or the key cursor).
    virtual bool isStartPicked(bool /*startShown*/) const { return false; }
    virtual HitShape getHitShape() const { return HitShape::Outline; }
    // Whether the tiles behind the head shrink away as the path goes on.
    virtual bool isTrailShrinking(int /*patternType*/) const { return false; }
    // Whether a tile's base colour tells its visits needed rather than its kind.
    virtual bool isColouredByVisits() const { return false; }
    // The steps of the solution the hint shows.
    virtual int getHintSteps() const { return 3; }
    // The help page the help button opens on a level of the family; 0 for none.
    virtual int getHelpPage() const { return 0; }

    // ---- the solver ----

    virtual Steps getSteps() const { return Steps::Edge; }
    virtual Deductions getDeductions() const { return Deductions::None; }
    // Whether a path and its reverse are the same solution on this board.
    virtual bool isReversible(const LevelBoard& /*board*/) const { return false; }
    // Whether the path must end on the tile created last (nothing joins once it is on the path).
    virtual bool endsOnLastTile() const { return false; }
    // Whether number, hidden and arrow tiles steer the path (numbers in rising order, arrows one way).
    virtual bool hasSignTiles() const { return false; }

  protected:
    // One step on a number cycle 1, 2, ... `length`, 1, ...
    static int nextInCycle(int n, int length) { return n + 1 > length ? 1 : n + 1; }
};
