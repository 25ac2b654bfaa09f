// The board's stand-in: enough of a board for the scene flow to play a level through to its
// result screen.
#include "board/PlayLayer.h"

#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/scene/LayerColor.h"
#include "levels/PatternManager.h"

#include <string>

namespace {
constexpr float kTapSlop = 10;
} // namespace

engine::RefPtr<PlayLayer> PlayLayer::create()
{
    auto layer = engine::makeRef<PlayLayer>();
    return layer->init() ? layer : nullptr;
}

bool PlayLayer::init() { return BaseLayer::init(); }
void PlayLayer::onShowDone() { BaseLayer::onShowDone(); }
void PlayLayer::onHideDone() { BaseLayer::onHideDone(); }

bool PlayLayer::getShowHint() const { return showHint_; }
void PlayLayer::setShowHint(bool show) { showHint_ = show; }

void PlayLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    const int level = GameManager::getInstance()->getSelectLevel();
    pattern_ = PatternManager::getInstance()->getData(level);
    if (!pattern_) engine::log("::onInitPattern() - Could not load pattern data( %d ).", level);

    const engine::Size size = getContentSize();
    if (auto tint = engine::LayerColor::create({17, 18, 23, 200}, size.width * 0.8f, size.width * 0.8f)) {
        tint->setPosition(size.width * 0.1f, size.height / 2 - size.width * 0.5f);
        addChild(tint);
    }
    std::string text = "Board (stand-in)\nLevel " + std::to_string(level);
    if (pattern_) text += ", type " + std::to_string(pattern_->getPatternType());
    text += "\nTap to clear";
    auto label = engine::Label::createWithTTF(text, kGameFont, 16, {size.width * 0.7f, 0},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2 - size.width * 0.1f);
        addChild(label);
    }
    auto hint = engine::Label::createWithTTF("Hint", kGameFont, 14);
    if (hint) {
        hint->setPosition(size.width / 2, size.height / 2 - size.width * 0.4f);
        hint->setVisible(false);
        addChild(hint);
        hintLabel_ = hint.get();
    }
}

bool PlayLayer::onTouchBegin(engine::Touch* /*touch*/) { return true; }

void PlayLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void PlayLayer::onTouchEnd(engine::Touch* touch)
{
    if (cleared_ || !pattern_) return;
    if (touch->getLocation().distance(touch->getStartLocation()) > kTapSlop) return;
    cleared_ = true;
    onHideHint();
    auto* game = GameManager::getInstance();
    game->setSavedLevel(game->getGameMode(), game->getSelectLevel() + 1);
    game->submitLeaderboard();
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("UPDATE_PROCESS", engine::Float::create(100).get());
    centre->postNotification("CLEAR_TILE_EVENT");
    centre->postNotification("CLEAR_LEVEL");
}

void PlayLayer::onRestartGame()
{
    cleared_ = false;
    onHideHint();
    engine::NotificationCenter::getInstance()->postNotification("UPDATE_PROCESS", engine::Float::create(0).get());
}

void PlayLayer::onReleaseGame() { onHideHint(); }

void PlayLayer::onShowHint()
{
    setShowHint(true);
    if (hintLabel_) hintLabel_->setVisible(true);
}

void PlayLayer::onHideHint()
{
    setShowHint(false);
    if (hintLabel_) hintLabel_->setVisible(false);
}
