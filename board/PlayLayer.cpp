// The board's set-up from the selected level, the geometry of its frame and tiles, the tiles'
// numbers, the progress count, the touch entry points and the start, end, reset and restart.
#include "board/PlayLayer.h"

#include "app/GameManager.h"
#include "app/RecordBook.h"
#include "board/HintData.h"
#include "board/TileGrid.h"
#include "engine/actions/Actions.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/PatternManager.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {

// The frame takes 95 % of the width on tall screens, 70 % on squarer ones (3:4 and wider), and
// sits a tenth of its side below the centre so the head-up display has room above it.
constexpr float kTallScreenRatio = 1.34f;
constexpr float kTallFrameScale = 0.95f;
constexpr float kWideFrameScale = 0.7f;
constexpr float kFrameDrop = 0.1f;
// The longer side of the grid fills this much of the frame.
constexpr float kGridFill = 0.9f;
// Tiles pop up together in this many seconds.
constexpr float kTilePopSeconds = 0.2f;
// Names the delayed restore, so that onResetGame can cancel it.
constexpr const char* kRestoreKey = "restore_path";

} // namespace

engine::RefPtr<PlayLayer> PlayLayer::create()
{
    auto layer = engine::makeRef<PlayLayer>();
    return layer->init() ? layer : nullptr;
}

PlayLayer::PlayLayer() = default;
PlayLayer::~PlayLayer() = default;

int PlayLayer::getCurrentNumber() const
{
    return path_ ? path_->getCurrentNumber() : 0;
}

bool PlayLayer::init()
{
    return BaseLayer::init();
}
void PlayLayer::onShowDone()
{
    BaseLayer::onShowDone();
}
void PlayLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

bool PlayLayer::getShowHint() const
{
    return showHint_;
}
void PlayLayer::setShowHint(bool show)
{
    showHint_ = show;
}

// ---- set-up ----

void PlayLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    tileList_ = engine::Vector<TileNode>();
    lineList_ = engine::Vector<LineNode>();
    clearedEntries_ = 0;
    clearedVisits_ = 0;
    hintList_ = engine::Vector<HintData>();
    if (!onInitPattern()) return;
    onInitTileSize();
    onInitHintData();
    onStartGame();
    // Once the tiles have popped up and answer to touches.
    scheduleOnce([this](float) { onRestorePath(); }, kTilePopSeconds, kRestoreKey);
}

bool PlayLayer::onInitPattern()
{
    int level = GameManager::getInstance()->getSelectLevel();
    pattern_ = PatternManager::getInstance()->getData(level);
    if (!pattern_) {
        engine::log("::onInitPattern() - Could not load pattern data( %d ).", level);
        return false;
    }
    patternType_ = pattern_->getPatternType();
    slotCount_ = pattern_->getCount();
    showBegin_ = pattern_->getShowBegin();
    family_ = &LevelBoard::getFamily(patternType_);
    hintStepCount_ = family_->getHintSteps();
    return true;
}

// ---- geometry ----

engine::Rect PlayLayer::getFrameBox() const
{
    if (boardFrame_) return boardFrame_->getBoundingBox();
    const engine::Size size = getContentSize();
    float scale =
        GameManager::getInstance()->getAspectRatio() > kTallScreenRatio ? kTallFrameScale : kWideFrameScale;
    float side = size.width * scale;
    // With the tall scale, a 1000 x 2000 layer gives a side of 950, x = 25 and y = 525 - 95 = 430.
    return {(size.width - side) * 0.5f, (size.height - side) * 0.5f - side * kFrameDrop, side, side};
}

void PlayLayer::onInitTileSize()
{
    if (!pattern_) return;
    // Before the frame exists this is the computed square. The frame is then given the same
    // square, so later calls that read its bounding box place the tiles alike.
    const engine::Rect box = getFrameBox();
    const float side = box.size.width;
    const int cols = pattern_->getMaxSlotX();
    const int rows = pattern_->getMaxSlotY();
    const int longer = std::max(cols, rows);
    // The longer side decides, so tiles stay square and both directions fit. With a side of 950
    // and 5 x 7 slots a tile is 855 / 7, about 122. The test avoids a division by zero on an empty
    // grid.
    const float tile = longer > 0 ? side * kGridFill / static_cast<float>(longer) : 0.0f;
    tileSize_ = {tile, tile};
    // Centres the grid in the frame. In the 5 x 7 example the margin is about 170 at the left and
    // right and 47.5 at the top and bottom.
    boardOffset_ = {(side - tile * static_cast<float>(cols)) / 2,
                    (side - tile * static_cast<float>(rows)) / 2};

    auto frame = engine::Scale9Sprite::createWithSpriteFrameName("frame_board.png");
    if (!frame) return; // the cache has logged the missing frame; the tiles still stand in place
    // With the anchor in the corner, the position is the box's origin and the bounding box equals
    // the computed square.
    frame->setAnchorPoint({0, 0});
    frame->setContentSize({side, side});
    frame->setPosition(box.origin);
    frame->setColor(palette::kDark);
    frame->setOpacity(palette::kFrameOpacity);
    addChild(frame, kFrameZ);
    boardFrame_ = frame.get();
}

float PlayLayer::getTilePosX(int x) const
{
    return TileGrid::getCellCentre(getFrameBox().origin.x + boardOffset_.x, tileSize_.width, x);
}

float PlayLayer::getTilePosY(int y) const
{
    return TileGrid::getCellCentre(getFrameBox().origin.y + boardOffset_.y, tileSize_.height, y);
}

TileNode* PlayLayer::getTilebySlot(int x, int y) const
{
    return TileGrid::findTile(tileList_, x, y);
}

engine::Vec2 PlayLayer::getTileCenter(const TileNode* tile)
{
    return tile->getPosition();
}

bool PlayLayer::isHitTile(const TileNode* tile, const engine::Vec2& point)
{
    // The tile's shape test gets the point relative to the corner of its bounding box, not to the
    // layer.
    return tile->isContainPoint(point - tile->getBoundingBox().origin);
}

// ---- progress ----

void PlayLayer::onUpdateProcess()
{
    float percent = slotCount_ > 0
                        ? static_cast<float>(getProcessCount()) / static_cast<float>(slotCount_) * 100.0f
                        : 0.0f;
    percent = std::clamp(percent, 0.0f, 100.0f);
    engine::NotificationCenter::getInstance()->postNotification(events::kUpdateProcess,
                                                                engine::Float::create(percent).get());
}

// ---- tiles ----

void PlayLayer::onCreateTiles()
{
    if (!pattern_) return;
    // The level model makes the tiles from the slot list and places the path's start; the board
    // shows them.
    model_ = std::make_unique<LevelBoard>(*pattern_);
    path_ = std::make_unique<LevelPath>(*model_);
    for (int i = 0; i < model_->getTileCount(); ++i) {
        const LevelBoard::Tile& t = model_->getTile(i);
        auto tile = TileGrid::makeTile(t, tileSize_, {getTilePosX(t.x), getTilePosY(t.y)});
        if (!tile) continue;
        tile->setVisible(false);
        addChild(tile, kTileZ);
        onAddTileList(tile);
    }
    tileList_.shrinkToFit();
    onUpdateShowBegin();
    onUpdateSlotColor();
}

void PlayLayer::onUpdateShowBegin()
{
    showBegin_ = family_->isStartShown(showBegin_);
    onShowPathStart();
}

void PlayLayer::onUpdateSlotColor()
{
    for (TileNode* tile : tileList_)
        if (tile) tile->onUpdateBaseColor(family_->isColouredByVisits());
}

void PlayLayer::onAddTileList(TileNode* tile)
{
    if (!tile) return;
    tileList_.pushBack(tile);
    // The scale drops to 0 before the tile is shown, and the action then grows it to full size.
    tile->setScale(0);
    tile->setVisible(true);
    tile->runAction(engine::ScaleTo::create(kTilePopSeconds, 1.0f));
}

void PlayLayer::onRemoveTileList(TileNode* tile)
{
    if (!tile) return;
    engine::RefPtr<TileNode> keep(tile); // the list may hold the last reference but the layer's
    tileList_.eraseObject(tile);
    removeChild(tile, true);
}

void PlayLayer::onClearTileList()
{
    // Runs from the end because each removal shortens the list; the indices still to come stay
    // valid.
    for (int i = tileList_.size() - 1; i >= 0; --i)
        onRemoveTileList(tileList_.at(i));
}

// ---- touch entry ----

bool PlayLayer::onTouchBegin(engine::Touch* touch)
{
    if (patternType_ == 0 || !touch || isClearing()) return false;
    refusedTile_ = nullptr;
    // A board whose family lets no touch start or cut a path refuses it here too.
    return onTouchBeginOn(getHitTile(touch->getLocation() - getPosition()));
}

void PlayLayer::onTouchDrag(engine::Touch* touch)
{
    // The finger that solved the board may still move while the tiles fly away.
    if (!touch || isClearing()) return;
    // Both ends of the move are passed on, so that a fast finger does not jump over the tiles
    // between two reports.
    onDragAlong(touch->getPreviousLocation() - getPosition(), touch->getLocation() - getPosition());
}

void PlayLayer::onTouchEnd(engine::Touch* touch)
{
    // Every family ends a touch the same way, whatever the point.
    if (touch && !isClearing()) {
        onEndConnect();
        onSavePath();
    }
    soundStep_ = kFirstJoinSound;
    refusedTile_ = nullptr;
    onUpdateKeyCursor();
}

void PlayLayer::onTouchCancel()
{
    // Every family ends a touch the same way, whatever the point.
    if (!isClearing()) {
        onEndConnect();
        onSavePath();
    }
    soundStep_ = kFirstJoinSound;
    refusedTile_ = nullptr;
    onUpdateKeyCursor();
}

// ---- start, end, reset ----

void PlayLayer::onStartGame()
{
    const double now = engine::Director::getInstance()->getTotalTime();
    if (openedAt_ < 0) openedAt_ = now;
    attemptStart_ = now;
    steps_ = 0;
    onCreateTiles();
}

void PlayLayer::onEndGame()
{
    // Set before the clean-up and the play-out, and lowered again only by onResetGame.
    solved_ = true;
    onRemoveNewline();
    onHideHint();
    onRemoveLineListAll();
    // The connect list is left filled, unlike in onResetGame, because the clearing play-out takes
    // its entries off one by one.
    onProcessClearEvent();
}

void PlayLayer::onResetGame()
{
    solved_ = false;
    // A reset within the first 0.2 seconds would otherwise let the pending restore draw the old
    // path on the new tiles.
    unschedule(kRestoreKey);
    refusedTile_ = nullptr;
    // A plain pointer into the tiles, dropped before onClearTileList removes them.
    keyCursorTile_ = nullptr;
    keyStartChosen_ = false;
    onRemoveNewline();
    onHideHint();
    // The path is undone while its tiles are still on the board; the tile list goes last.
    onEmptyConnectList();
    onRemoveLineListAll();
    onClearTileList();
}

void PlayLayer::onRestartGame()
{
    // Forgets the kept path, so the level does not come back with the steps the player has just
    // thrown away.
    onClearSavedPath();
    onResetGame();
    // Builds new tiles from the pattern, sizes and frame already set up. The selected level is not
    // read again, and no restore is scheduled.
    onStartGame();
    onUpdateKeyCursor();
}

void PlayLayer::onReleaseGame()
{
    if (savePending_) onWritePath(); // before the reset takes the path down
    if (openedAt_ >= 0)
        RecordBook::getInstance()->addTimePlayed(engine::Director::getInstance()->getTotalTime() - openedAt_);
    openedAt_ = -1;
    onClearHintData();
    onResetGame();
}
