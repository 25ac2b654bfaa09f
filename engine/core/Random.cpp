// The process-wide random source.
#include "engine/core/Random.h"

namespace engine {

Random& Random::shared()
{
    static Random r(std::random_device{}());
    return r;
}

} // namespace engine
