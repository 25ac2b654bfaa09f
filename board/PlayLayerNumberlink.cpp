// The Numberlink rules on the board: one path through every tile whose numbers follow the cycle
// 1, 2, 3 (or 1 to 4), stepping to any of the eight neighbours without crossing a diagonal already
// drawn; the one-link variant hides the tiles behind the head, the hidden variant the even numbers.
// The rules themselves are the level model's.
#include "board/PlayLayer.h"

bool PlayLayer::isNumberLink_OL() const
{
    return LevelBoard::isOneLink(patternType_);
}
bool PlayLayer::isNumberLink_HL() const
{
    return LevelBoard::isHiddenLink(patternType_);
}

bool PlayLayer::isHitTile_Numberlink(TileNode* tile, const engine::Vec2& point) const
{
    if (tile->getShowTile()) return isHitTile(tile, point);
    return tile->getBoundingBox().containsPoint(point);
}

TileNode* PlayLayer::getHitTile_Numberlink(const engine::Vec2& point) const
{
    for (TileNode* tile : tileList_)
        if (tile && isHitTile_Numberlink(tile, point)) return tile;
    return nullptr;
}

void PlayLayer::onUpdateShowBegin_Numberlink(bool /*flag: the first tile always starts the path*/)
{
    showBegin_ = true;
    onShowPathStart();
}

bool PlayLayer::onTouchBegin_Numberlink(const engine::Vec2& point)
{
    return onTouchBeginOn(getHitTile_Numberlink(point));
}

void PlayLayer::onTouchDrag_Numberlink(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (head) onDragOnto(head, getHitTile_Numberlink(point));
}

void PlayLayer::onTouchEnd_Numberlink(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Numberlink(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    return head && LevelBoard::isAnyStep(head->getSlotX(), head->getSlotY(), x, y);
}

bool PlayLayer::isPossibleCross_Numberlink(TileNode* head, TileNode* tile) const
{
    const int from = indexOf(head), to = indexOf(tile);
    return from < 0 || to < 0 || !path_ || path_->isPossibleCross(from, to);
}
