// A play script for --script: each line checked and turned into a command, which a ScriptCursor
// turns into frames and input as the run reaches it, so a long drag costs no memory in advance.
// A whole text can be kept as commands; a file is read a line at a time (ScriptReader).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/EventDispatcher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One happening on the run's timeline, as the frame loop acts on it.
struct ScriptStep {
    enum class Kind {
        Frames,     // advance `frames` frames
        Down,       // touch `finger` down at `point`
        Move,       // touch `finger` moves to `point`
        Up,         // touch `finger` up at `point`
        KeyBack,    // the back key, pressed and released
        Key,        // the key `key`, pressed and released
        Wheel,      // the mouse wheel turned by `steps` (positive: away from the user)
        Text,       // `text` typed
        Background, // the application goes to the background
        Foreground, // and comes back
        Shot,       // a screenshot into `file`
        Quit,       // the run ends here
    };
    Kind kind = Kind::Frames;
    long long frames = 0;
    Vec2 point;     // design units from the visible area's lower-left corner, y up
    int finger = 0; // the touch id: the script's "finger N" is N - 1, so finger 1 is the mouse's 0
    std::string file;
    std::string text; // what a text step types
    KeyCode key = KeyCode::KEY_NONE;
    int steps = 0; // a wheel's steps
    int line = 0;  // the script line it came from
};

// A drag's polyline, and the frame at which each of its corners is reached (the first point at
// frame 0, the last at the drag's last frame).
struct ScriptDrag {
    std::vector<Vec2> points;
    std::vector<long long> cornerFrames;
};

// One script line as checked: a step as it is, or a tap or a drag that expands into several.
struct ScriptCommand {
    enum class Kind { Step, Tap, Drag };
    Kind kind = Kind::Step;
    ScriptStep::Kind step = ScriptStep::Kind::Frames;
    int line = 0;
    long long frames = 0; // a wait's frames; a drag's frames of moves
    Vec2 point;
    int finger = 0;
    KeyCode key = KeyCode::KEY_NONE;
    int steps = 0;    // a wheel's steps
    std::string file; // a shot's
    std::string text; // a text's
    ScriptDrag drag;  // a drag's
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
    // Fingers of one hand and the other: "finger N" takes N from 1 to this.
    static constexpr int kMaxFingers = 10;
    // A longer line is no script (a binary file, a stream without newlines); memory stays bounded.
    static constexpr size_t kMaxLineBytes = 65536;
    // A message quotes at most this many characters of a line.
    static constexpr size_t kQuoteCharacters = 80;

    // Reads the whole script at `fps` frames per second. On a malformed line it returns false
    // with `error` = "script:LINE: what is wrong: the line". A leading byte-order mark is skipped.
    bool parse(const std::string& text, int fps, std::string& error);

    // One line as written, without its line break: `out` is the command, or empty for a blank or
    // comment line. False, with `error` as parse gives it, for a malformed line.
    static bool parseLine(std::string_view raw, int line, int fps, std::optional<ScriptCommand>& out,
                          std::string& error);

    // The text as a message may quote it: at most `most` characters, each byte that is no
    // printable character (a control byte, broken UTF-8) shown as '?', and "..." where it was cut.
    static std::string quote(std::string_view text, size_t most = kQuoteCharacters);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
};

} // namespace engine
