// Hiding as a step of a sequence.
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Hide> Hide::create()
{
    return makeRef<Hide>();
}

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

} // namespace engine
