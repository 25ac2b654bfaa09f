// The HUD's stand-in: the blind's timing is what the scene flow depends on, so that part keeps
// the real schedule; everything else is a placeholder the size of a finger.
#include "screens/HudLayer.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/NotificationCenter.h"

#include <cstdio>

namespace {
constexpr float kCloseSeconds = 0.3f;
constexpr float kClosedSeconds = 0.3f;
constexpr float kOpenDelaySeconds = 0.2f;
constexpr float kOpenSeconds = 0.3f;
constexpr int kBlindZ = 100;
constexpr int kButtonZ = 10;
constexpr int kBadgeZ = 20;
constexpr int kButtonSound = 1;
constexpr int kBlindSound = 3;
constexpr engine::Color4B kBlindColor(17, 18, 23, 255);
} // namespace

engine::RefPtr<HudLayer> HudLayer::create()
{
    auto layer = engine::makeRef<HudLayer>();
    return layer->init() ? layer : nullptr;
}

bool HudLayer::init() { return BaseLayer::init(); }
void HudLayer::onShowDone() { BaseLayer::onShowDone(); }
void HudLayer::onHideDone() { BaseLayer::onHideDone(); }

int HudLayer::getBlindType() const { return blindType_; }
void HudLayer::setBlindType(int blindType) { blindType_ = blindType; }

const char* HudLayer::getProcessEventName(int blindType)
{
    switch (blindType) {
    case 1: return "SHOW_GAME";
    case 2: return "PROCESS_CLEAR";
    case 3: return "PROCESS_NEXTLEVEL";
    case 4: return "PROCESS_RETRY";
    case 5: return "PROCESS_EXITGAME";
    default: return nullptr;
    }
}

void HudLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    const engine::Size size = getContentSize();

    if (auto blind = engine::LayerColor::create(kBlindColor, size.width, size.height)) {
        blind->setVisible(false);
        addChild(blind, kBlindZ);
        blind_ = blind.get();
    }
    const float side = size.width * 0.15f;
    if (auto button = engine::LayerColor::create({100, 100, 100, 255}, side, side)) {
        button->setPosition(size.width - side * 1.1f, size.height - side * 1.1f);
        if (auto word = engine::Label::createWithTTF("Menu", kGameFont, 10)) {
            word->setPosition(side / 2, side / 2);
            button->addChild(word);
        }
        addChild(button, kButtonZ);
        menuButton_ = button.get();
    }
    if (auto status = engine::Label::createWithTTF("", kGameFont, 12)) {
        status->setAnchorPoint({0, 1});
        status->setPosition(size.width * 0.03f, size.height * 0.98f);
        addChild(status, kBadgeZ);
        status_ = status.get();
    }
    onUpdateStatus();
}

void HudLayer::onUpdateStatus()
{
    if (!status_) return;
    char text[64];
    std::snprintf(text, sizeof text, "HUD (stand-in)  level %d  %.0f%%", GameManager::getInstance()->getSelectLevel(),
                  static_cast<double>(percent_));
    status_->setString(text);
}

void HudLayer::onShowBlind(int blindType)
{
    if (!blind_) return;
    setBlindType(blindType);
    blind_->setOpacity(0);
    blind_->setVisible(true);
    blind_->runAction(engine::Sequence::create({engine::FadeTo::create(kCloseSeconds, 255),
                                                engine::CallFunc::create([this] { onShowBlindDone(); })}));
    AudioManager::getInstance()->playSound(kBlindSound);
}

void HudLayer::onShowBlindDone()
{
    if (menuButton_) menuButton_->setVisible(false);
    // The main scene swaps the screens inside this post, while nothing shows.
    if (const char* event = getProcessEventName(getBlindType()))
        engine::NotificationCenter::getInstance()->postNotification(event);
    scheduleOnce([this](float dt) { onHideBlind(dt); }, kClosedSeconds, "hud_hide_blind");
}

void HudLayer::onHideBlind(float /*dt*/)
{
    if (!blind_) return;
    blind_->runAction(engine::Sequence::create({engine::DelayTime::create(kOpenDelaySeconds),
                                                engine::FadeTo::create(kOpenSeconds, 0),
                                                engine::CallFunc::create([this] { onHideBlindDone(); })}));
}

void HudLayer::onHideBlindDone()
{
    const int type = getBlindType();
    if (menuButton_ && type != 2) menuButton_->setVisible(true);
    onUpdateStatus();
    if (type == 1 || type == 3 || type == 4) engine::NotificationCenter::getInstance()->postNotification("SHOW_HELP");
    if (blind_) blind_->setVisible(false);
    setBlindType(0);
}

void HudLayer::onUpdateProcess(float percent)
{
    percent_ = percent;
    onUpdateStatus();
}

void HudLayer::onUpdateClearEvent()
{
    if (!status_) return;
    status_->stopAllActions();
    status_->setScale(1.15f);
    status_->runAction(engine::ScaleTo::create(0.15f, 1.0f));
}

bool HudLayer::isOnMenuButton(const engine::Vec2& worldPoint) const
{
    return menuButton_ && menuButton_->getBoundingBox().containsPoint(worldPoint - getPosition());
}

bool HudLayer::onTouchBegin(engine::Touch* touch)
{
    if (!menuButton_ || !menuButton_->isVisible() || !isOnMenuButton(touch->getLocation())) return false;
    menuPressed_ = true;
    AudioManager::getInstance()->playSound(kButtonSound);
    return true;
}

void HudLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void HudLayer::onTouchEnd(engine::Touch* touch)
{
    const bool pressed = menuPressed_;
    menuPressed_ = false;
    if (pressed && isOnMenuButton(touch->getLocation())) onMenu();
}

void HudLayer::onMenu() { engine::NotificationCenter::getInstance()->postNotification("SHOW_OPTION"); }
