// A scene covers the design space.
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create()
{
    auto scene = makeRef<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
