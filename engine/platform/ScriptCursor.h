// Walks a script's commands step by step as the run reaches them: a tap becomes down, one frame
// and up; a drag becomes down, then one frame and one move at a time, then up. The commands come
// from a checked script kept whole, or one at a time from a reader as the run asks for them.
#pragma once

#include "engine/platform/Script.h"

#include <functional>

namespace engine {

class ScriptCursor {
  public:
    // The next command into its argument; false at the end (or when the source failed).
    using Source = std::function<bool(ScriptCommand&)>;

    explicit ScriptCursor(const Script& script);
    explicit ScriptCursor(Source source) : source_(std::move(source)) {}

    // The next step into `out`; false at the script's end.
    bool next(ScriptStep& out);

  private:
    // A drag's position after `frame` of its frames (0: its first point).
    Vec2 dragPoint(const ScriptDrag& drag, long long frame);

    Source source_;
    ScriptCommand command_; // the command being walked
    bool walking_ = false;  // command_ holds one whose steps are not all given yet
    long long part_ = 0;    // the step within a tap or a drag
    size_t leg_ = 1;        // the drag's current leg, which only moves forward
};

} // namespace engine
