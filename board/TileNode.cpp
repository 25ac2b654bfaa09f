// The tile's layers, its colours by type, number and visits, its cross-shaped touch area and the
// animations that follow the path over it.
#include "board/TileNode.h"

#include "engine/actions/Actions.h"
#include "levels/LevelBoard.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Layers stack from the lowest value up. The gaps leave room between them, which the visit marks
// use at 45.
constexpr int kBaseZ = 10;
constexpr int kRingZ = 20;
constexpr int kInnerZ = 30;
constexpr int kIconZ = 40;
constexpr int kCoverZ = 50;

constexpr int kPlainType = LevelBoard::kPlainType;
constexpr int kObstacleType = LevelBoard::kObstacleType;
constexpr int kHiddenType = LevelBoard::kHiddenType;

bool isNumberedType(int type)
{
    return LevelBoard::isBlackNumber(type);
}
bool isMarkedType(int type)
{
    return LevelBoard::isBlackHidden(type) || LevelBoard::isBlackArrow(type);
}

// Visit marks: pips this fraction of the tile across, centre to centre this far apart, at most
// three a row; a mark still to make is a faint pip, a made one a solid white one.
constexpr float kMarkSide = 0.14f;
constexpr float kMarkPitch = 0.2f;
constexpr int kMarksPerRow = 3;
constexpr uint8_t kMarkToMakeOpacity = 110;
constexpr float kMarkRimScale = 1.4f;
constexpr engine::Color3B kMarkRimColor = palette::kDark;
constexpr uint8_t kMarkRimOpacity = 200;
constexpr int kMarkZ = 45;
// A hidden number revealed on a solved board grows into place this quickly.
constexpr float kRevealSeconds = 0.15f;

// The ring turns once in this many seconds while the tile is the head of a path.
constexpr float kRingTurnSeconds = 3.0f;
// The ring's twelve dashes look the same after a twelfth of a turn, so it steps through the
// fifteen poses of one dash, one a frame at 60 fps: the renderer keeps each pose turned once
// instead of turning the picture anew every frame.
constexpr int kRingDashes = 12;
constexpr int kRingPoses = 15;
constexpr const char* kRingTurnKey = "ring-turn";

std::function<void(float)> ringTurn(engine::Node* ring)
{
    constexpr float dash = kRingTurnSeconds / kRingDashes;
    constexpr float dashDegrees = 360.0f / kRingDashes;
    // The scheduler may call a copy of the function, so the time it keeps is shared.
    auto elapsed = std::make_shared<float>(std::fmod(ring->getRotation(), dashDegrees) / dashDegrees * dash);
    return [ring, elapsed](float dt) {
        *elapsed = std::fmod(*elapsed + dt, dash);
        const long pose = std::lround(*elapsed / dash * kRingPoses) % kRingPoses;
        // Poses past half a dash are turned back by a dash (the same look): a square picture
        // turned less covers less of the screen, which is what a frame redraws.
        const float degrees = dashDegrees * static_cast<float>(pose) / kRingPoses;
        ring->setRotation(degrees > dashDegrees / 2 ? degrees - dashDegrees : degrees);
    };
}
// The first tile of a path pulses between full and this opacity, half a second each way.
constexpr uint8_t kPulseOpacity = 100;
constexpr float kPulseHalfSeconds = 0.5f;
// The cover overshoots the tile a little so no edge of it shows while hidden.
constexpr float kCoverOvershoot = 1.1f;

} // namespace

// Gives null when init fails. The tile has no layers yet: its size and number must be set before
// onInitialize builds them.
engine::RefPtr<TileNode> TileNode::create()
{
    auto tile = engine::makeRef<TileNode>();
    return tile->init() ? tile : nullptr;
}

TileNode::~TileNode() = default;

bool TileNode::init()
{
    return Node::init();
}

void TileNode::onInitialize(int type, bool hide)
{
    setType(type);
    onCreateCollideNode();
    onCreateBaseNode();
    onCreateInnerNode();
    onCreateAnimNode();
    showsHidden_ = type == kHiddenType || (hide && getIconFrameName(type) == nullptr);
    if (getIconFrameName(type) != nullptr) {
        onCreateIconNode(type);
    } else if (hide) {
        onCreateIconNode(kHiddenType);
    } else if (getNumber() >= 1) {
        onCreateNumberNode();
    }
}

// ---- layers ----

engine::Sprite* TileNode::addLayer(const char* frameName, int z)
{
    // The tile's child list keeps the sprite after this local reference ends, so the layer fields
    // are plain pointers, valid while the layer stays a child.
    auto sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(sprite, z);
    return sprite.get();
}

// Only widths are compared: a frame 200 wide on a tile 100 wide gives 0.5. A frame without width
// gives 0, which avoids the division and leaves the layer unseen.
float TileNode::getFitScale(const engine::Node* layer) const
{
    float own = layer->getContentSize().width;
    return own > 0 ? getContentSize().width / own : 0.0f;
}

// The cross is two bars and a middle square. A 100 by 100 box gives bars of 73 by 30 and 30 by 73
// and a square of 55 by 55 that starts at 22.5, so the point (20, 20) misses all three. The box is
// measured here, so a later change of size or scale is not followed.
void TileNode::onCreateCollideNode()
{
    engine::Size box = getBoundingBox().size;
    float w = box.width, h = box.height;
    auto centred = [w, h](float rw, float rh) { return engine::Rect((w - rw) / 2, (h - rh) / 2, rw, rh); };
    touchRects_[0] = centred(0.73f * w, 0.3f * h);
    touchRects_[1] = centred(0.3f * h, 0.73f * w);
    touchRects_[2] = centred(0.55f * w, 0.55f * w);
}

void TileNode::onCreateBaseNode()
{
    baseNode_ = addLayer("tile_base.png", kBaseZ);
    if (baseNode_) baseNode_->setScale(getFitScale(baseNode_));
}

void TileNode::onCreateInnerNode()
{
    innerNode_ = addLayer("tile_inner.png", kInnerZ);
    if (!innerNode_) return;
    // An obstacle starts with its fill at full size. On other types it waits at scale 0 until
    // onUpdateInnerColor grows it.
    if (getType() == kObstacleType) {
        innerNode_->setScale(getFitScale(innerNode_));
        innerNode_->setColor(kRed);
    } else {
        innerNode_->setScale(0);
    }
}

void TileNode::onCreateAnimNode()
{
    animNode_ = addLayer("tile_around.png", kRingZ);
    // The ring is kept at scale 0 until onPlayProcessAnimation grows it.
    if (animNode_) animNode_->setScale(0);
}

const char* TileNode::getIconFrameName(int type)
{
    switch (type) {
    case kObstacleType:
        return "icon_obstacle.png";
    case kHiddenType:
        return "icon_hidden.png";
    case LevelBoard::kArrowLeft:
        return "icon_arrow_left.png";
    case LevelBoard::kArrowRight:
        return "icon_arrow_right.png";
    case LevelBoard::kArrowUp:
        return "icon_arrow_up.png";
    case LevelBoard::kArrowDown:
        return "icon_arrow_down.png";
    default:
        return nullptr;
    }
}

void TileNode::onCreateIconNode(int type)
{
    const char* frame = getIconFrameName(type);
    if (!frame) return;
    iconNode_ = addLayer(frame, kIconZ);
    if (iconNode_) iconNode_->setScale(getFitScale(iconNode_));
}

void TileNode::onCreateNumberNode()
{
    int n = getNumber();
    // The frame name takes a single digit, so a number of 10 or more shows the frame for 0.
    int digit = (n >= 1 && n <= 9) ? n : 0;
    std::string frame = "tile_number_" + std::to_string(digit) + ".png";
    numberNode_ = addLayer(frame.c_str(), kIconZ);
    if (numberNode_) numberNode_->setScale(getFitScale(numberNode_));
}

void TileNode::onRevealNumber(int number)
{
    if (!showsHidden_ || number < 1) return;
    showsHidden_ = false;
    if (iconNode_) {
        removeChild(iconNode_, true);
        iconNode_ = nullptr;
    }
    setNumber(number);
    onCreateNumberNode();
    if (!numberNode_) return;
    const float fit = numberNode_->getScale();
    numberNode_->setScale(0);
    numberNode_->runAction(engine::ScaleTo::create(kRevealSeconds, fit));
}

// Made at the first onHideTile, so a tile that is never hidden has no cover. Scale 0 lets the
// cover grow from the middle.
void TileNode::onCreateHideNode()
{
    hideNode_ = addLayer("button_result_base.png", kCoverZ);
    if (!hideNode_) return;
    hideNode_->setScale(0);
    hideNode_->setColor(kCrimson);
}

// ---- colours ----

engine::Color3B TileNode::getNumberColor(int number)
{
    // The largest divisor is tested first: 12 is green though 3 and 2 divide it too, 6 is blue, 2
    // is pink, 5 is orange. The check for 1 and above keeps 0, which every divisor divides, from
    // turning green.
    if (number >= 1 && number % 4 == 0) return kGreen;
    if (number >= 1 && number % 3 == 0) return kBlue;
    if (number >= 1 && number % 2 == 0) return kPink;
    return kOrange;
}

void TileNode::onUpdateBaseColor(bool byCollapse)
{
    if (!baseNode_) return;
    int type = getType();
    if (type == kPlainType) {
        // Without byCollapse the range number counts when it is 1 or more, otherwise the tile's
        // own number.
        int v = byCollapse ? getCollapseCount() : (getRangeNumber() < 1 ? getNumber() : getRangeNumber());
        static constexpr engine::Color3B kByValue[] = {kGrey, kOrange, kPink, kBlue};
        // The value indexes the table directly, so the range check must match its four entries.
        // Unlike getNumberColor, anything above 3 is green here: 6 is green, not blue.
        baseNode_->setColor(v >= 0 && v <= 3 ? kByValue[v] : kGreen);
    } else if (type == kObstacleType) {
        baseNode_->setColor(kCrimson);
    } else if (isNumberedType(type)) {
        baseNode_->setColor(getNumberColor(LevelBoard::getBlackNumber(type)));
    } else if (isMarkedType(type)) {
        baseNode_->setColor(kMagenta);
    }
    if (animNode_) animNode_->setColor(baseNode_->getColor());
    if (byCollapse && type == kPlainType) onUpdateVisitMarks();
}

// The pips are rebuilt only when their number differs from the collapse count; otherwise just
// their opacity changes. If a pip cannot be made, the list stays short and the next call tries
// again.
void TileNode::onUpdateVisitMarks()
{
    const int needed = getCollapseCount();
    if (static_cast<int>(visitMarks_.size()) != needed) {
        for (engine::Sprite* mark : visitMarks_)
            removeChild(mark, true);
        visitMarks_.clear();
        const float w = getContentSize().width, h = getContentSize().height;
        // One row up to three; more make two even rows (four a square), then rows of three.
        const int perRow = needed <= kMarksPerRow ? needed : std::min(kMarksPerRow, (needed + 1) / 2);
        // Rounds up, so a part-filled row counts: 4 visits make 2 rows of 2, 5 make a row of 3 and
        // one of 2, 7 make rows of 3, 3 and 1. A count of 0 would otherwise divide by zero.
        const int rows = perRow > 0 ? (needed + perRow - 1) / perRow : 0;
        for (int i = 0; i < needed; ++i) {
            auto mark = engine::Sprite::createWithSpriteFrameName("button_hud_inner.png");
            if (!mark) break;
            const int row = i / perRow;
            // The last row may be shorter and is centred by its own length: with 5 visits it holds
            // 2 pips, at -0.1 and +0.1 of the tile's width from the middle.
            const int inRow = std::min(perRow, needed - row * perRow);
            const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2) * kMarkPitch;
            // Rows run from the top down, at +0.1 and -0.1 for two rows. The offset is scaled by
            // the width as well, which keeps the spacing equal both ways on a tile that is not
            // square.
            const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kMarkPitch;
            mark->setAnchorPoint({0.5f, 0.5f});
            mark->setPosition(w * (0.5f + x), h * 0.5f + w * y);
            const float own = mark->getContentSize().width;
            mark->setScale(own > 0 ? w * kMarkSide / own : 0.0f);
            mark->setColor(kWhite);
            // A dark rim keeps the pip apart from a light fill as from the dark tile.
            if (auto rim = engine::Sprite::createWithSpriteFrameName("button_hud_inner.png")) {
                rim->setAnchorPoint({0.5f, 0.5f});
                // The rim is a child of the pip, so it is placed in the pip's unscaled size and
                // shrinks along with it.
                rim->setPosition(mark->getContentSize().width * 0.5f, mark->getContentSize().height * 0.5f);
                rim->setScale(kMarkRimScale);
                rim->setColor(kMarkRimColor);
                rim->setOpacity(kMarkRimOpacity);
                mark->addChild(rim, -1);
            }
            addChild(mark, kMarkZ);
            visitMarks_.push_back(mark.get());
        }
    }
    // Pips fill in the order they were made, row by row: with 3 needed and 1 made the opacities
    // are 255, 110, 110.
    const int made = getCurCollapseCount();
    for (size_t i = 0; i < visitMarks_.size(); ++i)
        visitMarks_[i]->setOpacity(static_cast<int>(i) < made ? 255 : kMarkToMakeOpacity);
}

void TileNode::onUpdateInnerColor()
{
    if (!visitMarks_.empty()) onUpdateVisitMarks();
    if (!innerNode_) return;
    int c = getCurCollapseCount();
    float fit = getFitScale(innerNode_);
    if (c == 1) {
        int type = getType();
        engine::Color3B color = kWhite;
        if (type == kPlainType)
            color = getNumberColor(getRangeNumber() >= 1 ? getRangeNumber() : getNumber());
        else if (type == kObstacleType)
            color = kCrimson;
        else if (isNumberedType(type))
            color = getNumberColor(LevelBoard::getBlackNumber(type));
        else if (isMarkedType(type))
            color = kMagenta;
        innerNode_->setColor(getFillColor(color));
        innerNode_->runAction(engine::ScaleTo::create(kInnerDuration, fit));
    } else if (c >= 2 && c <= 4) {
        static constexpr engine::Color3B kByVisits[] = {kPink, kBlue, kGreen};
        innerNode_->runAction(
            engine::Spawn::create({engine::TintTo::create(kInnerDuration, getFillColor(kByVisits[c - 2])),
                                   engine::ScaleTo::create(kInnerDuration, fit)}));
    } else {
        innerNode_->runAction(engine::ScaleTo::create(kInnerDuration, 0));
    }
}

engine::Color3B TileNode::getFillColor(const engine::Color3B& colour) const
{
    const bool marked = numberNode_ || (iconNode_ && getType() != kObstacleType);
    return marked ? palette::fillFor(colour) : colour;
}

engine::Color3B TileNode::getNodeColor() const
{
    return baseNode_ ? baseNode_->getColor() : kWhite;
}

// ---- touch ----

bool TileNode::isContainPoint(const engine::Vec2& point) const
{
    // One rectangle is enough for a hit. Empty ones are skipped, so a tile without a size takes no
    // touch.
    for (const auto& rect : touchRects_)
        if (rect.size.width > 0 && rect.size.height > 0 && rect.containsPoint(point)) return true;
    return false;
}

// ---- path animations ----

void TileNode::onPlayProcessAnimation()
{
    if (!animNode_) return;
    // A tile that becomes the head again must not gather a second turning.
    animNode_->stopAllActions();
    animNode_->unschedule(kRingTurnKey);
    animNode_->runAction(engine::ScaleTo::create(kRingDuration, getFitScale(animNode_)));
    animNode_->schedule(ringTurn(animNode_), 0, kRingTurnKey);
}

void TileNode::onStopProcessAnimation()
{
    if (!animNode_) return;
    animNode_->stopAllActions();
    animNode_->unschedule(kRingTurnKey);
    animNode_->runAction(engine::ScaleTo::create(kRingDuration, 0));
}

// The pulse repeats until onStopBeginAnimation and does not stop an earlier one, so each start
// needs its stop before the next.
void TileNode::onPlayBeginAnimation()
{
    if (!innerNode_) return;
    innerNode_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kPulseHalfSeconds, kPulseOpacity),
                                  engine::FadeTo::create(kPulseHalfSeconds, 255)})));
}

void TileNode::onStopBeginAnimation()
{
    if (!innerNode_) return;
    // This also ends any growth or tint that onUpdateInnerColor has running on the same sprite, so
    // a fill update meant to last must come after this call.
    innerNode_->stopAllActions();
    // The pulse can be cut off anywhere between 100 and 255, so full opacity is put back.
    innerNode_->setOpacity(255);
}

// ---- hiding ----

void TileNode::setLayersVisible(bool visible)
{
    // The cover is left out because hiding and showing handle it themselves.
    for (engine::Sprite* layer : {baseNode_, innerNode_, iconNode_, animNode_, numberNode_})
        if (layer) layer->setVisible(visible);
}

// The shown flag drops at once, but the layers stay visible until the cover has grown over them.
// Without a cover they vanish immediately.
void TileNode::onHideTile()
{
    if (!hideNode_) onCreateHideNode();
    setShowTile(false);
    if (!hideNode_) {
        onHideTileDone();
        return;
    }
    // Stops a shrink left from onShowTile, whose final call would make the cover invisible again.
    hideNode_->stopAllActions();
    hideNode_->setVisible(true);
    hideNode_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kCoverDuration, kCoverOvershoot * getFitScale(hideNode_)),
         engine::CallFunc::create([this] { onHideTileDone(); })}));
}

void TileNode::onHideTileDone()
{
    setLayersVisible(false);
}

// Works in the reverse order of onHideTile: the layers come back under the cover first, then the
// cover shrinks away.
void TileNode::onShowTile()
{
    setLayersVisible(true);
    setShowTile(true);
    if (!hideNode_) return;
    // A hide still running must be dropped, or its final call would hide the layers just shown.
    hideNode_->stopAllActions();
    hideNode_->runAction(engine::Sequence::create({engine::ScaleTo::create(kCoverDuration, 0),
                                                   engine::CallFunc::create([this] { onShowTileDone(); })}));
}

void TileNode::onShowTileDone()
{
    // The cover is kept for the next onHideTile, which makes it visible again.
    if (hideNode_) hideNode_->setVisible(false);
}
