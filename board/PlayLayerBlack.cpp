// The Black rules: one path between edge neighbours through every tile but the obstacles, passing
// the numbered tiles in rising order; a hidden tile stands for the next number and an arrow tile
// decides where the path leaves it.
#include "board/PlayLayer.h"

namespace {
constexpr int kObstacleType = 15;
} // namespace

bool PlayLayer::isBlack_Number(int type) const
{
    return type >= 21 && type <= 30;
}
bool PlayLayer::isBlack_Arrow(int type) const
{
    return type >= 51 && type <= 54;
}
bool PlayLayer::isBlack_Hidden(int type) const
{
    return type == 41;
}

void PlayLayer::onUpdateShowBegin_Black(bool /*flag: the tile numbered 1 always starts the path*/)
{
    showBegin_ = true;
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isBlack_Number(tile->getType()) || tile->getNumber() != 1) continue;
        currentNumber_ = 1;
        tile->setRangeNumber(1);
        onAddConnectList(tile);
    }
}

bool PlayLayer::onTouchBegin_Black(const engine::Vec2& point)
{
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile(tile, point)) continue;
        if (tile->getType() == kObstacleType) return false;
        if (tile == getLastConnectTile()) return true;
        if (isExistConnectList(tile)) {
            currentNumber_ = tile->getRangeNumber();
            onCutConnect(tile);
        }
    }
    return false;
}

void PlayLayer::onTouchDrag_Black(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (!head) return;
    // The path has reached the end tile and goes no further.
    if (isExistConnectList(tileList_.back())) return;
    engine::RefPtr<PlayLayer> keep(this);
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile(tile, point)) continue;
        if (tile == head) return;
        if (tile->getType() == kObstacleType) return;
        if (isBlack_Arrow(head->getType()) && !isPossibleConnect_Arrow(head, tile)) return;
        if (connectList_.size() >= 2 && tile == getEntryBeforeHead()) return;
        if (isExistConnectList(tile) && isVisitsComplete(tile)) return;
        if (!isPossibleConnect_Black(tile->getSlotX(), tile->getSlotY())) return;
        if (tile->getType() == kObstacleType) return;
        if (isBlack_Number(tile->getType()) || isBlack_Hidden(tile->getType())) {
            const int next = getNextNumber(currentNumber_);
            if (isBlack_Number(tile->getType()) && tile->getNumber() != next) return;
            currentNumber_ = next;
        }
        tile->setRangeNumber(currentNumber_);
        onJoinConnect(head, tile);
    }
}

void PlayLayer::onTouchEnd_Black(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Black(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    if (!head) return false;
    const int hx = head->getSlotX(), hy = head->getSlotY();
    return (x == hx && (y == hy + 1 || y == hy - 1)) || (y == hy && (x == hx + 1 || x == hx - 1));
}

bool PlayLayer::isPossibleConnect_Arrow(TileNode* arrow, TileNode* next) const
{
    if (!arrow || !next) return false;
    const int ax = arrow->getSlotX(), ay = arrow->getSlotY();
    const int nx = next->getSlotX(), ny = next->getSlotY();
    switch (arrow->getType()) {
    case 51:
        return ny == ay && nx == ax - 1;
    case 52:
        return ny == ay && nx == ax + 1;
    case 53:
        return nx == ax && ny == ay + 1;
    case 54:
        return nx == ax && ny == ay - 1;
    default:
        return false;
    }
}
