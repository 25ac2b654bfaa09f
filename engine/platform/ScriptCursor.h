// Walks a checked script step by step as the run reaches it: a tap becomes down, one frame and
// up; a drag becomes down, then one frame and one move at a time, then up.
#pragma once

#include "engine/platform/Script.h"

namespace engine {

class ScriptCursor {
  public:
    explicit ScriptCursor(const Script& script) : script_(script) {}

    // The next step into `out`; false at the script's end.
    bool next(ScriptStep& out);

  private:
    // A drag's position after `frame` of its frames (0: its first point).
    Vec2 dragPoint(const ScriptDrag& drag, long long frame);

    const Script& script_;
    size_t command_ = 0;
    long long part_ = 0; // the step within a tap or a drag
    size_t leg_ = 1;     // the drag's current leg, which only moves forward
};

} // namespace engine
