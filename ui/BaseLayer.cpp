// Screen slides: an eased move between the visible origin and a point one visible width or height
// away, then the done call-back through the virtual call so the screen's own step runs.
#include "ui/BaseLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "ui/GameEvents.h"

namespace {
// Starts fast and settles softly.
constexpr float kSlideEaseRate = 3.0f;
} // namespace

engine::RefPtr<BaseLayer> BaseLayer::create()
{
    auto layer = engine::makeRef<BaseLayer>();
    return layer->init() ? layer : nullptr;
}

bool BaseLayer::init()
{
    if (!engine::Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleOrigin_ = director->getVisibleOrigin();
    visibleSize_ = director->getVisibleSize();
    return true;
}

void BaseLayer::onShowDone() {}

// A screen answers no input unless it says otherwise.
bool BaseLayer::onTouchBegin(engine::Touch* /*touch*/)
{
    return false;
}
void BaseLayer::onTouchDrag(engine::Touch* /*touch*/) {}
void BaseLayer::onTouchEnd(engine::Touch* /*touch*/) {}
void BaseLayer::onTouchCancel() {}
bool BaseLayer::onKey(engine::KeyCode /*code*/)
{
    return false;
}
bool BaseLayer::onScroll(float /*steps*/)
{
    return false;
}

void BaseLayer::onHideDone()
{
    setDisplay(false);
    // Last step: the main scene removes and releases this layer while the post runs.
    if (const char* event = getRemoveEventName(getLayerType()))
        engine::NotificationCenter::getInstance()->postNotification(event);
}

LayerType BaseLayer::getLayerType() const
{
    return layerType_;
}
void BaseLayer::setLayerType(LayerType layerType)
{
    layerType_ = layerType;
}
bool BaseLayer::getDisplay() const
{
    return display_;
}
void BaseLayer::setDisplay(bool display)
{
    display_ = display;
}

const char* BaseLayer::getRemoveEventName(LayerType layerType)
{
    switch (layerType) {
    case LayerType::LevelSelect:
        return events::kRemoveLevelSelect;
    case LayerType::Play:
        return events::kRemovePlay;
    case LayerType::Clear:
        return events::kRemoveClear;
    case LayerType::Hud:
        return events::kRemoveHud;
    case LayerType::Option:
        return events::kRemoveOption;
    case LayerType::Help:
        return events::kRemoveHelp;
    case LayerType::MessageBox:
        return events::kRemoveMessageBox;
    case LayerType::Records:
        return events::kRemoveRecords;
    case LayerType::Puzzle:
        return events::kRemovePuzzle;
    case LayerType::Calendar:
        return events::kRemoveCalendar;
    default:
        return nullptr; // the background never leaves, and an unset type has nothing to report
    }
}

// The off-screen coordinates are a whole width or height from zero, not from the origin.
void BaseLayer::showLayerFromLeft(float duration)
{
    slide({-visibleSize_.width, visibleOrigin_.y}, visibleOrigin_, duration, true);
}

void BaseLayer::showLayerFromRight(float duration)
{
    slide({visibleSize_.width, visibleOrigin_.y}, visibleOrigin_, duration, true);
}

void BaseLayer::showLayerFromUp(float duration)
{
    slide({visibleOrigin_.x, visibleSize_.height}, visibleOrigin_, duration, true);
}

void BaseLayer::showLayerFromDown(float duration)
{
    slide({visibleOrigin_.x, -visibleSize_.height}, visibleOrigin_, duration, true);
}

void BaseLayer::hideLayerToLeft(float duration)
{
    slide(visibleOrigin_, {-visibleSize_.width, visibleOrigin_.y}, duration, false);
}

void BaseLayer::hideLayerToRight(float duration)
{
    slide(visibleOrigin_, {visibleSize_.width, visibleOrigin_.y}, duration, false);
}

void BaseLayer::hideLayerToUp(float duration)
{
    slide(visibleOrigin_, {visibleOrigin_.x, visibleSize_.height}, duration, false);
}

void BaseLayer::hideLayerToDown(float duration)
{
    slide(visibleOrigin_, {visibleOrigin_.x, -visibleSize_.height}, duration, false);
}

void BaseLayer::slide(const engine::Vec2& from, const engine::Vec2& to, float duration, bool showing)
{
    setPosition(from);
    leaving_ = !showing;
    auto move = engine::EaseOut::create(engine::MoveTo::create(duration, to), kSlideEaseRate);
    // The action manager holds this layer while the call-back runs, so a removal inside it is safe.
    auto done = engine::CallFunc::create([this, showing] {
        if (showing)
            onShowDone();
        else
            onHideDone();
    });
    runAction(engine::Sequence::create({move, done}));
    // A slide-in counts as on the display before it has moved; a slide-out still does until its end.
    if (showing) setDisplay(true);
}
