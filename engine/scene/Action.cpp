// Default behaviour of an action: bind on start, unbind on stop.
#include "engine/scene/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
}
void Action::stop()
{
    target_ = nullptr;
}
bool Action::isDone() const
{
    return true;
}
void Action::step(float) {}
void Action::update(float) {}

} // namespace engine
