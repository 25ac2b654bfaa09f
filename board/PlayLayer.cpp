// The board's set-up from the selected level, the geometry of its frame and tiles, the tiles'
// numbers, the progress count, the touch entry points and the start, end, reset and restart.
#include "board/PlayLayer.h"

#include "app/GameManager.h"
#include "board/HintData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "levels/PatternManager.h"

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
constexpr engine::Color3B kFrameColor{17, 18, 23};
constexpr uint8_t kFrameOpacity = 150;
// Tiles pop up together in this many seconds.
constexpr float kTilePopSeconds = 0.2f;
// The hint shows the first five steps of Black and Varavave paths and three of Numberlink ones.
constexpr int kLongHintSteps = 5;
constexpr int kShortHintSteps = 3;

constexpr int kEmptySlot = 10;
constexpr int kPlainSlot = 11;

} // namespace

engine::RefPtr<PlayLayer> PlayLayer::create()
{
    auto layer = engine::makeRef<PlayLayer>();
    return layer->init() ? layer : nullptr;
}

PlayLayer::PlayLayer() = default;
PlayLayer::~PlayLayer() = default;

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

void PlayLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    tileList_ = engine::Vector<TileNode>();
    lineList_ = engine::Vector<LineNode>();
    connectList_ = engine::Vector<TileNode>();
    hintList_ = engine::Vector<HintData>();
    if (!onInitPattern()) return;
    onInitTileSize();
    onInitHintData();
    onStartGame();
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
    hintStepCount_ = (patternType_ == 1 || patternType_ == 2) ? kLongHintSteps : kShortHintSteps;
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
    return {(size.width - side) * 0.5f, (size.height - side) * 0.5f - side * kFrameDrop, side, side};
}

void PlayLayer::onInitTileSize()
{
    if (!pattern_) return;
    const engine::Rect box = getFrameBox();
    const float side = box.size.width;
    const int cols = pattern_->getMaxSlotX();
    const int rows = pattern_->getMaxSlotY();
    const int longer = std::max(cols, rows);
    const float tile = longer > 0 ? side * kGridFill / static_cast<float>(longer) : 0.0f;
    tileSize_ = {tile, tile};
    boardOffset_ = {(side - tile * static_cast<float>(cols)) / 2,
                    (side - tile * static_cast<float>(rows)) / 2};

    auto frame = engine::Scale9Sprite::createWithSpriteFrameName("frame_board.png");
    if (!frame) return; // the cache has logged the missing frame; the tiles still stand in place
    frame->setAnchorPoint({0, 0});
    frame->setContentSize({side, side});
    frame->setPosition(box.origin);
    frame->setColor(kFrameColor);
    frame->setOpacity(kFrameOpacity);
    addChild(frame, kFrameZ);
    boardFrame_ = frame.get();
}

float PlayLayer::getTilePosX(int x) const
{
    return getFrameBox().origin.x + boardOffset_.x + tileSize_.width * static_cast<float>(x) +
           tileSize_.width / 2;
}

float PlayLayer::getTilePosY(int y) const
{
    return getFrameBox().origin.y + boardOffset_.y + tileSize_.height * static_cast<float>(y) +
           tileSize_.height / 2;
}

TileNode* PlayLayer::getTilebySlot(int x, int y) const
{
    for (TileNode* tile : tileList_)
        if (tile && tile->getSlotX() == x && tile->getSlotY() == y) return tile;
    return nullptr;
}

engine::Vec2 PlayLayer::getTileCenter(const TileNode* tile)
{
    return tile->getPosition();
}

bool PlayLayer::isHitTile(const TileNode* tile, const engine::Vec2& point)
{
    return tile->isContainPoint(point - tile->getBoundingBox().origin);
}

// ---- numbering ----

int PlayLayer::getSlotNumber(int patternType, int slotType, int previous) const
{
    switch (patternType) {
    case 1:
        return getSlotNumber_Black(slotType, previous);
    case 11:
    case 21:
    case 31:
    case 33:
        return getSlotNumber_Numberlink1(slotType, previous);
    case 12:
    case 22:
    case 32:
        return getSlotNumber_Numberlink2(slotType, previous);
    default:
        return getSlotNumber_Varavave(slotType, previous);
    }
}

int PlayLayer::getSlotNumber_Black(int slotType, int /*previous*/) const
{
    return isBlack_Number(slotType) ? slotType % 20 : 0;
}

int PlayLayer::getSlotNumber_Numberlink1(int slotType, int previous) const
{
    if (slotType != kPlainSlot) return 0;
    return previous + 1 > 3 ? 1 : previous + 1;
}

int PlayLayer::getSlotNumber_Numberlink2(int slotType, int previous) const
{
    if (slotType != kPlainSlot) return 0;
    return previous + 1 > 4 ? 1 : previous + 1;
}

int PlayLayer::getNextNumber(int n) const
{
    switch (patternType_) {
    case 1:
        return n + 1;
    case 11:
    case 21:
    case 31:
    case 33:
        return n + 1 > 3 ? 1 : n + 1;
    case 12:
    case 22:
    case 32:
        return n + 1 > 4 ? 1 : n + 1;
    default:
        return n;
    }
}

// ---- progress ----

void PlayLayer::onIncreaseProcess()
{
    processCount_ = std::min(processCount_ + 1, slotCount_);
    onUpdateProcess();
}

void PlayLayer::onDecreaseProcess(int n)
{
    processCount_ = std::max(processCount_ - n, 0);
    onUpdateProcess();
}

void PlayLayer::onUpdateProcess()
{
    float percent =
        slotCount_ > 0 ? static_cast<float>(processCount_) / static_cast<float>(slotCount_) * 100.0f : 0.0f;
    percent = std::clamp(percent, 0.0f, 100.0f);
    engine::NotificationCenter::getInstance()->postNotification("UPDATE_PROCESS",
                                                                engine::Float::create(percent).get());
}

// ---- tiles ----

void PlayLayer::onCreateTiles()
{
    if (!pattern_) return;
    int number = 0;
    for (int i = 0; i < pattern_->getCount(); ++i) {
        const int type = pattern_->getSlotType(i);
        const int x = pattern_->getSlotX(i);
        const int y = pattern_->getSlotY(i);
        if (type == kEmptySlot) continue;
        if (TileNode* existing = getTilebySlot(x, y)) {
            existing->setCollapseCount(existing->getCollapseCount() + 1);
            continue;
        }
        number = getSlotNumber(patternType_, type, number);
        const bool hidden = isNumberLink_HL() && number % 2 == 0;
        auto tile = TileNode::create();
        if (!tile) continue;
        tile->setAnchorPoint({0.5f, 0.5f});
        tile->setContentSize(tileSize_);
        tile->setPosition(getTilePosX(x), getTilePosY(y));
        tile->setSlotX(x);
        tile->setSlotY(y);
        tile->setNumber(number);
        tile->onInitialize(type, hidden);
        tile->setVisible(false);
        addChild(tile, kTileZ);
        onAddTileList(tile);
    }
    tileList_.shrinkToFit();
    onUpdateShowBegin(patternType_, showBegin_);
    onUpdateSlotColor();
}

void PlayLayer::onUpdateShowBegin(int patternType, bool flag)
{
    switch (patternType) {
    case 1:
        onUpdateShowBegin_Black(flag);
        break;
    case 2:
        onUpdateShowBegin_Varavave(flag);
        break;
    case 11:
    case 12:
    case 21:
    case 22:
    case 31:
    case 32:
        onUpdateShowBegin_Numberlink(flag);
        break;
    case 33:
        showBegin_ = false;
        break;
    default:
        break;
    }
}

void PlayLayer::onUpdateSlotColor()
{
    for (TileNode* tile : tileList_)
        if (tile) tile->onUpdateBaseColor(patternType_ == 2);
}

void PlayLayer::onAddTileList(TileNode* tile)
{
    if (!tile) return;
    tileList_.pushBack(tile);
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
    for (int i = tileList_.size() - 1; i >= 0; --i)
        onRemoveTileList(tileList_.at(i));
}

// ---- touch entry ----

bool PlayLayer::onTouchBegin(engine::Touch* touch)
{
    if (patternType_ == 0 || !touch || isClearing()) return false;
    const engine::Vec2 point = touch->getLocation() - getPosition();
    switch (patternType_) {
    case 1:
        return onTouchBegin_Black(point);
    case 2:
        return onTouchBegin_Varavave(point);
    case 11:
    case 12:
    case 21:
    case 22:
    case 31:
    case 32:
        return onTouchBegin_Numberlink(point);
    default:
        return false;
    }
}

void PlayLayer::onTouchDrag(engine::Touch* touch)
{
    // The finger that solved the board may still move while the tiles fly away.
    if (!touch || isClearing()) return;
    const engine::Vec2 point = touch->getLocation() - getPosition();
    switch (patternType_) {
    case 1:
        onTouchDrag_Black(point);
        break;
    case 2:
        onTouchDrag_Varavave(point);
        break;
    case 11:
    case 12:
    case 21:
    case 22:
    case 31:
    case 32:
        onTouchDrag_Numberlink(point);
        break;
    default:
        break;
    }
}

void PlayLayer::onTouchEnd(engine::Touch* touch)
{
    if (touch && !isClearing()) {
        const engine::Vec2 point = touch->getLocation() - getPosition();
        switch (patternType_) {
        case 1:
            onTouchEnd_Black(point);
            break;
        case 2:
            onTouchEnd_Varavave(point);
            break;
        case 11:
        case 12:
        case 21:
        case 22:
        case 31:
        case 32:
            onTouchEnd_Numberlink(point);
            break;
        default:
            break;
        }
    }
    soundStep_ = kFirstJoinSound;
}

// ---- start, end, reset ----

void PlayLayer::onStartGame()
{
    onCreateTiles();
}

void PlayLayer::onEndGame()
{
    onRemoveNewline();
    onHideHint();
    onRemoveLineListAll();
    onProcessClearEvent();
}

void PlayLayer::onResetGame()
{
    onRemoveNewline();
    onHideHint();
    onEmptyConnectList();
    onRemoveLineListAll();
    onClearTileList();
}

void PlayLayer::onRestartGame()
{
    onResetGame();
    onStartGame();
}

void PlayLayer::onReleaseGame()
{
    onClearHintData();
    onResetGame();
}
