// The demonstration board: layout of the help record, the finger's loop and the joins it makes.
#include "screens/HelpPlayNode.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The grid fills nine tenths of the board's side.
constexpr float kGridFill = 0.9f;
constexpr engine::Color4B kLineColor{palette::kLight, 255};
// Replaces the full opacity of kLineColor once a line is set up, leaving it about one fifth
// opaque.
constexpr uint8_t kLineAlpha = 50;
constexpr float kLineThickness = 0.15f; // of the tile height
constexpr float kDegreesPerRadian = 57.29578f;

constexpr int kOneLinkPage = 5;
constexpr int kHiddenNumberPage = 6;
bool isVaravavePage(int page)
{
    return page >= 7 && page <= 9;
}
// The pattern type whose rules a help page shows: Black on pages 1 to 3, Numberlink with the cycle
// 1, 2, 3 on 4 to 6 (plain, one-link, hidden numbers), Varavave on 7 to 9.
int patternTypeOfPage(int page)
{
    if (page >= 1 && page <= 3) return LevelBoard::kBlackPattern;
    if (page == kOneLinkPage) return LevelBoard::kOneLink3Pattern;
    if (page == kHiddenNumberPage) return LevelBoard::kHiddenLink3Pattern;
    if (page == 4) return LevelBoard::kNumberlink3Pattern;
    if (isVaravavePage(page)) return LevelBoard::kVaravavePattern;
    // Page numbers outside 1 to 9 have no rules to show.
    return 0;
}
} // namespace

engine::RefPtr<HelpPlayNode> HelpPlayNode::create()
{
    auto node = engine::makeRef<HelpPlayNode>();
    return node->init() ? node : nullptr;
}

// A help record keeps its page number in the pattern type field, so this result still has to go
// through patternTypeOfPage before LevelBoard can use it.
int HelpPlayNode::getPage() const
{
    return record_ ? record_->getPatternType() : 0;
}

// The lists are made first, so they exist, though empty, even when the record fails to load. After
// that the order is fixed: the size needs the record, and the tiles need the size.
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

// The longer side of the grid sets the tile size and the grid is centred both ways. On a board of
// 300 with 3 by 4 slots a tile is 67.5, and the offsets are 48.75 and 15. The 1 in the maximum
// prevents a division by zero for an empty grid. Only the width is used for the tile, hence the
// square board.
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

void HelpPlayNode::onInitTiles(int page)
{
    // The level model makes the tiles from the slot list, as it does for the board.
    const LevelBoard board(*record_, patternTypeOfPage(page));
    for (int i = 0; i < board.getTileCount(); ++i) {
        const LevelBoard::Tile& t = board.getTile(i);
        auto tile = TileNode::create();
        // A tile that can't be made leaves a gap; the finger later passes over that slot.
        if (!tile) continue;
        tile->setAnchorPoint({0.5f, 0.5f});
        tile->setContentSize(tileSize_);
        tile->setPosition(getTilePosX(t.x), getTilePosY(t.y));
        tile->setSlotX(t.x);
        tile->setSlotY(t.y);
        tile->setNumber(t.number);
        tile->onInitialize(t.type, t.hiddenNumber);
        tile->setCollapseCount(t.collapseCount);
        addChild(tile, kTileZ);
        tiles_->pushBack(tile);
    }
    // Colours come last, when each tile has its collapse count.
    onUpdateSlotColor();
}

void HelpPlayNode::onUpdateSlotColor()
{
    const bool byCollapse = isVaravavePage(getPage());
    for (const auto& tile : *tiles_)
        tile->onUpdateBaseColor(byCollapse);
}

int HelpPlayNode::getNextNumber(int slotType, int previous) const
{
    return LevelBoard::getSlotNumber(patternTypeOfPage(getPage()), slotType, previous);
}

bool HelpPlayNode::isHideNumber(int page, int number)
{
    return LevelBoard::isHiddenNumber(patternTypeOfPage(page), number);
}

// Half a tile is added because tiles are anchored at their centres. With tiles of 67.5 and an
// offset of 48.75, column 2 is centred at 217.5.
float HelpPlayNode::getTilePosX(int x) const
{
    return boardOffset_.x + tileSize_.width * static_cast<float>(x) + tileSize_.width / 2;
}

float HelpPlayNode::getTilePosY(int y) const
{
    return boardOffset_.y + tileSize_.height * static_cast<float>(y) + tileSize_.height / 2;
}

float HelpPlayNode::getLineWidth(const engine::Vec2& a, const engine::Vec2& b)
{
    return a.distance(b);
}

// atan2 grows counter-clockwise while nodes turn clockwise, hence the minus sign. A line to the
// right gives 0, one straight up gives -90.
float HelpPlayNode::getLineAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    return -std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian;
}

// Null means that the slot has no tile or that the board isn't laid out.
TileNode* HelpPlayNode::getTilebySlot(int x, int y) const
{
    if (!tiles_) return nullptr;
    for (const auto& tile : *tiles_)
        if (tile->getSlotX() == x && tile->getSlotY() == y) return tile.get();
    return nullptr;
}

void HelpPlayNode::onBeginCursorEvent()
{
    onInitCursor(getPage());
}

// Turns the record's slots into one sequence of moves and joins, then loops it. Three slots take
// 0.2 + 2 * (0.5 + 0.1) + 0.2 + 0.5 = 2.1 seconds a run.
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
    // Makes the finger one tile high whatever the picture's size; the check above avoids dividing
    // by zero.
    if (ownHeight > 0) cursor->setScale(tileSize_.height / ownHeight);
    cursor->setPosition(0, 0);
    cursor->setOpacity(0);
    addChild(cursor, kCursorZ);
    cursor_ = cursor;

    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    bool first = true;
    for (int i = 0; i < record_->getCount(); ++i) {
        engine::RefPtr<TileNode> tile = getTilebySlot(record_->getSlotX(i), record_->getSlotY(i));
        if (!tile) continue;
        // The action holds a counted reference to the tile but a plain pointer to this node. It
        // runs on the finger, a child of this node, so it must end with the node.
        auto join = engine::CallFunc::create([this, tile] { onConnectTile(tile); });
        if (first) {
            // A move of no duration: on later runs the finger jumps back from the last tile while
            // it is still invisible.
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
    // Clearing before the pause gives the tiles time to grow back: that takes 0.1 seconds and the
    // pause lasts 0.5.
    steps.push_back(engine::CallFunc::create([this] { onClearCursorAction(); }));
    steps.push_back(engine::DelayTime::create(kPauseSeconds));
    cursor->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void HelpPlayNode::onConnectTile(TileNode* tile)
{
    if (!tile || !connected_ || !lines_) return;
    // Counted before the branch, so the first tile of a run counts too. A tile the record visits
    // twice reaches 2.
    tile->setCurCollapseCount(tile->getCurCollapseCount() + 1);
    // The first tile of a run has no predecessor, so it gets no line.
    if (connected_->empty()) {
        connected_->pushBack(tile);
        tile->onUpdateInnerColor();
        return;
    }

    // Must be read before the new tile is appended, or the line would start and end on the same
    // tile.
    engine::RefPtr<TileNode> last = connected_->back();
    if (getPage() == kOneLinkPage) {
        last->runAction(engine::ScaleTo::create(kShrinkSeconds, kLeftTileScale));
        last->onHideTile();
    }
    connected_->pushBack(tile);
    tile->onUpdateInnerColor();

    auto line = LineNode::createLine(kLineColor);
    // Without a line the tile stays joined, and the next line still starts from it.
    if (!line) return;
    const engine::Vec2 from = last->getPosition();
    const engine::Vec2 to = tile->getPosition();
    const float thickness = kLineThickness * tileSize_.height;
    line->setAnchorPoint({0, 0.5f});
    line->setContentSize({getLineWidth(from, to), thickness});
    line->setPosition(from.x, from.y - thickness / 2);
    // The line is laid out flat at its full length, then turned towards the next tile.
    line->setRotation(getLineAngle(from, to));
    line->setBeginTile(last);
    line->setBeginColor(last->getNodeColor());
    line->setEndTile(tile);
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
        // The child is removed while the list still names it; popping first would lose the
        // pointer.
        removeChild(lines_->back(), true);
        lines_->popBack();
    }
}

void HelpPlayNode::onClearCursorAction()
{
    if (!tiles_ || !connected_) return;
    removeLines();
    // An empty list is what makes the next join count as the first of a run.
    connected_->clear();
    for (int i = tiles_->size() - 1; i >= 0; --i) {
        TileNode* tile = tiles_->at(i);
        // The count returns to zero before the inner colour is refreshed below. Scaling to 1
        // undoes the shrinking of the one-link page and changes nothing on tiles already at full
        // size.
        tile->setCurCollapseCount(0);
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
    // With the record and lists gone, getPage gives 0 and the finger, join and clear methods
    // return early. A second call finds nothing left to remove. The frame stays, as a child of the
    // node.
    record_ = nullptr;
    tiles_.reset();
    connected_.reset();
    lines_.reset();
}
