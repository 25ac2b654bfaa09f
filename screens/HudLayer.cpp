// The head-up display. Everything is sized from the visible width: the badge and buttons from a
// button size B, the level-menu button from 0.15 W; the blind is the HUD's inner disc blown up
// to three screen heights around the top-left corner.
#include "screens/HudLayer.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

namespace {

constexpr int kBlindZ = 100;
constexpr int kBadgeZ = 20;
constexpr int kButtonZ = 10;

constexpr float kBlindCloseSeconds = 0.3f;
constexpr float kBlindClosedSeconds = 0.3f;
constexpr float kBlindOpenDelaySeconds = 0.2f;
constexpr float kBlindOpenSeconds = 0.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kBarStepSeconds = 0.05f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kDropSeconds = 0.3f;
constexpr float kDropEaseRate = 3.0f;

constexpr int kBlindSound = 3;

// Touched-button codes.
constexpr int kRestart = 1;
constexpr int kHint = 2;
constexpr int kHelp = 3;
constexpr int kMenu = 4;
constexpr int kLevelMenu = 5;
} // namespace

engine::RefPtr<HudLayer> HudLayer::create()
{
    auto layer = engine::makeRef<HudLayer>();
    return layer->init() ? layer : nullptr;
}

bool HudLayer::init()
{
    return BaseLayer::init();
}

void HudLayer::onShowDone()
{
    BaseLayer::onShowDone();
    onShowLevelMenuButton();
}

void HudLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

int HudLayer::getBlindType() const
{
    return blindType_;
}
void HudLayer::setBlindType(int blindType)
{
    blindType_ = blindType;
}

const char* HudLayer::getProcessEventName(int blindType)
{
    switch (blindType) {
    case 1:
        return events::kShowGame;
    case 2:
        return events::kProcessClear;
    case 3:
        return events::kProcessNextLevel;
    case 4:
        return events::kProcessRetry;
    case 5:
        return events::kProcessExitGame;
    default:
        return nullptr;
    }
}

void HudLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    onCreateBlinds();
    onCreateHudButtons();
    onCreateLevelMenuButton();
}

// ---- building ----

float HudLayer::getBlindFullScale() const
{
    if (!blind_) return 1;
    float spriteHeight = blind_->getContentSize().height;
    return spriteHeight > 0 ? getContentSize().height / (spriteHeight / 3) : 1;
}

void HudLayer::onCreateBlinds()
{
    auto blind = engine::Sprite::createWithSpriteFrameName("button_hud_inner.png");
    if (!blind) return;
    blind_ = blind.get();
    const engine::Size& size = getContentSize();
    // The disc's centre sits in the top-left corner; three screen heights across, it covers the
    // screen on anything not much wider than it is tall.
    blind->setAnchorPoint({0.5f, 0.5f});
    blind->setScale(getBlindFullScale());
    blind->setPosition(0, size.height);
    blind->setColor(palette::kDark);
    blind->setVisible(false);
    addChild(blind, kBlindZ);
}

HudButtonNode* HudLayer::addButton(int buttonType, const engine::Size& size, const engine::Vec2& position)
{
    auto button = HudButtonNode::create();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize(size);
    button->setPosition(position);
    button->onInitialize(buttonType);
    button->setVisible(false);
    addChild(button, kButtonZ);
    return button.get();
}

void HudLayer::onCreateHudButtons()
{
    const engine::Size& size = getContentSize();
    const float w = size.width, h = size.height;
    // Wider screens get smaller buttons; exactly 2:3 keeps the large ones.
    const float b = GameManager::getInstance()->getAspectRatio() < 1.5f ? 0.2f * w : 0.25f * w;

    const engine::Vec2 badgeAt(0.6f * b, h - 0.6f * b);
    if (auto badge = HudScoreNode::create()) {
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setContentSize({b, b});
        badge->setPosition(badgeAt);
        badge->onInitialize(0);
        badge->setVisible(false);
        addChild(badge, kBadgeZ);
        levelBadge_ = badge.get();
    }

    // The three small buttons and the menu button share the width right of the badge evenly.
    const float s = 0.5f * b;
    const float right = levelBadge_ ? levelBadge_->getBoundingBox().getMaxX() : badgeAt.x + 0.5f * b;
    const float gap = (w - right - 4 * s) / 4;
    const float restartX = right + gap + s / 2;
    const float hintX = restartX + gap + s;
    const float helpX = hintX + gap + s;
    restartButton_ = addButton(1, {s, s}, {restartX, badgeAt.y});
    hintButton_ = addButton(2, {s, s}, {hintX, badgeAt.y});
    helpButton_ = addButton(3, {s, s}, {helpX, badgeAt.y});
    const float menuSide = 0.6f * b;
    const float menuX = w - menuSide / 2 - 0.1f * b;
    menuButton_ = addButton(4, {menuSide, menuSide}, {menuX, badgeAt.y});

    // The bar runs from the badge's centre to the menu button's along their centre line; it
    // scales about the middle of its left edge, so a smaller scale shortens it towards the badge.
    const float barHeight = 0.1f * b;
    if (auto bar =
            engine::LayerColor::create(engine::Color4B(palette::kDark, 255), menuX - badgeAt.x, barHeight)) {
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(badgeAt.x, badgeAt.y - barHeight / 2);
        bar->setVisible(false);
        addChild(bar);
        connectorBar_ = bar.get();
    }
}

void HudLayer::onCreateLevelMenuButton()
{
    const engine::Size& size = getContentSize();
    const float side = 0.15f * size.width;
    levelMenuButton_ = addButton(5, {side, side}, {size.width - 0.6f * side, size.height - 0.6f * side});
}

// ---- the blind ----

void HudLayer::onShowBlind(int blindType)
{
    // One screen change at a time: a second request would post a second process event.
    if (!blind_ || getBlindType() != 0) return;
    setBlindType(blindType);
    blind_->setScale(0);
    blind_->setVisible(true);
    blind_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kBlindCloseSeconds, getBlindFullScale()),
                                  engine::CallFunc::create([this] { onShowBlindDone(); })}));
    AudioManager::getInstance()->playSound(kBlindSound);
}

void HudLayer::onShowBlindDone()
{
    onHideHudButtons();
    onHideLevelMenuButton();
    // The main scene swaps the screens inside this post, while the blind covers them all.
    engine::RefPtr<HudLayer> keep(this);
    if (const char* event = getProcessEventName(getBlindType()))
        engine::NotificationCenter::getInstance()->postNotification(event);
    scheduleOnce([this](float dt) { onHideBlind(dt); }, kBlindClosedSeconds, "hud_hide_blind");
}

void HudLayer::onHideBlind(float /*dt*/)
{
    if (!blind_) return;
    blind_->runAction(engine::Sequence::create({engine::DelayTime::create(kBlindOpenDelaySeconds),
                                                engine::ScaleTo::create(kBlindOpenSeconds, 0),
                                                engine::CallFunc::create([this] { onHideBlindDone(); })}));
}

void HudLayer::onHideBlindDone()
{
    switch (getBlindType()) {
    case 1:
    case 3:
    case 4:
        onShowHudScore();
        // Without an object: the main scene opens a page only on the levels that bring a new rule.
        engine::NotificationCenter::getInstance()->postNotification(events::kShowHelp);
        break;
    case 5:
        onShowLevelMenuButton();
        break;
    default:
        break; // the result screen shows no HUD
    }
    if (blind_) blind_->setVisible(false);
    setBlindType(0);
}

// ---- the level's HUD ----

void HudLayer::onShowHudScore()
{
    if (!levelBadge_) return;
    levelBadge_->onUpdateScore(GameManager::getInstance()->getSelectLevel());
    levelBadge_->setScale(0.5f);
    levelBadge_->setVisible(true);
    levelBadge_->runAction(
        engine::Sequence::create({engine::EaseSineOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)),
                                  engine::CallFunc::create([this] { onShowHudScoreDone(); })}));
}

void HudLayer::onShowHudScoreDone()
{
    if (!connectorBar_) return;
    connectorBar_->setScale(0);
    connectorBar_->setVisible(true);
    // The bar's tip reaches each button's centre just as the button pops up.
    const float width = connectorBar_->getContentSize().width;
    const float startX = levelBadge_ ? levelBadge_->getPositionX() : connectorBar_->getPositionX();
    float reached = 0;
    auto ratioTo = [&](HudButtonNode* button) {
        if (button && width > 0) reached = (button->getPositionX() - startX) / width;
        return reached;
    };
    auto pop = [this](HudButtonNode* button) {
        return engine::CallFunc::create([this, button] { onShowHudButton(button); });
    };
    connectorBar_->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kBarStepSeconds, ratioTo(restartButton_)),
        pop(restartButton_),
        engine::ScaleTo::create(kBarStepSeconds, ratioTo(hintButton_)),
        pop(hintButton_),
        engine::ScaleTo::create(kBarStepSeconds, ratioTo(helpButton_)),
        pop(helpButton_),
        engine::ScaleTo::create(kBarStepSeconds, 1.0f),
        pop(menuButton_),
    }));
}

void HudLayer::onShowHudButton(HudButtonNode* button)
{
    if (!button) return;
    button->setScale(0);
    button->setVisible(true);
    button->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)));
}

void HudLayer::onHideHudButtons()
{
    // A pop-in still under way (the blind may close the moment the badge has popped) would
    // otherwise show the bar and the buttons again, alive, over the screen that comes next.
    if (connectorBar_) {
        connectorBar_->stopAllActions();
        connectorBar_->setVisible(false);
    }
    if (levelBadge_) {
        levelBadge_->stopAllActions();
        levelBadge_->setVisible(false);
    }
    for (HudButtonNode* button : {menuButton_, hintButton_, helpButton_, restartButton_})
        if (button) {
            button->stopAllActions();
            button->setVisible(false);
        }
}

void HudLayer::onUpdateProcess(float percent)
{
    if (levelBadge_) levelBadge_->onUpdateProcess(percent);
}

void HudLayer::onUpdateClearEvent()
{
    if (!levelBadge_) return;
    levelBadge_->stopAllActions();
    levelBadge_->setScale(kPulseScale);
    levelBadge_->runAction(engine::ScaleTo::create(kPulseSeconds, 1.0f));
}

// ---- the level-menu button ----

void HudLayer::onShowLevelMenuButton()
{
    if (!levelMenuButton_) return;
    const float h = levelMenuButton_->getContentSize().height;
    const float top = getContentSize().height;
    const engine::Vec2 target(levelMenuButton_->getPositionX(), top - 0.5f * h - 0.1f * h);
    levelMenuButton_->setPositionY(top + 0.5f * h);
    levelMenuButton_->setVisible(true);
    levelMenuButton_->runAction(
        engine::EaseOut::create(engine::MoveTo::create(kDropSeconds, target), kDropEaseRate));
}

void HudLayer::onHideLevelMenuButton()
{
    if (!levelMenuButton_) return;
    levelMenuButton_->stopAllActions(); // its drop would bring it back in sight
    const float h = levelMenuButton_->getContentSize().height;
    levelMenuButton_->setPositionY(getContentSize().height + h / 2);
    levelMenuButton_->setVisible(false);
}

// ---- touches ----

HudButtonNode* HudLayer::getButton(int code) const
{
    switch (code) {
    case kRestart:
        return restartButton_;
    case kHint:
        return hintButton_;
    case kHelp:
        return helpButton_;
    case kMenu:
        return menuButton_;
    case kLevelMenu:
        return levelMenuButton_;
    default:
        return nullptr;
    }
}

bool HudLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 point = touch->getLocation() - getPosition();
    for (int code : {kMenu, kRestart, kHint, kHelp, kLevelMenu}) {
        HudButtonNode* button = getButton(code);
        if (!button || !button->isVisible() || !button->getBoundingBox().containsPoint(point)) continue;
        touchedButton_ = code;
        button->select();
        return true;
    }
    return false;
}

void HudLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void HudLayer::onTouchEnd(engine::Touch* touch)
{
    for (HudButtonNode* button : {menuButton_, restartButton_, hintButton_, helpButton_, levelMenuButton_})
        if (button) button->unselect();
    const engine::Vec2 point = touch->getLocation() - getPosition();
    const int code = touchedButton_;
    touchedButton_ = 0;
    HudButtonNode* button = getButton(code);
    // Visibility is not asked again: a press that began on a shown button counts where it ends.
    if (!button || !button->getBoundingBox().containsPoint(point)) return;
    switch (code) {
    case kRestart:
        onRestart();
        break;
    case kHint:
        onHint();
        break;
    case kHelp:
        onHelp();
        break;
    case kMenu:
    case kLevelMenu:
        onMenu();
        break;
    default:
        break;
    }
}

void HudLayer::onTouchCancel()
{
    for (HudButtonNode* button : {menuButton_, restartButton_, hintButton_, helpButton_, levelMenuButton_})
        if (button) button->unselect();
    touchedButton_ = 0;
}

void HudLayer::onRestart()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kResetGame);
}
void HudLayer::onHint()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kShowHint);
}

void HudLayer::onHelp()
{
    // "1": asked for by the player, so the page of the level's family shows even on a level
    // that brings no new rule.
    auto fromButton = engine::String::create("1");
    engine::NotificationCenter::getInstance()->postNotification(events::kShowHelp, fromButton);
}

void HudLayer::onMenu()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kShowOption);
}
