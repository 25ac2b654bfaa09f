// The tiles of a board on their grid, as the game's board and the help board both lay them out:
// where a cell's centre lies, building a tile from the level model, and finding a tile by its cell.
#pragma once

#include "board/TileNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "levels/LevelBoard.h"

class TileGrid {
  public:
    // The centre of column x (row y) for a grid whose first cell's corner is `corner` along that axis.
    static float getCellCentre(float corner, float tileSide, int cell)
    {
        return corner + tileSide * static_cast<float>(cell) + tileSide / 2;
    }
    // A tile showing the model's tile, centred on `centre`, visible.
    static engine::RefPtr<TileNode> makeTile(const LevelBoard::Tile& tile, const engine::Size& size,
                                             const engine::Vec2& centre);
    // The tile of the list standing on cell x, y, or null.
    static TileNode* findTile(const engine::Vector<TileNode>& tiles, int x, int y);
};
