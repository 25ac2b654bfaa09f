// Showing as a step of a sequence.
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Show> Show::create()
{
    return makeRef<Show>();
}

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

} // namespace engine
