// The options screen's stand-in: closing and leaving a level are what the scene flow needs.
#include "screens/OptionLayer.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {
constexpr float kTapSlop = 10;
constexpr int kButtonSound = 1;
} // namespace

engine::RefPtr<OptionLayer> OptionLayer::create()
{
    auto layer = engine::makeRef<OptionLayer>();
    return layer->init() ? layer : nullptr;
}

bool OptionLayer::init() { return BaseLayer::init(); }
void OptionLayer::onShowDone() { BaseLayer::onShowDone(); }
void OptionLayer::onHideDone() { BaseLayer::onHideDone(); }

void OptionLayer::onInitialize(int layerType, bool inGame)
{
    setLayerType(layerType);
    inGame_ = inGame;
    const engine::Size size = getContentSize();
    if (auto panel = engine::LayerColor::create({45, 65, 95, 255}, size.width * 0.8f, size.height * 0.6f)) {
        panel->setPosition(size.width * 0.1f, size.height * 0.2f);
        addChild(panel);
    }
    const char* text = inGame ? "Options (stand-in)\n\nTap above the middle to close\n\nTap below it to leave the level"
                              : "Options (stand-in)\n\nTap to close";
    auto label = engine::Label::createWithTTF(text, kGameFont, 14, {size.width * 0.75f, 0},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }
}

bool OptionLayer::onTouchBegin(engine::Touch* /*touch*/)
{
    if (!closing_) AudioManager::getInstance()->playSound(kButtonSound);
    return true;
}

void OptionLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void OptionLayer::onTouchEnd(engine::Touch* touch)
{
    if (closing_ || touch->getLocation().distance(touch->getStartLocation()) > kTapSlop) return;
    closing_ = true;
    const bool leave = inGame_ && touch->getLocation().y - getPositionY() < getContentSize().height / 2;
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("HIDE_OPTION");
    if (leave) centre->postNotification("FORCE_EXIT_GAME");
}
