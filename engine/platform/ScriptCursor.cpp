// Expanding a script's taps and drags one step at a time, so that memory does not grow with a
// drag's length or duration.
#include "engine/platform/ScriptCursor.h"

namespace engine {

// Turns the checked commands into single steps, one per call, and returns false once they run out.
// The place reached is kept in command_ and part_, so each call resumes where the last one
// stopped. A plain step takes one call, a tap three and a drag 2 * frames + 2, with dragPoint
// placing each move on the polyline. The script is held by reference, so it must outlive the
// cursor.
bool ScriptCursor::next(ScriptStep& out)
{
    using K = ScriptStep::Kind;
    const auto& commands = script_.commands();
    while (command_ < commands.size()) {
        const ScriptCommand& c = commands[command_];
        out = ScriptStep();
        out.line = c.line;
        switch (c.kind) {
        case ScriptCommand::Kind::Step:
            out.kind = c.step;
            out.frames = c.frames;
            out.point = c.point;
            out.key = c.key;
            out.steps = c.steps;
            if (c.step == K::Shot) out.file = script_.files()[c.index];
            ++command_;
            return true;
        case ScriptCommand::Kind::Tap: {
            static constexpr K kTap[] = {K::Down, K::Frames, K::Up};
            out.kind = kTap[part_];
            out.frames = 1;
            out.point = c.point;
            if (++part_ == 3) {
                part_ = 0;
                ++command_;
            }
            return true;
        }
        case ScriptCommand::Kind::Drag: {
            // Parts: 0 down; then a frame and a move for each of the drag's frames; then up.
            const ScriptDrag& drag = script_.drags()[c.index];
            // With 3 frames last is 7: down is part 0, frames are 1, 3 and 5, moves 2, 4 and 6, up
            // 7. As last is odd too, it must be tested before the odd parts.
            const long long last = 2 * c.frames + 1;
            if (part_ == 0) {
                // dragPoint only moves leg_ forward, so each drag has to start again from its
                // first leg.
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
            if (part_++ == last) {
                part_ = 0;
                ++command_;
            }
            return true;
        }
        }
    }
    return false;
}

Vec2 ScriptCursor::dragPoint(const ScriptDrag& drag, long long frame)
{
    const auto& at = drag.cornerFrames;
    // Corners sharing a frame are stepped over: with corners at 0, 4, 4, 10, frame 5 lands on the
    // leg from 4 to 10.
    while (leg_ + 1 < at.size() && frame > at[leg_])
        ++leg_;
    const Vec2 a = drag.points[leg_ - 1], b = drag.points[leg_];
    // Returning here also keeps the division below from a leg of zero frames.
    if (frame >= at[leg_]) return b;
    double f = static_cast<double>(frame - at[leg_ - 1]) / static_cast<double>(at[leg_] - at[leg_ - 1]);
    return a + (b - a) * static_cast<float>(f);
}

} // namespace engine
