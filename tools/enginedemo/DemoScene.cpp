// The demo scene: its look, and its touch and back-key handling.
#include "tools/enginedemo/DemoScene.h"

#include "engine/core/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Touch.h"

namespace {
const char* const kFont = "res/fonts/AuctionGothic_Bold.ttf";
const char* const kTapSound = "res/sounds/button.wav";
} // namespace

// Allocation and set-up are separate steps: the new scene is handed out only when init() succeeds.
// On failure the caller gets null and the half-built scene is dropped with its RefPtr.
engine::RefPtr<DemoScene> DemoScene::create()
{
    auto scene = engine::makeRef<DemoScene>();
    return scene->init() ? scene : nullptr;
}

bool DemoScene::init()
{
    if (!Scene::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();

    // The dark frame colour of the game, so the demo already sits in its palette.
    addChild(engine::LayerColor::create(engine::Color4B(17, 18, 23, 255)), 0);

    auto title = engine::Label::createWithTTF("Mirrowend", kFont, 32);
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.8f);
    title->setTextColor(engine::Color4B(238, 164, 18, 255));
    addChild(title, 1);

    auto square = engine::LayerColor::create(engine::Color4B(31, 145, 198, 255), kSquareSide, kSquareSide);
    // A raw pointer kept for moveSquareTo(). It must be set before the first call below, because
    // that method does nothing while it is null.
    square_ = square.get();
    addChild(square, 2);
    moveSquareTo(origin + engine::Vec2(visible.width / 2, visible.height / 2));

    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The callbacks capture the scene itself, so they may only run while the scene is alive; the
    // listener is registered against the scene for that reason.
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegin(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchDrag(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnd(t, e); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::KEY_BACK) engine::Director::getInstance()->end();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// With a side of 40, a centre of (100, 100) puts the corner at (80, 80).
void DemoScene::moveSquareTo(const engine::Vec2& centre)
{
    // A coloured layer is placed by its lower-left corner.
    if (square_) square_->setPosition(centre - engine::Vec2(kSquareSide / 2, kSquareSide / 2));
}

// Claims the touch wherever it lands, not just on the square, so a drag may start anywhere and the
// square jumps to the finger on the first move.
bool DemoScene::onTouchBegin(engine::Touch*, engine::Event*)
{
    return true;
}

void DemoScene::onTouchDrag(engine::Touch* touch, engine::Event*)
{
    moveSquareTo(touch->getLocation());
}

void DemoScene::onTouchEnd(engine::Touch* touch, engine::Event*)
{
    // Straight distance between start and end, not the length travelled: a finger that wanders off
    // and returns still counts as a tap, although onTouchDrag() has already moved the square. An
    // offset of (6, 8) gives exactly 10, which is a drag because the comparison is strict.
    float distance = touch->getLocation().distance(touch->getStartLocation());
    auto* centre = engine::NotificationCenter::getInstance();
    if (distance < kTapSlop) {
        ++taps_;
        engine::AudioEngine::getInstance()->playEffect(kTapSound);
        // Carries the running total including this tap, so the first tap posts 1.
        centre->postNotification("DEMO_TAP", engine::Integer::create(taps_));
    } else {
        moveSquareTo(touch->getLocation());
        centre->postNotification("DEMO_DRAG", engine::Float::create(distance));
    }
}
