// The HUD's round buttons: three stacked sprites, each scaled to the button's width.
#include "screens/HudButtonNode.h"

#include "screens/FittedSprite.h"

#include "app/AudioManager.h"
#include "engine/actions/TintTo.h"
#include "ui/Palette.h"

namespace {
constexpr float kTintSeconds = 0.2f;
} // namespace

engine::RefPtr<HudButtonNode> HudButtonNode::create()
{
    auto node = engine::makeRef<HudButtonNode>();
    return node->init() ? node : nullptr;
}

bool HudButtonNode::init()
{
    return Node::init();
}

// The result is never null, so callers can test its first character; an empty name means there is
// no icon to build.
const char* HudButtonNode::getIconFrameName(HudButtonType buttonType)
{
    switch (buttonType) {
    case HudButtonType::Restart:
        return "icon_hud_retry.png";
    case HudButtonType::Hint:
        return "icon_hud_hint.png";
    case HudButtonType::Help:
        return "icon_hud_help.png";
    case HudButtonType::Menu:
    case HudButtonType::LevelMenu:
        return "icon_hud_menu.png"; // the level-menu button is the menu button in another corner
    case HudButtonType::Close:
        return "icon_hud_close.png";
    default:
        return "";
    }
}

// The calls go from back to front, so the icon ends up above the disc and the disc above the
// frame.
void HudButtonNode::onInitialize(HudButtonType buttonType)
{
    onCreateFrame(buttonType);
    onCreateInner(buttonType);
    onCreateIcon(buttonType);
}

void HudButtonNode::onCreateFrame(HudButtonType /*buttonType*/)
{
    // Stays null when the sprite cannot be made; select and unselect then skip the tint.
    frame_ = addFittedSprite(this, "button_hud_base.png");
    if (frame_) frame_->setColor(palette::kDark);
}

void HudButtonNode::onCreateInner(HudButtonType /*buttonType*/)
{
    inner_ = addFittedSprite(this, "button_hud_inner.png");
    // The disc keeps this colour: a press tints only the frame around it.
    if (inner_) inner_->setColor(palette::kDark);
}

void HudButtonNode::onCreateIcon(HudButtonType buttonType)
{
    const char* name = getIconFrameName(buttonType);
    // For a type without an icon icon_ stays null, and getIcon returns that.
    if (*name) icon_ = addFittedSprite(this, name);
}

void HudButtonNode::select()
{
    if (frame_) frame_->runAction(engine::TintTo::create(kTintSeconds, palette::kOrange));
    AudioManager::getInstance()->playSound(SoundId::Button);
}

// HudLayer calls this on all its buttons when a touch ends or is cancelled, so it must also suit
// one that was never pressed: its frame is tinted from dark to dark, with no visible change.
void HudButtonNode::unselect()
{
    if (frame_) frame_->runAction(engine::TintTo::create(kTintSeconds, palette::kDark));
}
