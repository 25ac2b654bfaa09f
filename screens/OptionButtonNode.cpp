// The wide option button: colour by type, check box for the two switches, a caption made once.
#include "screens/OptionButtonNode.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "engine/actions/TintTo.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
// Marks the plate's tint, so a release stops a press tint still running instead of fighting it.
constexpr int kTintTag = 601;
// The check box is 35 % of the button's height, its left edge a tenth of the width in.
constexpr float kCheckBoxHeight = 0.35f;
constexpr float kCheckBoxLeft = 0.1f;
// Captions and check boxes sit a little above the middle, where the plate's face is.
constexpr float kFaceY = 0.55f;
constexpr float kCaptionSize = 0.35f;
// A caption beside a check box starts a quarter box width after it.
constexpr float kCaptionAfterBox = 1.25f;

bool isSwitch(int type)
{
    return type >= OptionButtonNode::kMusicOn && type <= OptionButtonNode::kSoundOff;
}
bool isSwitchedOn(int type)
{
    return type == OptionButtonNode::kMusicOn || type == OptionButtonNode::kSoundOn;
}

uint8_t darker(uint8_t channel)
{
    return static_cast<uint8_t>(std::max(0, channel - OptionButtonNode::kPressDarken));
}
} // namespace

engine::RefPtr<OptionButtonNode> OptionButtonNode::createButton()
{
    auto button = engine::makeRef<OptionButtonNode>();
    return button->initWithSpriteFrameName("button_messagebox.png") ? button : nullptr;
}

engine::Color3B OptionButtonNode::getTypeColor(int type)
{
    switch (type) {
    case kMusicOn:
    case kMusicOff:
    case kSoundOn:
    case kSoundOff:
    case kLanguage:
        return palette::kButtonBlue;
    case kLeaderboard:
    case kShare:
    case kRate:
    case kPuzzle:
        return palette::kButtonTeal;
    case kChoice:
        return palette::kButtonBlue;
    case kExit:
    case kStart:
    case kClose:
    case kMakePuzzle:
        return {184, 33, 49};
    default:
        return engine::Color3B::white();
    }
}

const char* OptionButtonNode::getCaptionKey(int type)
{
    switch (type) {
    case kMusicOn:
    case kMusicOff:
        return "button_music";
    case kSoundOn:
    case kSoundOff:
        return "button_sound";
    case kLeaderboard:
        return "button_leaderboard";
    case kShare:
        return "button_share";
    case kRate:
        return "button_rate";
    case kExit:
        return "button_exit";
    case kStart:
        return "button_start";
    case kClose:
        return "button_close";
    case kLanguage:
        return "language_name";
    case kPuzzle:
        return "button_puzzle";
    case kMakePuzzle:
        return "puzzle_make";
    default:
        return "";
    }
}

void OptionButtonNode::onUpdateButton(int type)
{
    if (type == getType()) return;
    onUpdateColor(type);
    onUpdateIcon(type);
    onUpdateText(type);
    setType(type);
}

void OptionButtonNode::onUpdateCaption()
{
    if (caption_) {
        removeChild(caption_, true);
        caption_ = nullptr;
    }
    onUpdateText(type_);
}

void OptionButtonNode::onUpdateColor(int type)
{
    setColor(getTypeColor(type));
}

void OptionButtonNode::onUpdateIcon(int type)
{
    // Any box there is goes, so a switch never carries two boxes and a plain button none.
    if (checkBox_) {
        removeChild(checkBox_, true);
        checkBox_ = nullptr;
    }
    if (!isSwitch(type)) return;

    auto box = engine::Sprite::createWithSpriteFrameName(isSwitchedOn(type) ? "checkbox_marked.png"
                                                                            : "checkbox_base.png");
    if (!box) return;
    const engine::Size& size = getContentSize();
    const float ownHeight = box->getContentSize().height;
    box->setAnchorPoint({0.5f, 0.5f});
    if (ownHeight > 0) box->setScale(kCheckBoxHeight * size.height / ownHeight);
    const float boxWidth = box->getBoundingBox().size.width;
    box->setPosition(boxWidth / 2 + kCheckBoxLeft * size.width, kFaceY * size.height);
    addChild(box);
    checkBox_ = box;
}

void OptionButtonNode::onUpdateText(int type)
{
    if (caption_) return; // made once: a switch keeps its caption whichever way it is set
    const char* key = getCaptionKey(type);
    if (!*key) return;
    makeCaption(StringManager::getInstance()->getString(key));
}

void OptionButtonNode::setCaption(const std::string& text)
{
    if (caption_) {
        removeChild(caption_, true);
        caption_ = nullptr;
    }
    makeCaption(text);
}

void OptionButtonNode::makeCaption(const std::string& text)
{
    const engine::Size& size = getContentSize();
    const bool besideBox = checkBox_ != nullptr;
    auto label = engine::Label::createWithTTF(
        // A button drawn small (the help page's start on a narrow phone) keeps a legible caption.
        text, StringManager::getInstance()->getFont(), std::max(kCaptionSize * size.height, kMinimumFontSize),
        size, besideBox ? engine::TextHAlignment::Left : engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    if (!label) return;
    float x = 0.5f * size.width;
    if (besideBox) {
        const engine::Rect box = checkBox_->getBoundingBox();
        x = box.getMinX() + kCaptionAfterBox * box.size.width;
        label->setAnchorPoint({0, 0.5f});
    } else {
        label->setAnchorPoint({0.5f, 0.5f});
    }
    label->setPosition(x, kFaceY * size.height);
    addChild(label);
    caption_ = label;
}

void OptionButtonNode::tintTo(const engine::Color3B& color)
{
    stopActionByTag(kTintTag);
    auto tint = engine::TintTo::create(kTintSeconds, color);
    tint->setTag(kTintTag);
    runAction(tint);
}

void OptionButtonNode::select()
{
    const engine::Color3B c = getTypeColor(getType());
    tintTo({darker(c.r), darker(c.g), darker(c.b)});
    AudioManager::getInstance()->playSound(SoundId::Button);
}

void OptionButtonNode::unselect()
{
    tintTo(getTypeColor(getType()));
}
