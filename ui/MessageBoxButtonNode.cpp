// The message-box button's look: every kind shares the one colour and differs only in its word.
#include "ui/MessageBoxButtonNode.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/Palette.h"

namespace {
constexpr engine::Color3B kButtonColor = palette::kButtonTeal;
// A deeper shade of the same teal, so a press reads as the same button pushed in.
constexpr engine::Color3B kPressedColor = palette::kButtonTealPressed;
// Press and release share this time, so the colour returns as quickly as it darkens.
constexpr float kTintSeconds = 0.2f;
constexpr float kFontSize = 12;
} // namespace

engine::RefPtr<MessageBoxButtonNode> MessageBoxButtonNode::createButton()
{
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("button_messagebox.png");
    if (!frame) return nullptr;
    auto button = engine::makeRef<MessageBoxButtonNode>();
    return button->initWithSpriteFrame(frame) ? button : nullptr;
}

int MessageBoxButtonNode::getType() const
{
    return type_;
}
void MessageBoxButtonNode::setType(int type)
{
    type_ = type;
}

const char* MessageBoxButtonNode::getTextKey(int kind)
{
    switch (kind) {
    case 1:
        return "button_yes";
    case 2:
        return "button_no";
    case 3:
        return "button_ok";
    case 4:
        return "button_cancel";
    case 5:
        return "button_close";
    default:
        return "";
    }
}

void MessageBoxButtonNode::onUpdateButton(int kind)
{
    // The type starts at 0, so the first call with kind 1 to 5 gets past this check and builds the
    // label; a repeat of the same kind keeps the label it has.
    if (getType() == kind) return;
    onUpdateColor(kind);
    onUpdateText(kind);
    setType(kind);
}

void MessageBoxButtonNode::onUpdateColor(int /*kind*/)
{
    setColor(kButtonColor);
}

void MessageBoxButtonNode::onUpdateText(int kind)
{
    const char* key = getTextKey(kind);
    const char* text = *key ? StringManager::getInstance()->getString(key) : "";
    // The label is laid out to the size the button has now, so the owner sets the content size
    // before the kind: a button of 70 by 20 centres its word at (35, 10).
    const engine::Size size = getContentSize();
    auto label = engine::Label::createWithTTF(text, StringManager::getInstance()->getFont(), kFontSize, size,
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    // The old label goes only once the new one exists, so a failed creation leaves the previous
    // word standing.
    if (label_) removeChild(label_, true);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
    // A plain pointer that owns nothing: the label lives on as the button's child after the local
    // reference ends.
    label_ = label.get();
}

void MessageBoxButtonNode::select()
{
    runAction(engine::TintTo::create(kTintSeconds, kPressedColor));
    AudioManager::getInstance()->playSound(SoundId::Button);
}

// The box calls this on both its buttons when a touch ends, before any call-back runs; a button
// that was not pressed just tints to the colour it already has.
void MessageBoxButtonNode::unselect()
{
    runAction(engine::TintTo::create(kTintSeconds, kButtonColor));
}
