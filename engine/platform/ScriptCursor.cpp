// Expanding a script's taps and drags one step at a time, so that memory does not grow with a
// drag's length or duration, nor with the script's.
#include "engine/platform/ScriptCursor.h"

namespace engine {

// Walks a script's commands and hands out one step per call of next, holding just the command
// being walked and a position within it. The source is asked for another command when the last
// step of the current one has been given, so a tap or drag is worked out on demand. This
// constructor makes a source that copies commands out of the script by index; it holds a
// reference, so the script must outlive the cursor.
ScriptCursor::ScriptCursor(const Script& script)
    : source_([&script, next = size_t{0}](ScriptCommand& out) mutable {
          if (next == script.commands().size()) return false;
          out = script.commands()[next++];
          return true;
      })
{
}

bool ScriptCursor::next(ScriptStep& out)
{
    using K = ScriptStep::Kind;
    if (!walking_) {
        if (!source_ || !source_(command_)) return false;
        walking_ = true;
        part_ = 0;
    }
    const ScriptCommand& c = command_;
    out = ScriptStep();
    out.line = c.line;
    out.finger = c.finger;
    switch (c.kind) {
    case ScriptCommand::Kind::Step:
        out.kind = c.step;
        out.frames = c.frames;
        out.point = c.point;
        out.key = c.key;
        out.steps = c.steps;
        out.file = c.file;
        out.text = c.text;
        walking_ = false;
        return true;
    case ScriptCommand::Kind::Tap: {
        static constexpr K kTap[] = {K::Down, K::Frames, K::Up};
        out.kind = kTap[part_];
        out.frames = 1;
        out.point = c.point;
        if (++part_ == 3) walking_ = false;
        return true;
    }
    case ScriptCommand::Kind::Drag: {
        // Parts: 0 down; then a frame and a move for each of the drag's frames; then up.
        const ScriptDrag& drag = c.drag;
        // The last part's number: a drag of 2 frames gives 5, that is down (0), frame (1), move
        // (2), frame (3), move (4), up (5). It is odd, so the up must be tested before the odd
        // parts that are frames.
        const long long last = 2 * c.frames + 1;
        if (part_ == 0) {
            leg_ = 1;
            out.kind = K::Down;
            out.point = drag.points.front();
        } else if (part_ == last) {
            out.kind = K::Up;
            out.point = drag.points.back();
        } else if (part_ % 2 == 1) {
            out.kind = K::Frames;
            out.frames = 1;
        } else {
            out.kind = K::Move;
            out.point = dragPoint(drag, part_ / 2);
        }
        if (part_++ == last) walking_ = false;
        return true;
    }
    }
    return false;
}

Vec2 ScriptCursor::dragPoint(const ScriptDrag& drag, long long frame)
{
    const auto& at = drag.cornerFrames;
    // The leg is kept between calls, so frames must come in rising order within a drag, and the
    // down part sets it back to 1. The drag needs at least two points.
    while (leg_ + 1 < at.size() && frame > at[leg_])
        ++leg_;
    const Vec2 a = drag.points[leg_ - 1], b = drag.points[leg_];
    // Returning the corner here also keeps the division below from a zero length when two corners
    // share a frame. With corners at frames 0, 4 and 10, frame 7 is on the second leg at (7 - 4) /
    // (10 - 4) = 0.5.
    if (frame >= at[leg_]) return b;
    double f = static_cast<double>(frame - at[leg_ - 1]) / static_cast<double>(at[leg_] - at[leg_ - 1]);
    return a + (b - a) * static_cast<float>(f);
}

} // namespace engine
