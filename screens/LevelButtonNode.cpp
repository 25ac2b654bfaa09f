// The level button's parts: base and inner tiles kept for life, and the icon, ring and number
// rebuilt whenever the state changes.
#include "screens/LevelButtonNode.h"

#include "screens/FittedSprite.h"

#include "app/DisplayConfig.h"
#include "ui/Palette.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {
constexpr int kBaseZ = 10;
constexpr int kInnerZ = 30;
constexpr int kIconZ = 40;
constexpr int kRingZ = 40;
constexpr int kLabelZ = 50;
// Names the ring's turn so that starting it again replaces the turn instead of doubling it.
constexpr const char* kRingTurnKey = "ring-turn";
// The ring's twelve dashes look the same after a twelfth of a turn, so it steps through the
// fifteen poses of one dash, one a frame at 60 fps: the renderer keeps each pose turned once
// instead of turning the picture anew every frame.
constexpr int kRingDashes = 12;
constexpr int kRingPoses = 15;

std::function<void(float)> ringTurn(engine::Node* ring)
{
    constexpr float dash = LevelButtonNode::kRingTurnSeconds / kRingDashes;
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
// A cleared button's number sits a little low, under its tick.
constexpr float kClearedLabelDrop = 0.05f;
// A locked button keeps a smaller lock in its upper part and shows its number below it in the
// dark, so that the player sees where the chain is going: small white text on the pink could not
// be read (under 2:1 dimmed, 3.3:1 at full), the dark reads at over 5:1 and still looks subdued.
constexpr float kLockedIconScale = 0.72f;
constexpr float kLockedIconY = 0.6f;
constexpr float kLockedLabelY = 0.33f;
} // namespace

engine::RefPtr<LevelButtonNode> LevelButtonNode::create()
{
    auto node = engine::makeRef<LevelButtonNode>();
    return node->init() ? node : nullptr;
}

bool LevelButtonNode::init()
{
    return Node::init();
}

engine::Color3B LevelButtonNode::getStateColor(int state)
{
    switch (state) {
    case kLocked:
        return {251, 78, 97};
    case kCleared:
        return {31, 145, 198};
    default:
        return {238, 164, 18}; // the current level, and a button that has no state yet
    }
}

void LevelButtonNode::onInitialize()
{
    onCreateBaseNode();
    onCreateInnerNode();
}

void LevelButtonNode::removePart(engine::Node*& part)
{
    if (!part) return;
    removeChild(part, true);
    part = nullptr;
}

void LevelButtonNode::onCreateBaseNode()
{
    baseNode_ = addFittedSprite(this, "tile_base.png", kBaseZ);
}

void LevelButtonNode::onCreateInnerNode()
{
    innerNode_ = addFittedSprite(this, "tile_inner.png", kInnerZ);
}

void LevelButtonNode::onCreateIconNode()
{
    iconNode_ = addFittedSprite(this, state_ == kLocked ? "icon_locked.png" : "icon_cleared.png", kIconZ);
}

void LevelButtonNode::onCreateAnimNode()
{
    animNode_ = addFittedSprite(this, "tile_around.png", kRingZ);
    onPlayCurrentNode(true);
}

void LevelButtonNode::onPlayCurrentNode(bool /*play*/)
{
    if (!animNode_) return;
    animNode_->unschedule(kRingTurnKey);
    animNode_->schedule(ringTurn(animNode_), 0, kRingTurnKey);
}

void LevelButtonNode::onCreateLevelTextNode()
{
    const engine::Size& size = getContentSize();
    const float fontSize = labelFontSize(state_, level_);
    auto label = engine::Label::createWithTTF(std::to_string(level_), kDigitFont, fontSize, size,
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setEmbolden(kDigitEmbolden * fontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    float y = size.height / 2;
    if (state_ == kCleared) y -= kClearedLabelDrop * size.height;
    if (state_ == kLocked) {
        y = kLockedLabelY * size.height;
        label->setTextColor(engine::Color4B(palette::kDark, 255));
    }
    label->setPosition(size.width / 2, y);
    addChild(label, kLabelZ);
    levelLabel_ = label;
}

float LevelButtonNode::labelFontSize(int state, int level)
{
    // The state is tested before the digits, so a locked level 250 gets 11 and not 13. On other
    // buttons 7 gets 17, 42 gets 16 and 100 gets 13.
    if (state == kLocked) return kLockedLabelFontSize;
    if (level >= 100) return kThreeDigitFontSize;
    return level >= 10 ? kTwoDigitFontSize : kLabelFontSize;
}

void LevelButtonNode::onUpdateType(int state)
{
    // A fresh button is already in state none, so asking for none builds no parts and sets no
    // colour.
    if (state == state_) return;
    setState(state);

    // removePart takes a reference to a Node pointer, which a Sprite or Label pointer cannot bind
    // to. Copies go in instead, and the members are cleared by hand below, or they would still
    // point at the removed parts.
    engine::Node* icon = iconNode_;
    engine::Node* ring = animNode_;
    engine::Node* label = levelLabel_;
    removePart(icon);
    removePart(ring);
    removePart(label);
    iconNode_ = nullptr;
    animNode_ = nullptr;
    levelLabel_ = nullptr;

    if (state == kLocked) {
        onCreateIconNode();
        if (iconNode_) {
            // The fitted scale is multiplied, not replaced: an icon fitted at 0.5 ends at 0.36.
            iconNode_->setScale(iconNode_->getScaleX() * kLockedIconScale);
            iconNode_->setPositionY(kLockedIconY * getContentSize().height);
        }
        onCreateLevelTextNode();
    } else if (state == kCleared) {
        onCreateIconNode();
        onCreateLevelTextNode();
    } else {
        onCreateAnimNode();
        onCreateLevelTextNode();
    }
    // Runs after the rebuild so that a new ring is tinted too; the icon and the label keep their
    // own colours.
    onUpdateColor();
}

void LevelButtonNode::onUpdateLevel(int level)
{
    if (level == level_) return;
    setLevel(level);
    if (levelLabel_) {
        levelLabel_->setString(std::to_string(level));
        levelLabel_->setFontSize(labelFontSize(state_, level));
        levelLabel_->setEmbolden(kDigitEmbolden * levelLabel_->getFontSize());
    }
}

void LevelButtonNode::onUpdateColor()
{
    const engine::Color3B color = getStateColor(state_);
    if (baseNode_) baseNode_->setColor(color);
    // The number stands on the inner square: a light colour fills it in the deeper shade that
    // keeps a white number readable.
    if (innerNode_) innerNode_->setColor(palette::fillFor(color));
    if (animNode_) animNode_->setColor(color);
}

engine::Color3B LevelButtonNode::getNodeColor() const
{
    return baseNode_ ? baseNode_->getColor() : engine::Color3B::white();
}
