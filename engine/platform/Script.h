// A play script for --script: its lines checked and kept as commands, which a ScriptCursor turns
// into frames and input as the run reaches them, so a long drag costs no memory in advance.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/EventDispatcher.h"

#include <string>
#include <vector>

namespace engine {

// One happening on the run's timeline, as the frame loop acts on it.
struct ScriptStep {
    enum class Kind {
        Frames,     // advance `frames` frames
        Down,       // touch down at `point`
        Move,       // touch moves to `point`
        Up,         // touch up at `point`
        KeyBack,    // the back key, pressed and released
        Key,        // the key `key`, pressed and released
        Wheel,      // the mouse wheel turned by `steps` (positive: away from the user)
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
    int steps = 0; // a wheel's steps
    int line = 0;  // the script line it came from
};

// One script line as checked: a step as it is, or a tap or a drag that expands into several.
struct ScriptCommand {
    enum class Kind { Step, Tap, Drag };
    Kind kind = Kind::Step;
    ScriptStep::Kind step = ScriptStep::Kind::Frames;
    int line = 0;
    long long frames = 0; // a wait's frames; a drag's frames of moves
    Vec2 point;
    KeyCode key = KeyCode::KEY_NONE;
    int steps = 0;    // a wheel's steps
    size_t index = 0; // a shot's file in files(), a drag's polyline in drags()
};

// A drag's polyline, and the frame at which each of its corners is reached (the first point at
// frame 0, the last at the drag's last frame).
struct ScriptDrag {
    std::vector<Vec2> points;
    std::vector<long long> cornerFrames;
};

class Script {
  public:
    // A drag's default duration.
    static constexpr float kDefaultDragSeconds = 0.3f;
    // Coordinates beyond this many design units from the origin are surely typos.
    static constexpr double kMaxCoordinate = 1e6;
    // Longer waits and drags are surely typos, and would only keep a headless run busy for hours.
    static constexpr double kMaxSeconds = 100000.0;
    // A wheel event of more steps than this is surely a typo; a real wheel reports a few at once.
    static constexpr int kMaxWheelSteps = 100;

    // Reads the whole script at `fps` frames per second. On a malformed line it returns false
    // with `error` = "script:LINE: what is wrong: the line". A leading byte-order mark is skipped.
    bool parse(const std::string& text, int fps, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::vector<ScriptDrag>& drags() const { return drags_; }
    const std::vector<std::string>& files() const { return files_; }

  private:
    bool parseLine(const std::vector<std::string>& words, int line, int fps, std::string& what);
    bool parseWait(const std::vector<std::string>& words, int line, int fps, std::string& what);
    bool parseTouch(const std::vector<std::string>& words, int line, std::string& what);
    bool parseDrag(const std::vector<std::string>& words, int line, int fps, std::string& what);
    bool parseShot(const std::vector<std::string>& words, int line, std::string& what);
    bool parseWheel(const std::vector<std::string>& words, int line, std::string& what);
    void add(ScriptStep::Kind step, int line);

    std::vector<ScriptCommand> commands_;
    std::vector<ScriptDrag> drags_;
    std::vector<std::string> files_;
};

} // namespace engine
