// The head-up display. Everything is sized from the visible width: the badge and buttons from a
// button size B, the level-menu button from 0.15 W; the blind is the HUD's inner disc blown up
// to three screen heights around the top-left corner, more where the frame is wider than the game.
#include "screens/HudLayer.h"

#include "app/AudioManager.h"
#include "app/DailyRecords.h"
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
#include "ui/FrameCover.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBlindZ = 100;
constexpr int kBadgeZ = 20;
constexpr int kButtonZ = 10;

constexpr float kBlindCloseSeconds = 0.3f;
// The disc's diameter over the distance to the frame's far corner, at the least: a portrait
// screen's three heights leave a little more than this to spare.
constexpr float kBlindSpare = 1.2f;
constexpr float kBlindClosedSeconds = 0.3f;
constexpr float kBlindOpenDelaySeconds = 0.2f;
constexpr float kBlindOpenSeconds = 0.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kBarStepSeconds = 0.05f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kDropSeconds = 0.3f;
constexpr float kDropEaseRate = 3.0f;
} // namespace

// Where a button stands: in the level's row right of the badge, at the row's end (the larger
// menu button), or in the top-right corner on the map.
enum class HudButtonPlace { Row, RowEnd, Corner };

struct HudLayer::ButtonEntry {
    HudButtonType type;
    HudButtonPlace place;
    void (HudLayer::*action)();
    // The key that presses it as a tap would (it never repeats while held); KEY_NONE: none.
    engine::KeyCode key = engine::KeyCode::KEY_NONE;
};

// One entry a button. A row button takes its share of the row, a key and an action of its own.
std::span<const HudLayer::ButtonEntry> HudLayer::getButtonTable()
{
    using K = engine::KeyCode;
    static const ButtonEntry kSpecs[] = {
        {HudButtonType::Restart, HudButtonPlace::Row, &HudLayer::onRestart, K::KEY_R},
        {HudButtonType::Hint, HudButtonPlace::Row, &HudLayer::onHint, K::KEY_H},
        {HudButtonType::Help, HudButtonPlace::Row, &HudLayer::onHelp, K::KEY_F1},
        {HudButtonType::Menu, HudButtonPlace::RowEnd, &HudLayer::onMenu},
        {HudButtonType::LevelMenu, HudButtonPlace::Corner, &HudLayer::onMenu},
    };
    return kSpecs;
}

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

BlindType HudLayer::getBlindType() const
{
    return blindType_;
}
void HudLayer::setBlindType(BlindType blindType)
{
    blindType_ = blindType;
}

const char* HudLayer::getProcessEventName(BlindType blindType)
{
    switch (blindType) {
    case BlindType::ToBoard:
        return events::kShowGame;
    case BlindType::ToResult:
        return events::kProcessClear;
    case BlindType::ToNextLevel:
        return events::kProcessNextLevel;
    case BlindType::ToRetry:
        return events::kProcessRetry;
    case BlindType::ToMap:
        return events::kProcessExitGame;
    default:
        return nullptr;
    }
}

void HudLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    buttons_.assign(getButtonTable().size(), nullptr);
    onCreateBlinds();
    onCreateHudButtons();
    onCreateLevelMenuButton();
}

// ---- building ----

float HudLayer::getBlindFullScale() const
{
    if (!blind_) return 1;
    float spriteHeight = blind_->getContentSize().height;
    if (spriteHeight <= 0) return 1;
    const float portrait = getContentSize().height / (spriteHeight / 3);
    // A frame wider than the game shows strips beside it: the disc grows until it covers the far
    // corner of the whole frame too, with the same room to spare as on a portrait screen.
    const engine::Rect frame = frame_cover::frameIn(this);
    const engine::Vec2 centre = blind_->getPosition();
    float reach = 0;
    for (const engine::Vec2& corner :
         {frame.origin, engine::Vec2{frame.getMaxX(), frame.getMinY()},
          engine::Vec2{frame.getMinX(), frame.getMaxY()}, engine::Vec2{frame.getMaxX(), frame.getMaxY()}})
        reach = std::max(reach, centre.distance(corner));
    return std::max(portrait, kBlindSpare * 2 * reach / spriteHeight);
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
    // It closes over the strips beside a wide screen's game as well.
    blind->setFillsFrame(true);
    addChild(blind, kBlindZ);
}

HudButtonNode* HudLayer::addButton(HudButtonType buttonType, const engine::Size& size,
                                   const engine::Vec2& position)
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

    // The small buttons and the menu button share the width right of the badge evenly.
    const float s = 0.5f * b;
    const float right = levelBadge_ ? levelBadge_->getBoundingBox().getMaxX() : badgeAt.x + 0.5f * b;
    const auto table = getButtonTable();
    const float slots =
        static_cast<float>(1 + std::count_if(table.begin(), table.end(), [](const ButtonEntry& entry) {
                               return entry.place == HudButtonPlace::Row;
                           }));
    const float gap = (w - right - slots * s) / slots;
    const float menuSide = 0.6f * b;
    const float menuX = w - menuSide / 2 - 0.1f * b;
    float x = right + gap + s / 2;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].place == HudButtonPlace::Row) {
            buttons_[i] = addButton(table[i].type, {s, s}, {x, badgeAt.y});
            x += gap + s;
        } else if (table[i].place == HudButtonPlace::RowEnd) {
            buttons_[i] = addButton(table[i].type, {menuSide, menuSide}, {menuX, badgeAt.y});
        }
    }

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
    const auto table = getButtonTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].place == HudButtonPlace::Corner)
            buttons_[i] =
                addButton(table[i].type, {side, side}, {size.width - 0.6f * side, size.height - 0.6f * side});
}

std::vector<HudButtonNode*> HudLayer::getRowButtons() const
{
    std::vector<HudButtonNode*> row;
    HudButtonNode* end = nullptr;
    const auto table = getButtonTable();
    for (size_t i = 0; i < table.size() && i < buttons_.size(); ++i) {
        if (table[i].place == HudButtonPlace::Row) row.push_back(buttons_[i]);
        if (table[i].place == HudButtonPlace::RowEnd) end = buttons_[i];
    }
    row.push_back(end);
    return row;
}

// ---- the blind ----

void HudLayer::onShowBlind(BlindType blindType)
{
    // One screen change at a time: a second request would post a second process event.
    if (!blind_ || isBlindRunning()) return;
    setBlindType(blindType);
    blind_->setScale(0);
    blind_->setVisible(true);
    blind_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kBlindCloseSeconds, getBlindFullScale()),
                                  engine::CallFunc::create([this] { onShowBlindDone(); })}));
    AudioManager::getInstance()->playSound(SoundId::Blind);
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
    case BlindType::ToBoard:
    case BlindType::ToNextLevel:
    case BlindType::ToRetry:
        onShowHudScore();
        // Without an object: the main scene opens a page only on the levels that bring a new rule.
        engine::NotificationCenter::getInstance()->postNotification(events::kShowHelp);
        break;
    case BlindType::ToMap:
        onShowLevelMenuButton();
        break;
    default:
        break; // the result screen shows no HUD
    }
    if (blind_) blind_->setVisible(false);
    setBlindType(BlindType::None);
}

// ---- the level's HUD ----

void HudLayer::onShowHudScore()
{
    if (!levelBadge_) return;
    levelBadge_->onUpdateScore(
        DailyRecords::getInstance()->getBadgeNumber(GameManager::getInstance()->getSelectLevel()));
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
    const std::vector<HudButtonNode*> row = getRowButtons();
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    for (size_t i = 0; i < row.size(); ++i) {
        // The bar reaches all the way to the last, the menu button.
        steps.push_back(
            engine::ScaleTo::create(kBarStepSeconds, i + 1 < row.size() ? ratioTo(row[i]) : 1.0f));
        steps.push_back(pop(row[i]));
    }
    connectorBar_->runAction(engine::Sequence::create(steps));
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
    for (HudButtonNode* button : getRowButtons())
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
    HudButtonNode* levelMenu = getLevelMenuButton();
    if (!levelMenu) return;
    const float h = levelMenu->getContentSize().height;
    const float top = getContentSize().height;
    const engine::Vec2 target(levelMenu->getPositionX(), top - 0.5f * h - 0.1f * h);
    levelMenu->setPositionY(top + 0.5f * h);
    levelMenu->setVisible(true);
    levelMenu->runAction(
        engine::EaseOut::create(engine::MoveTo::create(kDropSeconds, target), kDropEaseRate));
}

void HudLayer::onHideLevelMenuButton()
{
    HudButtonNode* levelMenu = getLevelMenuButton();
    if (!levelMenu) return;
    levelMenu->stopAllActions(); // its drop would bring it back in sight
    const float h = levelMenu->getContentSize().height;
    levelMenu->setPositionY(getContentSize().height + h / 2);
    levelMenu->setVisible(false);
}

// ---- touches ----

HudButtonNode* HudLayer::getButton(HudButtonType type) const
{
    const auto table = getButtonTable();
    for (size_t i = 0; i < table.size() && i < buttons_.size(); ++i)
        if (table[i].type == type) return buttons_[i];
    return nullptr;
}

HudButtonNode* HudLayer::getButtonForKey(engine::KeyCode code) const
{
    if (code == engine::KeyCode::KEY_NONE) return nullptr;
    for (const ButtonEntry& entry : getButtonTable())
        if (entry.key == code) return getButton(entry.type);
    return nullptr;
}

bool HudLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 point = touch->getLocation() - getPosition();
    for (const ButtonEntry& entry : getButtonTable()) {
        HudButtonNode* button = getButton(entry.type);
        if (!button || !button->isVisible() || !button->getBoundingBox().containsPoint(point)) continue;
        touchedButton_ = entry.type;
        button->select();
        return true;
    }
    return false;
}

void HudLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void HudLayer::onTouchEnd(engine::Touch* touch)
{
    for (HudButtonNode* button : buttons_)
        if (button) button->unselect();
    const engine::Vec2 point = touch->getLocation() - getPosition();
    const HudButtonType type = std::exchange(touchedButton_, HudButtonType::None);
    HudButtonNode* button = getButton(type);
    // Visibility is not asked again: a press that began on a shown button counts where it ends.
    if (!button || !button->getBoundingBox().containsPoint(point)) return;
    for (const ButtonEntry& entry : getButtonTable()) {
        if (entry.type != type) continue;
        (this->*entry.action)(); // may remove this layer
        return;
    }
}

void HudLayer::onTouchCancel()
{
    for (HudButtonNode* button : buttons_)
        if (button) button->unselect();
    touchedButton_ = HudButtonType::None;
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
