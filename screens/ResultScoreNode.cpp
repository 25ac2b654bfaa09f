// The result badge: base, inner disc and a large centred number.
#include "screens/ResultScoreNode.h"

#include "screens/FittedSprite.h"

#include "app/DisplayConfig.h"
#include "ui/Palette.h"

#include <string>

namespace {
constexpr float kNumberFontSize = 32;
} // namespace

engine::RefPtr<ResultScoreNode> ResultScoreNode::create()
{
    auto node = engine::makeRef<ResultScoreNode>();
    return node->init() ? node : nullptr;
}

bool ResultScoreNode::init()
{
    return Node::init();
}

void ResultScoreNode::onInitialize(int level)
{
    base_ = addFittedSprite(this, "button_result_base.png");
    if (base_) base_->setColor(palette::kDark);
    inner_ = addFittedSprite(this, "button_result_inner.png");

    const engine::Size& size = getContentSize();
    auto label = engine::Label::createWithTTF(std::to_string(level), kDigitFont, kNumberFontSize, size,
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setEmbolden(kDigitEmbolden * kNumberFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2);
    // In the board's rounded bold digits and a light crimson, so the number reads clearly on the dark.
    label->setTextColor(engine::Color4B(palette::kResultNumber, 255));
    addChild(label);
    number_ = label;
}
