// The Black rules on the board: one path between edge neighbours through every tile but the
// obstacles, passing the numbered tiles in rising order; a hidden tile stands for the next number
// and an arrow tile decides where the path leaves it. The rules themselves are the level model's.
#include "board/PlayLayer.h"

bool PlayLayer::isBlack_Number(int type) const
{
    return LevelBoard::isBlackNumber(type);
}
bool PlayLayer::isBlack_Arrow(int type) const
{
    return LevelBoard::isBlackArrow(type);
}
bool PlayLayer::isBlack_Hidden(int type) const
{
    return LevelBoard::isBlackHidden(type);
}

void PlayLayer::onUpdateShowBegin_Black(bool /*flag: the tile numbered 1 always starts the path*/)
{
    showBegin_ = true;
    onShowPathStart();
}

bool PlayLayer::onTouchBegin_Black(const engine::Vec2& point)
{
    return onTouchBeginOn(getHitTile(point));
}

void PlayLayer::onTouchDrag_Black(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (head) onDragOnto(head, getHitTile(point));
}

void PlayLayer::onTouchEnd_Black(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Black(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    return head && LevelBoard::isEdgeStep(head->getSlotX(), head->getSlotY(), x, y);
}

bool PlayLayer::isPossibleConnect_Arrow(TileNode* arrow, TileNode* next) const
{
    if (!arrow || !next) return false;
    int x = 0, y = 0;
    return LevelBoard::getArrowTarget(arrow->getType(), arrow->getSlotX(), arrow->getSlotY(), &x, &y) &&
           next->getSlotX() == x && next->getSlotY() == y;
}
