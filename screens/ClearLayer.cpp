// The result screen's stand-in: three wide buttons, so the scene flow can be walked past a clear.
#include "screens/ClearLayer.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace {
constexpr int kButtonSound = 1;
} // namespace

engine::RefPtr<ClearLayer> ClearLayer::create()
{
    auto layer = engine::makeRef<ClearLayer>();
    return layer->init() ? layer : nullptr;
}

void ClearLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    const engine::Size size = getContentSize();
    if (auto tint = engine::LayerColor::create({138, 211, 35, 70}, size.width, size.height)) addChild(tint);
    const std::string text = "Result (stand-in)\nLevel " + std::to_string(GameManager::getInstance()->getSelectLevel()) +
                             " cleared\n\nretry | next | exit";
    auto label = engine::Label::createWithTTF(text, kGameFont, 16, {size.width * 0.9f, 0},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }
}

int ClearLayer::buttonAt(const engine::Vec2& worldPoint) const
{
    const float x = worldPoint.x - getPositionX();
    const float third = getContentSize().width / 3;
    if (x < third) return 1;
    if (x < 2 * third) return 2;
    return 3;
}

bool ClearLayer::onTouchBegin(engine::Touch* touch)
{
    touchedButton_ = buttonAt(touch->getLocation());
    AudioManager::getInstance()->playSound(kButtonSound);
    return true;
}

void ClearLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void ClearLayer::onTouchEnd(engine::Touch* touch)
{
    const int pressed = touchedButton_;
    touchedButton_ = 0;
    if (pressed != buttonAt(touch->getLocation())) return;
    switch (pressed) {
    case 1: onRetryGame(); break;
    case 2: onNextLevel(); break;
    case 3: onExitGame(); break;
    default: break;
    }
}

void ClearLayer::onNextLevel() { engine::NotificationCenter::getInstance()->postNotification("NEXT_LEVEL"); }
void ClearLayer::onExitGame() { engine::NotificationCenter::getInstance()->postNotification("EXIT_GAME"); }
void ClearLayer::onRetryGame() { engine::NotificationCenter::getInstance()->postNotification("RETRY_LEVEL"); }
