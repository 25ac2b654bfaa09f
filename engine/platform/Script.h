// A play script for --script: its lines checked and turned into a timeline of frames and input,
// so the frame loop only has to walk it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/EventDispatcher.h"

#include <string>
#include <vector>

namespace engine {

struct ScriptStep {
    enum class Kind {
        Frames,     // advance `frames` frames
        Down,       // touch down at `point`
        Move,       // touch moves to `point`
        Up,         // touch up at `point`
        KeyBack,    // the back key, pressed and released
        Key,        // the key `key`, pressed and released
        Background, // the application goes to the background
        Foreground, // and comes back
        Shot,       // a screenshot into `file`
        Quit,       // the run ends here
    };
    Kind kind = Kind::Frames;
    long long frames = 0;
    Vec2 point; // design units from the visible area's lower-left corner, y up
    std::string file;
    KeyCode key = KeyCode::KEY_NONE;
    int line = 0; // the script line it came from
};

class Script {
  public:
    // A drag's default duration, and the longest step between two of its moves (design units).
    static constexpr float kDefaultDragSeconds = 0.3f;
    static constexpr float kMaxMoveStep = 5.0f;

    // Reads the whole script at `fps` frames per second. On a malformed line it returns false
    // with `error` = "script:LINE: what is wrong: the line".
    bool parse(const std::string& text, int fps, std::string& error);
    const std::vector<ScriptStep>& steps() const { return steps_; }

  private:
    bool parseLine(const std::vector<std::string>& words, int line, int fps, std::string& what);

    std::vector<ScriptStep> steps_;
};

} // namespace engine
