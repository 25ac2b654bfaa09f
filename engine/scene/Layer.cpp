// A layer starts as large as the design space.
#include "engine/scene/Layer.h"

#include "engine/scene/Stage.h"

namespace engine {

RefPtr<Layer> Layer::create()
{
    auto layer = makeRef<Layer>();
    return layer->init() ? layer : nullptr;
}

bool Layer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    setContentSize(Stage::getInstance()->getWinSize());
    return true;
}

} // namespace engine
