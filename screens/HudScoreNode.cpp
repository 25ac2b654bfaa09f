// The level badge: base, ring beneath it, inner disc and the number label, all fitted to the
// badge's width.
#include "screens/HudScoreNode.h"

#include "screens/FittedSprite.h"

#include "app/DisplayConfig.h"
#include "ui/Palette.h"

#include <string>

namespace {
constexpr float kNumberFontSize = 24;
} // namespace

// Gives null when init fails, so the caller must test the result before using it.
engine::RefPtr<HudScoreNode> HudScoreNode::create()
{
    auto node = engine::makeRef<HudScoreNode>();
    return node->init() ? node : nullptr;
}

bool HudScoreNode::init()
{
    return Node::init();
}

// The content size must be set before this call, because every part is scaled or placed from it
// once, here. The base comes first because the ring takes its z-order from it.
void HudScoreNode::onInitialize(int value)
{
    onCreateBaseNode();
    onCreateProcessNode();
    onCreateInnerNode();
    onCreateScoreNode(value);
}

void HudScoreNode::onCreateBaseNode()
{
    base_ = addFittedSprite(this, "button_hud_base.png");
    if (base_) base_->setColor(palette::kDark);
}

// Either early return leaves ring_ null; the badge then works without a ring, as onUpdateProcess
// tests for it.
void HudScoreNode::onCreateProcessNode()
{
    auto mask = engine::Sprite::createWithSpriteFrameName("button_hud_mask.png");
    if (!mask) return;
    mask->setColor(palette::kCrimson);
    auto ring = engine::ProgressTimer::create(mask);
    if (!ring) return;
    const engine::Size& size = getContentSize();
    float ringWidth = ring->getContentSize().width;
    // Scales by width alone: a 120 wide ring on a 60 wide badge gets 0.5. A ring without width
    // keeps its scale, which avoids a division by zero.
    if (ringWidth > 0) ring->setScale(size.width / ringWidth);
    ring->setPosition(size.width / 2, size.height / 2);
    ring->setType(engine::ProgressTimer::Type::Radial);
    ring->setPercentage(0);
    // The ring shows only where the mask reaches past the base, so it lies beneath it.
    addChild(ring, (base_ ? base_->getLocalZOrder() : 0) - 1);
    ring_ = ring;
}

void HudScoreNode::onCreateInnerNode()
{
    inner_ = addFittedSprite(this, "button_hud_inner.png");
    if (inner_) inner_->setColor(palette::kDark);
}

void HudScoreNode::onCreateScoreNode(int /*value: the badge always starts at 0*/)
{
    const engine::Size& size = getContentSize();
    // The text box is as large as the badge and centred both ways, so a longer number stays in the
    // middle without being placed again.
    auto label = engine::Label::createWithTTF("0", kGameFont, kNumberFontSize, size,
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2);
    label->setTextColor(engine::Color4B(palette::kCrimsonText, 255));
    addChild(label);
    number_ = label;
}

void HudScoreNode::onUpdateScore(int number)
{
    if (number_) number_->setString(std::to_string(number));
}

// The percentage goes to the ring as it comes, with no clamping here.
void HudScoreNode::onUpdateProcess(float percent)
{
    if (ring_) ring_->setPercentage(percent);
}
