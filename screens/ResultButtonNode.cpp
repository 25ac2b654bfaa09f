// The result screen's buttons: three stacked sprites scaled to the button's width.
#include "screens/ResultButtonNode.h"

#include "screens/FittedSprite.h"

#include "app/AudioManager.h"
#include "ui/Palette.h"

engine::RefPtr<ResultButtonNode> ResultButtonNode::create()
{
    auto node = engine::makeRef<ResultButtonNode>();
    // A failed init gives null, and the node is released with this local reference.
    return node->init() ? node : nullptr;
}

bool ResultButtonNode::init()
{
    return Node::init();
}

const char* ResultButtonNode::getIconFrameName(int kind)
{
    switch (kind) {
    case 1:
        return "icon_result_retry.png";
    case 2:
        return "icon_result_next.png";
    case 3:
        return "icon_result_exit.png";
    default:
        return "";
    }
}

// Children are added from back to front: base, inner disc, then icon. A second call would add
// another set on top of the first.
void ResultButtonNode::onInitialize(int kind)
{
    base_ = addFittedSprite(this, "button_result_base.png");
    if (base_) base_->setColor(palette::kDark);
    inner_ = addFittedSprite(this, "button_result_inner.png");
    const char* icon = getIconFrameName(kind);
    // For a kind such as 0 or 4 the name is empty, so icon_ stays null and getIcon() returns null.
    if (*icon) icon_ = addFittedSprite(this, icon);
}

void ResultButtonNode::select()
{
    AudioManager::getInstance()->playSound(SoundId::Button);
}

void ResultButtonNode::unselect() {}
