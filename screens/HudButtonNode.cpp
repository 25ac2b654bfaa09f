// The HUD's round buttons: three stacked sprites, each scaled to the button's width.
#include "screens/HudButtonNode.h"

#include "screens/FittedSprite.h"

#include "app/AudioManager.h"
#include "engine/actions/TintTo.h"
#include "ui/Palette.h"

namespace {
constexpr float kTintSeconds = 0.2f;
constexpr int kButtonSound = 1;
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

// Never returns null, so callers can test the first character. Types 4 and 5 share a picture.
const char* HudButtonNode::getIconFrameName(int buttonType)
{
    switch (buttonType) {
    case 1:
        return "icon_hud_retry.png";
    case 2:
        return "icon_hud_hint.png";
    case 3:
        return "icon_hud_help.png";
    case 4:
    case 5:
        return "icon_hud_menu.png"; // the level-menu button is the menu button in another corner
    case 6:
        return "icon_hud_close.png";
    default:
        return "";
    }
}

// The owner must set the content size first, since the sprites are scaled to it. All three use the
// same z-order, so the order of these calls stacks the inner disc over the frame and the icon on
// top.
void HudButtonNode::onInitialize(int buttonType)
{
    onCreateFrame(buttonType);
    onCreateInner(buttonType);
    onCreateIcon(buttonType);
}

void HudButtonNode::onCreateFrame(int /*buttonType*/)
{
    frame_ = addFittedSprite(this, "button_hud_base.png");
    if (frame_) frame_->setColor(palette::kDark);
}

void HudButtonNode::onCreateInner(int /*buttonType*/)
{
    inner_ = addFittedSprite(this, "button_hud_inner.png");
    if (inner_) inner_->setColor(palette::kDark);
}

void HudButtonNode::onCreateIcon(int buttonType)
{
    const char* name = getIconFrameName(buttonType);
    // For a type without an icon the lookup is skipped and icon_ stays null.
    if (*name) icon_ = addFittedSprite(this, name);
}

void HudButtonNode::select()
{
    if (frame_) frame_->runAction(engine::TintTo::create(kTintSeconds, palette::kOrange));
    AudioManager::getInstance()->playSound(kButtonSound);
}

void HudButtonNode::unselect()
{
    // Harmless on a button that was not pressed: its frame is tinted from dark to dark. The HUD
    // layer relies on this when it releases all its buttons at the end of a touch.
    if (frame_) frame_->runAction(engine::TintTo::create(kTintSeconds, palette::kDark));
}
