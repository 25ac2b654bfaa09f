// A scene covers the design space.
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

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
    setContentSize(Stage::getInstance()->getWinSize());
    return true;
}

} // namespace engine
