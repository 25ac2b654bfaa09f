// A finger on the level model alone: touches, drags and the lift handled as the board handles
// them, but with tile indices instead of points, so tests can play the rules without a stage and
// compare a board with the model step by step.
#pragma once

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/PatternData.h"

#include <utility>
#include <vector>

namespace testsupport {

// A record of the given pattern type and slot codes.
inline engine::RefPtr<PatternData> recordOf(int type, const std::vector<int>& codes, bool showBegin = false)
{
    auto record = engine::makeRef<PatternData>();
    record->setPatternType(type);
    record->setShowBegin(showBegin);
    for (size_t i = 0; i < codes.size(); ++i)
        record->setSlotData(static_cast<int>(i), codes[i]);
    return record;
}

class ModelPlayer {
  public:
    explicit ModelPlayer(const PatternData& record) : board(record), path(board) {}

    int at(int x, int y) const { return board.getTileAt(x, y); }

    // A touch on the tile: true when it is claimed (it begins or continues the path); a tile on
    // the path behind the head cuts the path back to it.
    bool touch(int tile)
    {
        claimed_ = false;
        switch (path.getTouch(tile)) {
        case LevelPath::Touch::Begins:
            path.join(tile);
            claimed_ = true;
            break;
        case LevelPath::Touch::Continues:
            claimed_ = true;
            break;
        case LevelPath::Touch::CutsBack:
            path.cutBackTo(tile);
            break;
        case LevelPath::Touch::Refused:
            break;
        }
        return claimed_;
    }
    // A drag of the claimed touch onto the tile: true when the tile joins the path.
    bool drag(int tile)
    {
        if (!claimed_ || tile < 0 || !path.canJoin(tile)) return false;
        path.join(tile);
        return true;
    }
    void lift()
    {
        if (claimed_ && path.isDroppedOnRelease()) path.removeAll();
        claimed_ = false;
    }
    // The path as cells, start first.
    std::vector<std::pair<int, int>> cells() const
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < path.getLength(); ++i)
            out.emplace_back(board.getTile(path.getEntry(i)).x, board.getTile(path.getEntry(i)).y);
        return out;
    }

    LevelBoard board;
    LevelPath path;

  private:
    bool claimed_ = false;
};

} // namespace testsupport
