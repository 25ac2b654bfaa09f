// The Varavave rules on the board: one path between edge neighbours that enters every tile as often
// as its collapse count says and never steps straight back; a Tower board shows its tiles and takes
// no touch at all (its entry points refuse it). The rules themselves are the level model's.
#include "board/PlayLayer.h"

int PlayLayer::getSlotNumber_Varavave(int slotType, int previous) const
{
    return LevelBoard::getSlotNumber(LevelBoard::kVaravavePattern, slotType, previous);
}

void PlayLayer::onUpdateShowBegin_Varavave(bool /*flag: the model places the start when it is set*/)
{
    // Show begin keeps the level's own value.
    onShowPathStart();
}

bool PlayLayer::onTouchBegin_Varavave(const engine::Vec2& point)
{
    return onTouchBeginOn(getHitTile(point));
}

void PlayLayer::onTouchDrag_Varavave(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (head) onDragOnto(head, getHitTile(point));
}

void PlayLayer::onTouchEnd_Varavave(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Varavave(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    return head && LevelBoard::isEdgeStep(head->getSlotX(), head->getSlotY(), x, y);
}
