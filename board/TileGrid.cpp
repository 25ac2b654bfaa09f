// Building a board's tiles from the level model.
#include "board/TileGrid.h"

engine::RefPtr<TileNode> TileGrid::makeTile(const LevelBoard::Tile& t, const engine::Size& size,
                                            const engine::Vec2& centre)
{
    auto tile = TileNode::create();
    if (!tile) return nullptr;
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setContentSize(size);
    tile->setPosition(centre);
    tile->setSlotX(t.x);
    tile->setSlotY(t.y);
    tile->setNumber(t.number);
    // Size and number must be set by now: the layers and touch area are scaled from the size once,
    // here, and the digit sprite is picked from the number.
    tile->onInitialize(t.type, t.hiddenNumber);
    tile->setCollapseCount(t.collapseCount);
    return tile;
}

TileNode* TileGrid::findTile(const engine::Vector<TileNode>& tiles, int x, int y)
{
    // A linear scan that tolerates null entries; if two tiles share a cell, the earlier one wins.
    for (TileNode* tile : tiles)
        if (tile && tile->getSlotX() == x && tile->getSlotY() == y) return tile;
    return nullptr;
}
