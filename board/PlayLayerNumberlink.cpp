// The Numberlink rules: one path through every tile whose numbers follow the cycle 1, 2, 3 (or 1 to
// 4), stepping to any of the eight neighbours without crossing a diagonal already drawn; the
// one-link variant hides the tiles behind the head, the hidden variant the even numbers.
#include "board/PlayLayer.h"

#include <cstdlib>

namespace {
constexpr int kObstacleType = 15;
} // namespace

bool PlayLayer::isNumberLink_OL() const
{
    return patternType_ == 21 || patternType_ == 22;
}
bool PlayLayer::isNumberLink_HL() const
{
    return patternType_ == 31 || patternType_ == 32;
}

bool PlayLayer::isHitTile_Numberlink(TileNode* tile, const engine::Vec2& point) const
{
    if (tile->getShowTile()) return isHitTile(tile, point);
    return tile->getBoundingBox().containsPoint(point);
}

void PlayLayer::onUpdateShowBegin_Numberlink(bool /*flag: the first tile always starts the path*/)
{
    showBegin_ = true;
    if (TileNode* first = tileList_.front()) onAddConnectList(first);
}

bool PlayLayer::onTouchBegin_Numberlink(const engine::Vec2& point)
{
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile_Numberlink(tile, point)) continue;
        if (tile->getType() == kObstacleType) return false;
        if (connectList_.empty()) {
            if (tile->getNumber() != 1) return false;
            onAddConnectList(tile);
            return true;
        }
        if (tile == getLastConnectTile()) return true;
        if (isExistConnectList(tile)) onCutConnect(tile);
    }
    return false;
}

void PlayLayer::onTouchDrag_Numberlink(const engine::Vec2& point)
{
    TileNode* head = onDragConnect(point);
    if (!head) return;
    engine::RefPtr<PlayLayer> keep(this);
    for (int i = 0; i < tileList_.size(); ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile || !isHitTile_Numberlink(tile, point)) continue;
        if (tile == head) return;
        if (tile->getType() == kObstacleType) return;
        if (connectList_.size() >= 2 && tile == getEntryBeforeHead()) return;
        if (isExistConnectList(tile) && isVisitsComplete(tile)) return;
        if (!isPossibleConnect_Numberlink(tile->getSlotX(), tile->getSlotY())) return;
        if (!isPossibleCross_Numberlink(head, tile)) continue;
        if (tile->getType() == kObstacleType) return;
        if (tile->getNumber() != getNextNumber(head->getNumber())) return;
        onJoinConnect(head, tile);
    }
}

void PlayLayer::onTouchEnd_Numberlink(const engine::Vec2& /*point*/)
{
    onEndConnect();
}

bool PlayLayer::isPossibleConnect_Numberlink(int x, int y) const
{
    TileNode* head = getLastConnectTile();
    if (!head) return false;
    const int dx = std::abs(x - head->getSlotX());
    const int dy = std::abs(y - head->getSlotY());
    return dx <= 1 && dy <= 1 && (dx + dy) > 0;
}

bool PlayLayer::isPossibleCross_Numberlink(TileNode* head, TileNode* tile) const
{
    if (!head || !tile) return true;
    const int hx = head->getSlotX(), hy = head->getSlotY();
    const int tx = tile->getSlotX(), ty = tile->getSlotY();
    if (std::abs(tx - hx) != 1 || std::abs(ty - hy) != 1) return true;
    // The other two corners of the 2 x 2 square: a path step between them is the diagonal crossed.
    TileNode* a = getTilebySlot(hx, ty);
    TileNode* b = getTilebySlot(tx, hy);
    if (!a || !b) return true;
    const int ia = connectList_.getIndex(a);
    const int ib = connectList_.getIndex(b);
    if (ia < 0 || ib < 0) return true;
    return std::abs(ia - ib) != 1;
}
