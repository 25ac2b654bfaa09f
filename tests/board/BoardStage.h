// The board tests' stage: the shared stage with a portrait view, the SD atlas, a settings store of
// its own, silent audio and the trace captured with the game clock, so the tests can read sounds
// and events in the order and at the time they happened.
#pragma once

#include "engine/core/Color.h"
#include "tests/support/Stage.h"

#include <ostream>

namespace engine {
// Colours read as (r, g, b) in failure messages.
inline void PrintTo(const Color3B& c, std::ostream* os)
{
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace engine

namespace boardstage {

using testsupport::TraceLine;

class BoardStage : public testsupport::Stage {
  protected:
    void SetUp() override
    {
        Needs needs;
        needs.view = needs.settings = needs.audio = needs.art = needs.trace = true;
        startStage(needs);
    }
};

} // namespace boardstage
