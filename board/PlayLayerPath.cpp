// The drawn path: the level model's path as tiles (the connect list), one line segment between
// each pair of them, the rubber band that follows the finger, the steps every
// family shares, the solved test and the clearing play-out that sends the tiles away one by one.
#include "board/PlayLayer.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/RecordBook.h"
#include "engine/actions/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr engine::Color4B kRubberBandColor{palette::kLight, 255};
// Drawn bars and the band stay at least 3:1 against the board's frame, as a control must.
constexpr uint8_t kRubberBandAlpha = 120;
// Lines are this fraction of a tile thick.
constexpr float kLineThickness = 0.15f;

// A one-link tile left behind shrinks to this scale, and grows back, in this many seconds.
constexpr float kOneLinkScale = 0.3f;
constexpr float kOneLinkSeconds = 0.1f;

constexpr SoundId kBoardCompleteSound = SoundId::BoardComplete;
constexpr SoundId kLevelClearSound = SoundId::LevelClear;

// The clearing play-out: a white flash of the frame, then each tile in turn dips by its height and
// shrinks away into the top-left corner; the level is reported cleared a moment after the last.
constexpr float kFlashSeconds = 0.5f;
// Tile i starts 0.25 + i * 0.05 seconds in. With 25 tiles the last starts at 1.45, has dipped by
// 1.65, is gone at 2.15, and the level is reported cleared at 2.45.
constexpr float kClearFirstDelay = 0.25f;
constexpr float kClearTileStagger = 0.05f;
constexpr float kClearDipSeconds = 0.2f;
constexpr float kClearAwaySeconds = 0.5f;
constexpr float kClearEaseRate = 3.0f;
constexpr float kClearLastPause = 0.3f;

// Marks each tile's play-out, so the board knows it is clearing while the last one runs.
constexpr int kClearActionTag = 7301;

} // namespace

// ---- the drawn path: the model's entries less those the clearing play-out has taken ----

int PlayLayer::getDrawnLength() const
{
    return path_ ? path_->getLength() - clearedEntries_ : 0;
}

TileNode* PlayLayer::getDrawnEntry(int i) const
{
    return i >= 0 && i < getDrawnLength() ? tileOf(path_->getEntry(clearedEntries_ + i)) : nullptr;
}

engine::Vector<TileNode> PlayLayer::getConnectList() const
{
    engine::Vector<TileNode> out;
    for (int i = 0; i < getDrawnLength(); ++i)
        out.pushBack(getDrawnEntry(i));
    return out;
}

TileNode* PlayLayer::getLastConnectTile() const
{
    return getDrawnEntry(getDrawnLength() - 1);
}

int PlayLayer::getProcessCount() const
{
    // Each tile the play-out takes away takes all its visits with it.
    return path_ ? std::max(path_->getLength() - clearedVisits_, 0) : 0;
}

// ---- the board's tiles as the model's ----

int PlayLayer::indexOf(const TileNode* tile) const
{
    // -1 stands for a null tile or a board without a model; onAddConnectList gives up on it and
    // tileOf turns it back into null.
    return tile && model_ ? model_->getTileAt(tile->getSlotX(), tile->getSlotY()) : -1;
}

TileNode* PlayLayer::tileOf(int index) const
{
    if (!model_ || index < 0 || index >= model_->getTileCount()) return nullptr;
    const LevelBoard::Tile& t = model_->getTile(index);
    return getTilebySlot(t.x, t.y);
}

TileNode* PlayLayer::getHitTile(const engine::Vec2& point) const
{
    const bool boxWhenHidden = family_->getHitShape() == PuzzleFamily::HitShape::BoxWhenHidden;
    for (TileNode* tile : tileList_) {
        if (!tile) continue;
        // A hidden tile shows no outline to aim at: its whole (possibly shrunken) box answers.
        if (boxWhenHidden && !tile->getShowTile() ? tile->getBoundingBox().containsPoint(point)
                                                  : isHitTile(tile, point))
            return tile;
    }
    return nullptr;
}

void PlayLayer::onShowPathStart()
{
    if (!path_) return;
    // The model placed the start; it is joined again one entry at a time so each shows as joined.
    std::vector<int> start;
    for (int i = 0; i < path_->getStartLength(); ++i)
        start.push_back(path_->getEntry(i));
    path_->removeAll();
    for (int entry : start)
        onAddConnectList(tileOf(entry));
}

void PlayLayer::onAddConnectList(TileNode* tile)
{
    const int index = indexOf(tile);
    if (index < 0 || !path_) return;
    // The model joins first, so the number read next already counts this tile. Whether the step is
    // allowed is not asked here: onTouchBeginOn and onDragOnto have asked the model before they
    // get this far.
    path_->join(index);
    // The number the path has reached, which a Black tile shows in its colour.
    tile->setRangeNumber(path_->getCurrentNumber());
    onShowJoined(tile);
}

void PlayLayer::onShowVisits(TileNode* tile) const
{
    const int index = indexOf(tile);
    tile->setCurCollapseCount(index >= 0 && path_ ? path_->getVisits(index) : 0);
}

void PlayLayer::onShowJoined(TileNode* tile)
{
    onShowVisits(tile);
    onUpdateProcess();
    if (TileNode* oldHead = getDrawnEntry(getDrawnLength() - 2)) {
        if (isTrailShrinking()) {
            oldHead->runAction(engine::ScaleTo::create(kOneLinkSeconds, kOneLinkScale));
            oldHead->onHideTile();
        }
        oldHead->onUpdateInnerColor();
        oldHead->onStopProcessAnimation();
        AudioManager::getInstance()->playSound(soundStep_);
        soundStep_ = soundStep_ + 1 > kLastJoinSound ? kFirstJoinSound : soundStep_ + 1;
    }
    tile->onUpdateInnerColor();
    tile->onPlayProcessAnimation();
    if (getDrawnLength() == 1) tile->onPlayBeginAnimation();
    onUpdateProcess();
}

void PlayLayer::onRemoveHead()
{
    engine::RefPtr<TileNode> tile(getLastConnectTile());
    const bool last = getDrawnLength() == 1;
    path_->removeHead();
    if (!tile) return;
    if (isTrailShrinking()) {
        tile->runAction(engine::ScaleTo::create(kOneLinkSeconds, 1.0f));
        tile->onShowTile();
    }
    onUpdateProcess();
    onShowVisits(tile);
    tile->setRangeNumber(0);
    tile->onStopProcessAnimation();
    if (last) tile->onStopBeginAnimation();
    tile->onUpdateInnerColor();
}

void PlayLayer::onRemoveRangeConnectList(TileNode* tile)
{
    const int index = indexOf(tile);
    if (index < 0 || !path_) return;
    // Back to the tile's latest visit, or the whole drawn path when it is not on it.
    while (getDrawnLength() > 0 && path_->getHead() != index)
        onRemoveHead();
    tile->onPlayProcessAnimation();
    if (isTrailShrinking()) {
        tile->runAction(engine::ScaleTo::create(kOneLinkSeconds, 1.0f));
        tile->onShowTile();
    }
}

void PlayLayer::onEmptyConnectList()
{
    if (!path_) return;
    while (getDrawnLength() > 0)
        onRemoveHead();
    // What the clearing play-out took is taken off the model without a show: those tiles are gone.
    path_->removeAll();
    clearedEntries_ = 0;
    clearedVisits_ = 0;
}

void PlayLayer::onRemoveConnectListAll()
{
    // The start the board placed itself stays.
    if (showBegin_ && getDrawnLength() <= 1) return;
    onEmptyConnectList();
}

// ---- segments ----

void PlayLayer::onAddLineList(LineNode* line)
{
    if (!line) return;
    // The segment is expected to be a child of the layer already, as onCreateNewLine made it one;
    // here it only joins the list.
    line->onPlaySlide();
    lineList_.pushBack(line);
}

void PlayLayer::onRemoveLineList(LineNode* line)
{
    if (!line) return;
    // Keeps the segment alive until both the list and the layer have let go of it.
    engine::RefPtr<LineNode> keep(line);
    line->onStopSlide();
    lineList_.eraseObject(line);
    removeChild(line, true);
}

void PlayLayer::onRemoveRangeLineList(TileNode* tile)
{
    // Each segment ends in the tile it led to, so the one that ends in the new head stays. Cutting
    // A, B, C, D back to B removes C-D and B-C and keeps A-B; cutting back to A finds no such
    // segment and removes them all.
    for (int i = lineList_.size() - 1; i >= 0; --i) {
        LineNode* line = lineList_.at(i);
        if (line && line->getEndTile() == tile) break;
        onRemoveLineList(line);
    }
}

void PlayLayer::onRemoveLineListAll()
{
    while (!lineList_.empty()) {
        // onRemoveLineList ignores null, so a null entry must be erased directly or this loop
        // would never end.
        LineNode* line = lineList_.at(0);
        if (line)
            onRemoveLineList(line);
        else
            lineList_.erase(0);
    }
}

// ---- the rubber band ----

void PlayLayer::onCreateNewLine(const engine::Vec2& from, const engine::Vec2& to)
{
    const float thickness = tileSize_.height * kLineThickness;
    auto line = LineNode::createLine(kRubberBandColor);
    if (!line) return;
    line->setSpan(from, to, thickness);
    line->onInitialize(LineNode::kDirForward);
    line->setAlpha(kRubberBandAlpha);
    addChild(line, kLineZ);
    newLine_ = line.get();
}

void PlayLayer::onUpdateNewLine(const engine::Vec2& from, const engine::Vec2& to, TileNode* begin,
                                TileNode* end)
{
    if (!newLine_) return;
    // Only length and turn: the band stays pinned where it started while the head nudges.
    newLine_->setContentSize({LineNode::getSpanLength(from, to), tileSize_.height * kLineThickness});
    newLine_->setRotation(LineNode::getSpanAngle(from, to));
    if (begin) {
        newLine_->setBeginTile(begin);
        newLine_->setBeginColor(begin->getNodeColor());
    }
    if (end) {
        newLine_->setEndTile(end);
        newLine_->setEndColor(end->getNodeColor());
    }
}

void PlayLayer::onRemoveNewline()
{
    // Reaches only a band that is still loose, since onJoinConnect clears newLine_ when the band
    // becomes a segment.
    if (!newLine_) return;
    removeChild(newLine_, true);
    newLine_ = nullptr;
}

// ---- the steps the families share ----

TileNode* PlayLayer::onDragConnect(const engine::Vec2& point)
{
    // Returns the head so the family's drag can try a step from it, or null when there is no path
    // to draw from.
    TileNode* head = getLastConnectTile();
    if (!head) return nullptr;
    if (!newLine_)
        onCreateNewLine(getTileCenter(head), point);
    else
        onUpdateNewLine(getTileCenter(head), point, nullptr, nullptr);
    return head;
}

void PlayLayer::onJoinConnect(TileNode* head, TileNode* tile)
{
    if (!head || !tile) return;
    engine::RefPtr<PlayLayer> keep(this); // clearing posts events whose observers may act on the board
    // The clock of a clear runs from the first step, so reading the help page costs nothing.
    if (steps_++ == 0) attemptStart_ = engine::Director::getInstance()->getTotalTime();
    onAddConnectList(tile);
    // A second join in one drag event finds the band already laid down as a segment.
    if (!newLine_) onCreateNewLine(getTileCenter(head), getTileCenter(tile));
    onUpdateNewLine(getTileCenter(head), getTileCenter(tile), head, tile);
    LineNode* segment = newLine_;
    newLine_ = nullptr;
    onAddLineList(segment);
    refusedTile_ = nullptr;
    if (isClearGame()) {
        onClearSavedPath();
        onEndGame();
    } else {
        onSavePath();
    }
}

void PlayLayer::onCutConnect(TileNode* tile)
{
    if (!tile) return;
    onRemoveRangeLineList(tile);
    onRemoveRangeConnectList(tile);
    // Saved again, so the stored path is the shortened one.
    onSavePath();
}

bool PlayLayer::onTouchBeginOn(TileNode* tile)
{
    if (!tile || !path_) return false;
    // True means the touch holds the path's head, either a new start or the present one. A cut
    // changes the path but still returns false, like a refused touch.
    switch (path_->getTouch(indexOf(tile))) {
    case LevelPath::Touch::Begins:
        onAddConnectList(tile);
        return true;
    case LevelPath::Touch::Continues:
        return true;
    case LevelPath::Touch::CutsBack:
        onCutConnect(tile);
        return false;
    case LevelPath::Touch::Refused:
        break;
    }
    return false;
}

void PlayLayer::onDragOnto(TileNode* head, TileNode* tile)
{
    // A refused tile leaves the path as it was; onDragStep notices that by the unchanged length
    // and head and gives the cue.
    if (!tile || !path_ || !path_->canJoin(indexOf(tile))) return;
    engine::RefPtr<PlayLayer> keep(this);
    onJoinConnect(head, tile);
}

void PlayLayer::onEndConnect()
{
    onRemoveNewline();
    // The loose band goes in any case, but the joined tiles and their segments stay unless the
    // model says this path is dropped on release.
    if (!path_ || path_->isDroppedOnRelease()) {
        onRemoveConnectListAll();
        onRemoveLineListAll();
    }
}

// ---- solved and cleared ----

bool PlayLayer::isClearGame()
{
    if (!path_ || !path_->isClear()) return false;
    GameManager* game = GameManager::getInstance();
    game->setSavedLevel(game->getGameMode(), game->getSelectLevel() + 1);
    game->submitLeaderboard();
    RecordBook::getInstance()->onClearLevel(
        game->getSelectLevel(), engine::Director::getInstance()->getTotalTime() - attemptStart_, steps_);
    AudioManager::getInstance()->playSound(kBoardCompleteSound);
    return true;
}

void PlayLayer::onProcessClearEvent()
{
    if (boardFrame_) {
        const engine::Color3B color = boardFrame_->getColor();
        boardFrame_->setColor(engine::Color3B::white());
        boardFrame_->runAction(engine::TintTo::create(kFlashSeconds, color));
    }
    // The hidden tiles show what they stood for as the board is cleared: a hidden number its own,
    // a "?" of the Black family the number due where the path passed it.
    if (path_) {
        for (int i = 0; i < path_->getLength(); ++i) {
            TileNode* tile = tileOf(path_->getEntry(i));
            if (tile && tile->isShowingHidden())
                tile->onRevealNumber(tile->getNumber() >= 1 ? tile->getNumber() : path_->getNumberAt(i));
        }
    }
    const int n = tileList_.size();
    const engine::Vec2 corner(0, getContentSize().height);
    for (int i = 0; i < n; ++i) {
        TileNode* tile = tileList_.at(i);
        if (!tile) continue;
        if (isTrailShrinking()) tile->onShowTile();
        tile->stopAllActions();
        const float delay = kClearFirstDelay + static_cast<float>(i) * kClearTileStagger;
        auto dip = engine::EaseOut::create(
            engine::Spawn::create(
                {engine::ScaleTo::create(kClearDipSeconds, 1.0f),
                 engine::MoveBy::create(kClearDipSeconds, {0, -tile->getContentSize().height})}),
            kClearEaseRate);
        auto away =
            engine::EaseIn::create(engine::Spawn::create({engine::ScaleTo::create(kClearAwaySeconds, 0.0f),
                                                          engine::MoveTo::create(kClearAwaySeconds, corner)}),
                                   kClearEaseRate);
        std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps = {
            engine::DelayTime::create(delay), dip, away,
            engine::CallFunc::create([this] { onProcessClearEventDone(); })};
        if (i == n - 1) {
            steps.push_back(engine::DelayTime::create(kClearLastPause));
            steps.push_back(engine::CallFunc::create([this] { onProcessClearEventLastDone(); }));
        }
        auto playOut = engine::Sequence::create(steps);
        playOut->setTag(kClearActionTag);
        tile->runAction(playOut);
    }
}

bool PlayLayer::isClearing() const
{
    // A solved board takes no more touches until it is reset: its result is final.
    if (solved_) return true;
    const TileNode* last = tileList_.back();
    // The last tile's play-out outlasts the others, so looking at this one is enough.
    return last && last->getActionByTag(kClearActionTag) != nullptr;
}

void PlayLayer::onTakeClearedEntry()
{
    TileNode* first = getDrawnEntry(0);
    if (!first) return;
    clearedVisits_ += path_->getVisits(indexOf(first));
    ++clearedEntries_;
    onUpdateProcess();
}

void PlayLayer::onProcessClearEventDone()
{
    onTakeClearedEntry();
    engine::NotificationCenter::getInstance()->postNotification(events::kClearTileEvent);
}

void PlayLayer::onProcessClearEventLastDone()
{
    engine::RefPtr<PlayLayer> keep(this); // an observer of the event may remove the board
    // Taken before the event goes out, so observers find the entry and its share of the progress
    // already gone.
    onTakeClearedEntry();
    engine::NotificationCenter::getInstance()->postNotification(events::kClearLevel);
    AudioManager::getInstance()->playSound(kLevelClearSound);
}
