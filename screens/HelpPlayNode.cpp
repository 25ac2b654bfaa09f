// The demonstration board: layout of the help record, the finger's loop and the joins it makes.
#include "screens/HelpPlayNode.h"

#include "board/TileGrid.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "levels/HelpPages.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"
#include "ui/Palette.h"

#include <algorithm>
#include <vector>

namespace {
// The grid fills nine tenths of the board's side.
constexpr float kGridFill = 0.9f;
// Fully opaque here; onConnectTile lowers the finished bar to kLineAlpha.
constexpr engine::Color4B kLineColor{palette::kLight, 255};
// As on the board: the bars at least 3:1 against the frame.
constexpr uint8_t kLineAlpha = 120;
constexpr float kLineThickness = 0.15f; // of the tile height
} // namespace

engine::RefPtr<HelpPlayNode> HelpPlayNode::create()
{
    auto node = engine::makeRef<HelpPlayNode>();
    // A node whose init fails is handed back as null, and its last reference goes with the local
    // pointer.
    return node->init() ? node : nullptr;
}

int HelpPlayNode::getPage() const
{
    return record_ ? record_->getPatternType() : 0;
}

// The page number is not itself a rule set: it is looked up in HelpPages, whose entry names the
// pattern type to play. A page without an entry gives 0, as does a missing record.
int HelpPlayNode::getPatternType() const
{
    const HelpPage* help = HelpPages::find(getPage());
    return help ? help->patternType : 0;
}

// The order matters: the lists must exist before tiles are pushed, and the record before its slots
// are measured. onInitSize must run before onInitTiles, which places tiles by tileSize_ and
// boardOffset_. If the record does not load, the board stays without frame or tiles, but with
// empty lists.
void HelpPlayNode::onInitialize(int page)
{
    tiles_ = std::make_unique<engine::Vector<TileNode>>();
    connected_ = std::make_unique<engine::Vector<TileNode>>();
    lines_ = std::make_unique<engine::Vector<LineNode>>();
    onInitPattern(page);
    if (!record_) return;
    onInitSize(page);
    onInitFrame(page);
    onInitTiles(page);
}

void HelpPlayNode::onInitPattern(int page)
{
    record_ = PatternManager::getInstance()->onCreateHelpPattern(page);
    if (!record_) engine::log("::onInitPattern() - Could not load pattern data( %d ).", page);
}

// Tiles are square and sized by the longer side of the slot grid, then the grid is centred. With a
// 600 by 600 board and 4 by 3 slots, side is 0.9 * 600 / 4 = 135 and the offsets are (600 - 540) /
// 2 = 30 and (600 - 405) / 2 = 97.5. Only the width sets the side, hence the need for a square
// board; the 1 in the max keeps an empty grid from dividing by zero.
void HelpPlayNode::onInitSize(int /*page*/)
{
    const int w = record_->getMaxSlotX();
    const int h = record_->getMaxSlotY();
    const engine::Size& size = getContentSize();
    const float side = kGridFill * size.width / static_cast<float>(std::max({w, h, 1}));
    tileSize_ = {side, side};
    boardOffset_ = {(size.width - side * static_cast<float>(w)) / 2,
                    (size.height - side * static_cast<float>(h)) / 2};
}

void HelpPlayNode::onInitFrame(int /*page*/)
{
    auto frame = engine::Scale9Sprite::createWithSpriteFrameName("frame_board.png");
    if (!frame) return;
    frame->setAnchorPoint({0, 0});
    frame->setContentSize(getContentSize());
    frame->setPosition(0, 0);
    frame->setColor(palette::kDark);
    frame->setOpacity(palette::kFrameOpacity);
    addChild(frame, kFrameZ);
    frame_ = frame;
}

void HelpPlayNode::onInitTiles(int /*page*/)
{
    // The level model makes the tiles from the slot list, as it does for the board.
    const LevelBoard board(*record_, getPatternType());
    for (int i = 0; i < board.getTileCount(); ++i) {
        const LevelBoard::Tile& t = board.getTile(i);
        auto tile = TileGrid::makeTile(t, tileSize_, {getTilePosX(t.x), getTilePosY(t.y)});
        // A tile that cannot be made leaves a gap; getTilebySlot then finds nothing there and the
        // finger passes over that slot.
        if (!tile) continue;
        addChild(tile, kTileZ);
        tiles_->pushBack(tile);
    }
    onUpdateSlotColor();
}

void HelpPlayNode::onUpdateSlotColor()
{
    const bool byCollapse = LevelBoard::getFamily(getPatternType()).isColouredByVisits();
    for (const auto& tile : *tiles_)
        tile->onUpdateBaseColor(byCollapse);
}

int HelpPlayNode::getNextNumber(int slotType, int previous) const
{
    return LevelBoard::getSlotNumber(getPatternType(), slotType, previous);
}

// Works from the page number alone, so it needs no loaded record; an unknown page hides nothing.
bool HelpPlayNode::isHideNumber(int page, int number)
{
    const HelpPage* help = HelpPages::find(page);
    return help && LevelBoard::isHiddenNumber(help->patternType, number);
}

float HelpPlayNode::getTilePosX(int x) const
{
    return TileGrid::getCellCentre(boardOffset_.x, tileSize_.width, x);
}

float HelpPlayNode::getTilePosY(int y) const
{
    return TileGrid::getCellCentre(boardOffset_.y, tileSize_.height, y);
}

TileNode* HelpPlayNode::getTilebySlot(int x, int y) const
{
    return tiles_ ? TileGrid::findTile(*tiles_, x, y) : nullptr;
}

void HelpPlayNode::onBeginCursorEvent()
{
    onInitCursor(getPage());
}

// Builds one action sequence from the record's slots and repeats it on the finger itself, so
// removing the finger also ends the joins. With three tiles a run lasts 0.2 + 2 * (0.5 + 0.1) +
// 0.2 + 0.5 = 2.1 seconds.
void HelpPlayNode::onInitCursor(int /*page*/)
{
    if (!record_) return;
    if (cursor_) { // a second start replaces the finger rather than adding another
        removeChild(cursor_, true);
        cursor_ = nullptr;
    }
    auto cursor = engine::Sprite::createWithSpriteFrameName("cursor_finger.png");
    if (!cursor) return;
    cursor->setAnchorPoint({0.5f, 1}); // the fingertip is the top centre of the picture
    const float ownHeight = cursor->getContentSize().height;
    // Makes the finger as tall as one tile, whatever the picture's own size.
    if (ownHeight > 0) cursor->setScale(tileSize_.height / ownHeight);
    cursor->setPosition(0, 0);
    cursor->setOpacity(0);
    addChild(cursor, kCursorZ);
    cursor_ = cursor;

    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    bool first = true;
    for (int i = 0; i < record_->getCount(); ++i) {
        // The counted pointer is copied into the join's callback, so the tile lives as long as the
        // loop that names it.
        engine::RefPtr<TileNode> tile = getTilebySlot(record_->getSlotX(i), record_->getSlotY(i));
        if (!tile) continue;
        auto join = engine::CallFunc::create([this, tile] { onConnectTile(tile); });
        if (first) {
            // A move of zero seconds is a jump: each new run starts at the first tile without the
            // faded-out finger being seen to travel back.
            steps.push_back(engine::MoveTo::create(0, tile->getPosition()));
            steps.push_back(engine::FadeTo::create(kFadeSeconds, 255));
            steps.push_back(join);
            first = false;
        } else {
            steps.push_back(engine::MoveTo::create(kTravelSeconds, tile->getPosition()));
            steps.push_back(join);
            steps.push_back(engine::DelayTime::create(kRestSeconds));
        }
    }
    steps.push_back(engine::FadeTo::create(kFadeSeconds, 0));
    // The board is cleared after the fade-out and before the pause, which leaves the tiles time to
    // grow back: 0.1 of the 0.5 seconds.
    steps.push_back(engine::CallFunc::create([this] { onClearCursorAction(); }));
    steps.push_back(engine::DelayTime::create(kPauseSeconds));
    cursor->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void HelpPlayNode::onConnectTile(TileNode* tile)
{
    if (!tile || !connected_ || !lines_) return;
    // Counted before the first-tile return, so the first tile has its visit too, and before the
    // colour updates below. A slot listed twice in the record reaches 2.
    tile->setCurCollapseCount(tile->getCurCollapseCount() + 1);
    if (connected_->empty()) {
        connected_->pushBack(tile);
        tile->onUpdateInnerColor();
        return;
    }

    // Taken before the new tile is pushed; afterwards back() would be the new tile and the line
    // would have no length.
    engine::RefPtr<TileNode> last = connected_->back();
    if (LevelBoard::getFamily(getPatternType()).isTrailShrinking(getPatternType())) {
        last->runAction(engine::ScaleTo::create(kShrinkSeconds, kLeftTileScale));
        last->onHideTile();
    }
    connected_->pushBack(tile);
    tile->onUpdateInnerColor();

    auto line = LineNode::createLine(kLineColor);
    // The tile is already joined at this point, so without a line the run still goes on from it.
    if (!line) return;
    const engine::Vec2 from = last->getPosition();
    const engine::Vec2 to = tile->getPosition();
    const float thickness = kLineThickness * tileSize_.height;
    line->setSpan(from, to, thickness);
    line->setBeginTile(last);
    line->setBeginColor(last->getNodeColor());
    line->setEndTile(tile);
    // Read after onUpdateInnerColor, so the line's end takes the colour the tile has once joined.
    line->setEndColor(tile->getNodeColor());
    line->onInitialize(LineNode::kDirForward);
    line->onPlaySlide();
    line->setAlpha(kLineAlpha);
    addChild(line, kLineZ);
    lines_->pushBack(line);
}

void HelpPlayNode::removeLines()
{
    if (!lines_) return;
    while (!lines_->empty()) {
        // The child is removed while the list still holds it; popping first would lose the
        // pointer.
        removeChild(lines_->back(), true);
        lines_->popBack();
    }
}

void HelpPlayNode::onClearCursorAction()
{
    if (!tiles_ || !connected_) return;
    removeLines();
    // An empty list is what makes the next onConnectTile treat its tile as the start of a run and
    // draw no line to it.
    connected_->clear();
    for (int i = tiles_->size() - 1; i >= 0; --i) {
        TileNode* tile = tiles_->at(i);
        // Reset before onUpdateInnerColor, so the tile is recoloured as unvisited.
        tile->setCurCollapseCount(0);
        // Every tile is scaled, shrunk or not; one already at full size does not change.
        tile->runAction(engine::ScaleTo::create(kShrinkSeconds, 1));
        tile->onShowTile();
        tile->onUpdateInnerColor();
    }
}

void HelpPlayNode::onUnInitialize()
{
    // The finger's loop names the tiles: it goes first, so no join can reach a removed tile.
    if (cursor_) {
        removeChild(cursor_, true);
        cursor_ = nullptr;
    }
    removeLines();
    if (connected_) connected_->clear();
    if (tiles_) {
        while (!tiles_->empty()) {
            removeChild(tiles_->back(), true);
            tiles_->popBack();
        }
    }
    // Without a record getPage returns 0 and onBeginCursorEvent does nothing until onInitialize
    // loads one again.
    record_ = nullptr;
    tiles_.reset();
    connected_.reset();
    lines_.reset();
}
