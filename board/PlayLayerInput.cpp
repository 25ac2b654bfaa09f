// How input reaches the rules: the tiles a fast finger passes between two reports, the cue of a
// refused step, and the touches the keys stand for (the arrows from the head, Backspace on the
// entry before it, and the key cursor that picks a start where the player chooses it).
#include "board/PlayLayer.h"

#include "app/AudioManager.h"
#include "engine/actions/Actions.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Points along a drag are tried this fraction of a tile apart, well under the narrowest part of a
// tile's touch area, so no tile the finger crossed is missed.
constexpr float kDragSampleSpacing = 0.1f;
// A refused step: the head moves this fraction of a tile towards the target and back.
constexpr float kNudgeReach = 0.12f;
constexpr float kNudgeOutSeconds = 0.05f;
constexpr float kNudgeBackSeconds = 0.1f;
constexpr int kNudgeActionTag = 7302;
constexpr SoundId kRefusedSound = SoundId::Refused;

constexpr engine::Color3B kKeyCursorColor = palette::kWhite;
constexpr uint8_t kKeyCursorIdleOpacity = 140;
constexpr int kKeyCursorZ = 40;

} // namespace

// ---- the finger between two reports ----

void PlayLayer::onDragAlong(const engine::Vec2& from, const engine::Vec2& to)
{
    engine::RefPtr<PlayLayer> keep(this); // a solve posts events whose observers may act on the board
    const float spacing = std::max(tileSize_.width * kDragSampleSpacing, 1.0f);
    const int steps = static_cast<int>(std::ceil(from.distance(to) / spacing));
    // Only the tiles passed on the way need a step of their own: the head and gaps add nothing,
    // and the tile under the finger now is tried with the finger's own point last.
    TileNode* last = getHitTile(to);
    TileNode* tried = nullptr;
    for (int i = 1; i < steps; ++i) {
        const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        TileNode* tile = getHitTile(at);
        if (!tile || tile == last || tile == tried || tile == getLastConnectTile()) continue;
        tried = tile;
        // A tile refused before and still under the finger as it leaves does not stop the way.
        const bool refusedBefore = tile == refusedTile_;
        if (!onDragStep(at) && !refusedBefore) {
            onDragConnect(to); // the rubber band still follows the finger
            return;
        }
        if (isClearing()) return;
    }
    onDragStep(to);
}

bool PlayLayer::onDragStep(const engine::Vec2& point)
{
    TileNode* head = getLastConnectTile();
    const int length = getDrawnLength();
    if (TileNode* from = onDragConnect(point)) onDragOnto(from, getHitTile(point));
    if (isClearing() || !head || getDrawnLength() != length || getLastConnectTile() != head) return true;
    TileNode* target = getHitTile(point);
    if (!target || target == head) return true;
    onRefuseStep(head, target);
    return false;
}

void PlayLayer::onRefuseStep(TileNode* head, TileNode* target)
{
    if (target == refusedTile_) return;
    refusedTile_ = target;
    // From the tile's own place, so nudges in a row never walk it away.
    const engine::Vec2 home(getTilePosX(head->getSlotX()), getTilePosY(head->getSlotY()));
    head->stopActionByTag(kNudgeActionTag);
    head->setPosition(home);
    engine::Vec2 toward = target->getPosition() - home;
    const float length = toward.length();
    if (length > 0) toward = toward * (tileSize_.width * kNudgeReach / length);
    auto nudge = engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kNudgeOutSeconds, home + toward), 2.0f),
         engine::EaseIn::create(engine::MoveTo::create(kNudgeBackSeconds, home), 2.0f)});
    nudge->setTag(kNudgeActionTag);
    head->runAction(nudge);
    AudioManager::getInstance()->playSound(kRefusedSound);
    if (refusedListener_) refusedListener_();
}

// ---- the keys ----

bool PlayLayer::isStartPicked() const
{
    return family_->isStartPicked(showBegin_);
}

bool PlayLayer::getKeyStepTouch(int dx, int dy, engine::Vec2& from, engine::Vec2& to)
{
    if (isClearing() || tileList_.empty()) return false;
    TileNode* head = getLastConnectTile();
    if (!head && isStartPicked()) {
        if (!keyCursorTile_) keyCursorTile_ = tileList_.front();
        if (keyStartChosen_) {
            head = keyCursorTile_;
        } else {
            // The cursor moves; nothing is drawn yet.
            if (keyCursor_ && keyCursor_->isVisible()) {
                if (TileNode* next =
                        getTilebySlot(keyCursorTile_->getSlotX() + dx, keyCursorTile_->getSlotY() + dy))
                    keyCursorTile_ = next;
            }
            onUpdateKeyCursor();
            return false;
        }
    }
    if (!head) return false;
    TileNode* next = getTilebySlot(head->getSlotX() + dx, head->getSlotY() + dy);
    if (!next) return false;
    keyStartChosen_ = false;
    from = getTileCenter(head) + getPosition();
    to = getTileCenter(next) + getPosition();
    return true;
}

bool PlayLayer::getKeyBackTouch(engine::Vec2& at) const
{
    if (isClearing() || getDrawnLength() < 2) return false;
    at = getTileCenter(getDrawnEntry(getDrawnLength() - 2)) + getPosition();
    return true;
}

void PlayLayer::onKeyChooseStart()
{
    if (!isStartPicked() || getDrawnLength() > 0 || tileList_.empty()) return;
    if (!keyCursorTile_) keyCursorTile_ = tileList_.front();
    // Only where a finger could start.
    if (keyCursorTile_->getType() == LevelBoard::kObstacleType) return;
    keyStartChosen_ = !keyStartChosen_;
    onUpdateKeyCursor();
}

void PlayLayer::onUpdateKeyCursor()
{
    const bool show = keyCursorTile_ && isStartPicked() && getDrawnLength() == 0 && !isClearing();
    if (!show) {
        if (keyCursor_) keyCursor_->setVisible(false);
        keyStartChosen_ = false;
        return;
    }
    if (!keyCursor_) {
        auto cursor = engine::Sprite::createWithSpriteFrameName("tile_around.png");
        if (!cursor) return;
        cursor->setAnchorPoint({0.5f, 0.5f});
        cursor->setColor(kKeyCursorColor);
        addChild(cursor, kKeyCursorZ);
        keyCursor_ = cursor.get();
    }
    const float own = keyCursor_->getContentSize().width;
    keyCursor_->setScale(own > 0 ? tileSize_.width / own : 1.0f);
    keyCursor_->setPosition(getTileCenter(keyCursorTile_));
    // Faint while it moves, full once the start is chosen.
    keyCursor_->setOpacity(keyStartChosen_ ? 255 : kKeyCursorIdleOpacity);
    keyCursor_->setVisible(true);
}
