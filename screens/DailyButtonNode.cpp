// The map's daily button, drawn from the HUD's round button frames.
#include "screens/DailyButtonNode.h"

#include "app/StringManager.h"
#include "engine/scene/Sprite.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
// Builds the round button in one pass: two tinted sprites scaled to the requested side, the day's
// number over them and a caption below. A missing frame makes creation return null, whereas a
// label that can't be made is left out and its pointer stays null.
constexpr float kDayText = 0.42f;     // of the side
constexpr float kCaptionText = 0.26f; // of the side
// A floor for both font sizes: at a side of 40 the day gets 16.8, while the caption's 10.4 is
// raised to 11.
constexpr float kSmallestText = 11;
} // namespace

engine::RefPtr<DailyButtonNode> DailyButtonNode::create(float side, int dayOfMonth, bool solved)
{
    auto node = engine::makeRef<DailyButtonNode>();
    return node->init() && node->build(side, dayOfMonth, solved) ? node : nullptr;
}

bool DailyButtonNode::build(float side, int dayOfMonth, bool solved)
{
    auto base = engine::Sprite::createWithSpriteFrameName("button_hud_base.png");
    auto inner = engine::Sprite::createWithSpriteFrameName("button_hud_inner.png");
    if (!base || !inner) return false;
    solved_ = solved;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({side, side});
    for (engine::Sprite* part : {base.get(), inner.get()}) {
        part->setAnchorPoint({0.5f, 0.5f});
        // Scaled by width alone, so a frame 120 wide on a side of 60 gets 0.5 on both axes.
        part->setScale(side / part->getContentSize().width);
        part->setPosition(side / 2, side / 2);
    }
    base->setColor(solved ? palette::kGreen : palette::kOrange);
    inner->setColor(palette::kDark);
    // The base goes in first so that the inner disc is drawn over it, leaving the solved colour as
    // a ring.
    addChild(base);
    addChild(inner);
    StringManager* texts = StringManager::getInstance();
    if (auto day = engine::Label::createWithTTF(std::to_string(dayOfMonth), texts->getFont(),
                                                std::max(kSmallestText, kDayText * side))) {
        day->setAnchorPoint({0.5f, 0.5f});
        day->setPosition(side / 2, side / 2);
        day->setColor(palette::kLight);
        addChild(day);
        dayLabel_ = day.get();
    }
    if (auto caption = engine::Label::createWithTTF(texts->getString("daily"), texts->getFont(),
                                                    std::max(kSmallestText, kCaptionText * side))) {
        // Hung by its top edge from y = 0, the caption lies outside the node's content size.
        caption->setAnchorPoint({0.5f, 1.0f});
        caption->setPosition(side / 2, 0);
        caption->setColor(palette::kLight);
        addChild(caption);
        caption_ = caption.get();
    }
    return true;
}
