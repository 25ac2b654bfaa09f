// Parsing play scripts: one command a line, '#' to the end of a line is a comment.
#include "engine/platform/Script.h"

#include "engine/scene/KeyNames.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// Succeeds only when strtod consumes the whole word, so "12x" fails because `end` stops at the x.
// An empty word is refused first, since `end` would then equal the end of the string and pass as
// 0. Clearing errno matters because strtod sets it on overflow but never resets it, and isfinite
// turns away "inf" and "nan", which strtod accepts. `out` may be overwritten even on failure.
bool toNumber(const std::string& word, double& out)
{
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

// Rounds to the nearest frame, halves away from zero: 0.5 s at 60 fps gives 30, while 0.008 s
// gives 0.48 and so 0. Callers must cope with 0.
long long framesFor(double seconds, int fps)
{
    return std::llround(seconds * fps);
}

std::string secondsRange()
{
    return "from 0 to " + std::to_string(static_cast<long>(Script::kMaxSeconds)) + " s";
}

// Numbers of a line's words, each checked, with what is wrong in `what`.
struct Numbers {
    // Both members are references, so a Numbers must not outlive the words and the message it was
    // built on. Indexes are not checked here: each caller makes sure of the word count first.
    // `what` is written only on failure.
    const std::vector<std::string>& w;
    std::string& what;

    bool number(size_t i, double& out)
    {
        if (toNumber(w[i], out)) return true;
        what = "'" + w[i] + "' is not a number";
        return false;
    }

    // Both ends of the range are allowed. `needs` is the start of the message, which secondsRange
    // completes.
    bool seconds(size_t i, double& out, const std::string& needs)
    {
        if (!number(i, out)) return false;
        if (out >= 0 && out <= Script::kMaxSeconds) return true;
        what = needs + " " + secondsRange();
        return false;
    }

    // Reads the words i and i + 1. The range is checked while the values are still doubles, before
    // they narrow to float, and `p` keeps its old value on failure.
    bool point(size_t i, Vec2& p)
    {
        double x = 0, y = 0;
        if (!number(i, x) || !number(i + 1, y)) return false;
        if (std::fabs(x) > Script::kMaxCoordinate || std::fabs(y) > Script::kMaxCoordinate) {
            what = "X and Y must lie from -" + std::to_string(static_cast<long>(Script::kMaxCoordinate)) +
                   " to " + std::to_string(static_cast<long>(Script::kMaxCoordinate));
            return false;
        }
        p = Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
};

bool endsWithPng(const std::string& name)
{
    // A bare ".png" has no name before the extension and is refused too.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

// The frames at which a drag of `frames` frames reaches each corner: spread by arc length, and
// at least one frame for each leg, so that every corner is a position of its own.
std::vector<long long> cornerFrames(const std::vector<Vec2>& pts, long long frames)
{
    // Needs at least two points and frames >= legs; parseDrag ensures both. For (0,0), (30,0),
    // (30,10) over 8 frames the lengths are 0, 30, 40, so the corners fall on frames 0, 6 and 8.
    const size_t legs = pts.size() - 1;
    std::vector<double> at(pts.size(), 0.0);
    for (size_t i = 1; i < pts.size(); ++i)
        at[i] = at[i - 1] + pts[i].distance(pts[i - 1]);
    const double total = at.back();
    std::vector<long long> corner(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        // When all points coincide there is no length to divide by, so the legs share the frames
        // evenly.
        double share = total > 0 ? at[i] / total : static_cast<double>(i) / static_cast<double>(legs);
        long long f = std::llround(share * static_cast<double>(frames));
        long long lowest = corner[i - 1] + 1;
        // Leaves one frame for each leg still to come. With 2 legs in 2 frames, a share of 0.75
        // rounds to frame 2, but the limit of 1 pulls it back so the last corner can have frame 2.
        // As frames >= legs, `lowest` never passes `highest`, which std::clamp requires, and the
        // last corner lands exactly on `frames`.
        long long highest = frames - static_cast<long long>(legs - i);
        corner[i] = std::clamp(f, lowest, highest);
    }
    return corner;
}

} // namespace

// Replaces whatever was parsed before. It is all or nothing: the first bad line empties the three
// lists again, so no half script is left behind.
bool Script::parse(const std::string& text, int fps, std::string& error)
{
    commands_.clear();
    drags_.clear();
    files_.clear();
    // An editor may start a UTF-8 file with a byte-order mark; it is no part of the first line.
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::istringstream in(text.substr(start));
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count as well, so the number matches what an editor shows.
        ++line;
        // getline leaves the '\r' of a CRLF file; the word split would skip it, but the error text
        // below would carry it.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' cuts the line even inside a word: "shot a#b.png" is read as "shot a".
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty()) continue;
        std::string what;
        if (!parseLine(w, line, fps, what)) {
            // The line as written, without its comment or surrounding blanks.
            size_t b = body.find_first_not_of(" \t"), e = body.find_last_not_of(" \t");
            // Gives, for example, "script:3: unknown command 'hop': hop 5". `w` is not empty here,
            // so `body` holds a word and both positions are valid.
            error = "script:" + std::to_string(line) + ": " + what + ": " + body.substr(b, e - b + 1);
            commands_.clear();
            drags_.clear();
            files_.clear();
            return false;
        }
    }
    return true;
}

// `w` holds at least the command word. Each branch adds its command only after its checks have
// passed, so commands_.back() is then the one just added.
bool Script::parseLine(const std::vector<std::string>& w, int line, int fps, std::string& what)
{
    using K = ScriptStep::Kind;
    const std::string& cmd = w[0];
    if (cmd == "wait") return parseWait(w, line, fps, what);
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") return parseTouch(w, line, what);
    if (cmd == "drag") return parseDrag(w, line, fps, what);
    if (cmd == "shot") return parseShot(w, line, what);
    if (cmd == "wheel") return parseWheel(w, line, what);
    if (cmd == "key") {
        KeyCode code = KeyCode::KEY_NONE;
        if (w.size() != 2) {
            what = "key needs one key name";
            return false;
        }
        if (!KeyNames::toKeyCode(w[1], code)) {
            what = "'" + w[1] + "' is not a key (" + KeyNames::list() + ")";
            return false;
        }
        add(code == KeyCode::KEY_BACK ? K::KeyBack : K::Key, line);
        commands_.back().key = code;
        return true;
    }
    for (auto [name, kind] : {std::pair{"background", K::Background}, std::pair{"foreground", K::Foreground},
                              std::pair{"quit", K::Quit}}) {
        if (cmd != name) continue;
        if (w.size() != 1) {
            what = cmd + " takes nothing after it";
            return false;
        }
        add(kind, line);
        return true;
    }
    what = "unknown command '" + cmd + "'";
    return false;
}

bool Script::parseWait(const std::vector<std::string>& w, int line, int fps, std::string& what)
{
    if (w.size() != 2) {
        what = "wait needs one duration in seconds";
        return false;
    }
    double s = 0;
    if (!Numbers{w, what}.seconds(1, s, "wait needs a duration")) return false;
    // A wait that rounds to no frames, such as "wait 0", is valid but adds no command.
    if (long long n = framesFor(s, fps); n > 0) {
        add(ScriptStep::Kind::Frames, line);
        commands_.back().frames = n;
    }
    return true;
}

bool Script::parseTouch(const std::vector<std::string>& w, int line, std::string& what)
{
    const std::string& cmd = w[0];
    if (w.size() != 3) {
        what = cmd + " needs X Y";
        return false;
    }
    Vec2 p;
    if (!Numbers{w, what}.point(1, p)) return false;
    using K = ScriptStep::Kind;
    // A tap gets the Move step here, and the next line sets the kind that tells it from a plain
    // move.
    add(cmd == "down" ? K::Down : cmd == "up" ? K::Up : K::Move, line);
    if (cmd == "tap") commands_.back().kind = ScriptCommand::Kind::Tap;
    commands_.back().point = p;
    return true;
}

bool Script::parseDrag(const std::vector<std::string>& w, int line, int fps, std::string& what)
{
    Numbers numbers{w, what};
    // Also the index of the last word. In "drag 0 0 30 10 over 2" args is 6, w[5] is "over", w[6]
    // the duration, and 4 coordinates remain.
    const size_t args = w.size() - 1;
    size_t coords = args;
    double over = kDefaultDragSeconds;
    if (args >= 2 && w[args - 1] == "over") {
        if (!numbers.seconds(args, over, "drag needs a duration after 'over'")) return false;
        coords = args - 2;
    } else if (args >= 1 && w[args] == "over") {
        what = "drag needs a duration in seconds after 'over'";
        return false;
    }
    if (coords < 4 || coords % 2 != 0) {
        what = "drag needs two or more points X Y, then optionally 'over S'";
        return false;
    }
    ScriptDrag drag;
    for (size_t i = 1; i + 1 <= coords; i += 2) {
        Vec2 p;
        if (!numbers.point(i, p)) return false;
        drag.points.push_back(p);
    }
    const long long legs = static_cast<long long>(drag.points.size()) - 1;
    // At least one frame a leg, as cornerFrames requires: three points "over 0" still take 2
    // frames.
    const long long frames = std::max({1LL, legs, framesFor(over, fps)});
    drag.cornerFrames = cornerFrames(drag.points, frames);
    add(ScriptStep::Kind::Move, line);
    ScriptCommand& c = commands_.back();
    c.kind = ScriptCommand::Kind::Drag;
    c.frames = frames;
    // Taken before the push, so it is the position the drag is about to get in drags_; parseShot
    // does the same with files_.
    c.index = drags_.size();
    drags_.push_back(std::move(drag));
    return true;
}

bool Script::parseShot(const std::vector<std::string>& w, int line, std::string& what)
{
    if (w.size() != 2) {
        what = "shot needs one file name";
        return false;
    }
    // Shots are always PNG; a name that says otherwise would be a file that lies.
    if (!endsWithPng(w[1])) {
        what = "shot needs a file name ending in .png";
        return false;
    }
    add(ScriptStep::Kind::Shot, line);
    commands_.back().index = files_.size();
    files_.push_back(w[1]);
    return true;
}

bool Script::parseWheel(const std::vector<std::string>& w, int line, std::string& what)
{
    if (w.size() != 2) {
        what = "wheel needs one number of steps";
        return false;
    }
    double steps = 0;
    if (!Numbers{w, what}.number(1, steps)) return false;
    // A wheel reports whole steps, and a turn of none is no event at all.
    if (steps != std::floor(steps) || steps == 0 || std::fabs(steps) > kMaxWheelSteps) {
        const std::string most = std::to_string(kMaxWheelSteps);
        what = "wheel needs a whole number of steps from -" + most + " to " + most + ", not 0";
        return false;
    }
    add(ScriptStep::Kind::Wheel, line);
    commands_.back().steps = static_cast<int>(steps);
    return true;
}

// Callers fill in the other fields through commands_.back() right after; `line` keeps the command
// tied to its place in the script.
void Script::add(ScriptStep::Kind step, int line)
{
    ScriptCommand c;
    c.step = step;
    c.line = line;
    commands_.push_back(c);
}

} // namespace engine
