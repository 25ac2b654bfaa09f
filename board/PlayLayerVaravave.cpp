// The Varavave rules: one path between edge neighbours that enters every tile as often as its
// collapse count says and never steps straight back; a Tower board shows its tiles and takes no
// touch at all (its entry points refuse it).
#include "board/PlayLayer.h"

namespace {
constexpr int kObstacleType = 15;
} // namespace

int PlayLayer::getSlotNumber_Varavave(int /*slotType*/, int previous) const
{
    return previous;
}

void PlayLayer::onUpdateShowBegin_Varavave(bool flag)
{
    // Show begin keeps the level's own value.
    if (flag) {
        if (TileNode* first = tileList_.front()) onAddConnectList(first);
    }
}

bool PlayLayer::onTouchBegin_Varavave(const engine::Vec2& point)
{
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile(tile, point)) continue;
        if (tile->getType() == kObstacleType) return false;
        if (connectList_.empty()) {
            onAddConnectList(tile);
            return true;
        }
        if (tile == getLastConnectTile()) return true;
        if (isExistConnectList(tile)) onCutConnect(tile);
    }
    return false;
}

void PlayLayer::onTouchDrag_Varavave(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (!head) return;
    engine::RefPtr<PlayLayer> keep(this);
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile(tile, point)) continue;
        if (tile == head) return;
        if (tile->getType() == kObstacleType) return;
        // Never straight back to the tile the path just came from, even if it needs more visits.
        if (connectList_.size() >= 2 && tile == getEntryBeforeHead()) return;
        if (isExistConnectList(tile) && isVisitsComplete(tile)) return;
        if (!isPossibleConnect_Varavave(tile->getSlotX(), tile->getSlotY())) return;
        if (tile->getType() == kObstacleType) return;
        onJoinConnect(head, tile);
    }
}

void PlayLayer::onTouchEnd_Varavave(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Varavave(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    if (!head) return false;
    const int hx = head->getSlotX(), hy = head->getSlotY();
    return (x == hx && (y == hy + 1 || y == hy - 1)) || (y == hy && (x == hx + 1 || x == hx - 1));
}
