// The level map's stand-in: enough of the map for the scene flow to start a level from it.
#include "screens/LevelSelectLayer.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "levels/PatternManager.h"

#include <algorithm>
#include <string>

namespace {
// A touch that ends further than this from where it began is a drag, not a tap.
constexpr float kTapSlop = 10;
constexpr int kButtonSound = 1;
} // namespace

engine::RefPtr<LevelSelectLayer> LevelSelectLayer::create()
{
    auto layer = engine::makeRef<LevelSelectLayer>();
    return layer->init() ? layer : nullptr;
}

int LevelSelectLayer::offeredLevel() const
{
    const int count = PatternManager::getInstance()->getCount();
    return std::min(GameManager::getInstance()->getSavedLevel(1), count);
}

void LevelSelectLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    auto* game = GameManager::getInstance();
    if (game->getSelectLevel() <= 0) game->setSelectLevel(offeredLevel());

    const engine::Size size = getContentSize();
    if (auto tint = engine::LayerColor::create({31, 145, 198, 90}, size.width, size.height)) addChild(tint);
    const std::string text = "Level map (stand-in)\nTap to play level " + std::to_string(offeredLevel());
    auto label = engine::Label::createWithTTF(text, kGameFont, 16, {size.width * 0.9f, 0},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }
}

// The stand-in has no buttons or lines to take down.
void LevelSelectLayer::onUnInitialize() {}

// Like the real map with its buttons, it claims every touch.
bool LevelSelectLayer::onTouchBegin(engine::Touch* /*touch*/) { return true; }

void LevelSelectLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void LevelSelectLayer::onTouchEnd(engine::Touch* touch)
{
    if (touch->getLocation().distance(touch->getStartLocation()) > kTapSlop) return;
    onStartGame(offeredLevel());
}

void LevelSelectLayer::onStartGame(int level)
{
    if (level <= 0) {
        engine::log("The level map has no level to start (catalogue of %d levels)",
                    PatternManager::getInstance()->getCount());
        return;
    }
    GameManager::getInstance()->setSelectLevel(level);
    engine::NotificationCenter::getInstance()->postNotification("SELECT_LEVEL");
    AudioManager::getInstance()->playSound(kButtonSound);
}
