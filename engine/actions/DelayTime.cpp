// The delay's factory; waiting needs no update of its own.
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration)
{
    return makeRef<DelayTime>(duration);
}

} // namespace engine
