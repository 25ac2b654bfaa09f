// Key touches: fed to the dispatcher as the platform glue feeds a finger.
#include "ui/KeyTouch.h"

#include "engine/director/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

void KeyTouch::drag(const engine::Vec2& from, const engine::Vec2& to)
{
    auto* director = engine::Director::getInstance();
    // What the touch sets off may change the screens, even the scene's own layer.
    engine::RefPtr<engine::Node> keep(director->getRunningScene());
    auto* input = director->getEventDispatcher();
    input->dispatchTouchBegan(from);
    if (!(from == to)) input->dispatchTouchMoved(to);
    input->dispatchTouchEnded(to);
}

void KeyTouch::tap(const engine::Node* button)
{
    if (!button || !button->getParent()) return;
    const engine::Rect box = button->getBoundingBox();
    const engine::Vec2 centre =
        button->getParent()->convertToWorldSpace({box.getMidX(), box.origin.y + box.size.height * 0.5f});
    drag(centre, centre);
}
