// Parsing play scripts: one command a line, '#' to the end of a line is a comment.
#include "engine/platform/Script.h"

#include "engine/scene/KeyNames.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// A word that a message names is quoted shorter than the line that follows it.
constexpr size_t kQuotedWord = 24;

// The whole word has to be used up, so "12px" fails. strtod reports overflow only through errno,
// which it does not clear itself, and it accepts "inf" and "nan", which isfinite turns away. `out`
// may be written even when the result is false.
bool toNumber(const std::string& word, double& out)
{
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

// Rounds to the nearest frame: at 60 fps 0.01 s is 0.6 and becomes 1, while 0.005 s is 0.3 and
// becomes 0. Callers have to deal with the 0.
long long framesFor(double seconds, int fps)
{
    return std::llround(seconds * fps);
}

std::string secondsRange()
{
    // The cast to long prints the limit as a whole number; to_string of a double would add six
    // decimals.
    return "from 0 to " + std::to_string(static_cast<long>(Script::kMaxSeconds)) + " s";
}

// Numbers of a line's words, each checked, with what is wrong in `what`.
struct Numbers {
    // Both members are references, so the words and the message must outlive this object. Index 0
    // is the command, and the methods do not check indices: callers compare the word count first.
    const std::vector<std::string>& w;
    std::string& what;

    bool number(size_t i, double& out)
    {
        if (toNumber(w[i], out)) return true;
        what = "'" + Script::quote(w[i], kQuotedWord) + "' is not a number";
        return false;
    }

    // `needs` opens the message for a number out of range; a word that is no number keeps the
    // message from number().
    bool seconds(size_t i, double& out, const std::string& needs)
    {
        if (!number(i, out)) return false;
        if (out >= 0 && out <= Script::kMaxSeconds) return true;
        what = needs + " " + secondsRange();
        return false;
    }

    // Reads words i and i + 1, and leaves p untouched unless both are good.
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
    // Four characters or fewer leave no name before the extension, so ".png" alone is refused.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // tolower is undefined for negative values, so each character goes through unsigned char
    // first.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

// The frames at which a drag of `frames` frames reaches each corner: spread by arc length, and
// at least one frame for each leg, so that every corner is a position of its own.
std::vector<long long> cornerFrames(const std::vector<Vec2>& pts, long long frames)
{
    // Needs at least two points and frames no smaller than the number of legs; parseDrag sees to
    // both. Otherwise the clamp below could get a lower bound above its upper one.
    const size_t legs = pts.size() - 1;
    std::vector<double> at(pts.size(), 0.0);
    for (size_t i = 1; i < pts.size(); ++i)
        at[i] = at[i - 1] + pts[i].distance(pts[i - 1]);
    const double total = at.back();
    std::vector<long long> corner(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        // With all points in one place there is no length to share out, so the corners are spread
        // evenly by index.
        double share = total > 0 ? at[i] / total : static_cast<double>(i) / static_cast<double>(legs);
        long long f = std::llround(share * static_cast<double>(frames));
        // Each corner comes at least one frame after the previous one and leaves a frame for each
        // leg still to come. Points at x 0, 1 and 100 over 10 frames: the middle corner's share
        // rounds to 0 and is raised to 1, and the last corner lands on 10.
        long long lowest = corner[i - 1] + 1;
        long long highest = frames - static_cast<long long>(legs - i);
        corner[i] = std::clamp(f, lowest, highest);
    }
    return corner;
}

using K = ScriptStep::Kind;

// The other fields keep their defaults; a tap or a drag sets `kind` afterwards.
ScriptCommand command(K step, int line)
{
    ScriptCommand c;
    c.step = step;
    c.line = line;
    return c;
}

// A trailing "finger N" of a touch, a tap or a drag, taken off `w`: the touch id into `finger`.
bool takeFinger(std::vector<std::string>& w, int& finger, std::string& what)
{
    // Needs at least one word in w, since back() is read below. The callers pass their own copy,
    // so the shortening does not reach the words parseLine holds.
    finger = 0;
    if (w.size() < 2 || w[w.size() - 2] != "finger") {
        if (w.back() != "finger") return true;
        what = "'finger' needs a number from 1 to " + std::to_string(Script::kMaxFingers);
        return false;
    }
    double n = 0;
    // The test for a whole number within range comes before the cast to int, so 1.5 is refused
    // rather than cut to 1.
    if (!toNumber(w.back(), n) || n != std::floor(n) || n < 1 || n > Script::kMaxFingers) {
        what = "'finger' needs a number from 1 to " + std::to_string(Script::kMaxFingers);
        return false;
    }
    // Scripts count fingers from 1 and commands from 0: "tap 10 20 finger 2" gives finger 1 and
    // leaves "tap 10 20".
    finger = static_cast<int>(n) - 1;
    w.resize(w.size() - 2);
    return true;
}

bool parseWait(const std::vector<std::string>& w, int line, int fps, std::optional<ScriptCommand>& out,
               std::string& what)
{
    if (w.size() != 2) {
        what = "wait needs one duration in seconds";
        return false;
    }
    double s = 0;
    if (!Numbers{w, what}.seconds(1, s, "wait needs a duration")) return false;
    // A wait that rounds to no frames is accepted but leaves `out` empty, just as a blank line
    // does, and parse then adds no command.
    if (long long n = framesFor(s, fps); n > 0) {
        out = command(K::Frames, line);
        out->frames = n;
    }
    return true;
}

bool parseTouch(std::vector<std::string> w, int line, std::optional<ScriptCommand>& out, std::string& what)
{
    // A copy, since takeFinger may shorten w before the name is used again.
    const std::string cmd = w[0];
    int finger = 0;
    if (!takeFinger(w, finger, what)) return false;
    if (w.size() != 3) {
        what = cmd + " needs X Y, then optionally 'finger N'";
        return false;
    }
    Vec2 p;
    if (!Numbers{w, what}.point(1, p)) return false;
    // A tap ends up with the Move step here; the kind set on the next line is what tells it from a
    // move.
    out = command(cmd == "down" ? K::Down : cmd == "up" ? K::Up : K::Move, line);
    if (cmd == "tap") out->kind = ScriptCommand::Kind::Tap;
    out->point = p;
    out->finger = finger;
    return true;
}

bool parseDrag(std::vector<std::string> w, int line, int fps, std::optional<ScriptCommand>& out,
               std::string& what)
{
    int finger = 0;
    // The finger comes off first because it stands last on the line; after that, "over S" can be
    // looked for at the end.
    if (!takeFinger(w, finger, what)) return false;
    Numbers numbers{w, what};
    // The words after the command, so w[args] is the last word. The command itself stays in w, so
    // the subtraction cannot wrap below 0.
    const size_t args = w.size() - 1;
    size_t coords = args;
    double over = Script::kDefaultDragSeconds;
    // "drag 0 0 10 0 over 2" has args 6, "over" at index 5 and the duration at 6, which leaves 4
    // coordinates. The branch below catches an "over" with nothing after it.
    if (args >= 2 && w[args - 1] == "over") {
        if (!numbers.seconds(args, over, "drag needs a duration after 'over'")) return false;
        coords = args - 2;
    } else if (args >= 1 && w[args] == "over") {
        what = "drag needs a duration in seconds after 'over'";
        return false;
    }
    if (coords < 4 || coords % 2 != 0) {
        what = "drag needs two or more points X Y, then optionally 'over S' and 'finger N'";
        return false;
    }
    ScriptDrag drag;
    // Coordinates fill w[1] to w[coords], so with 4 of them i takes the values 1 and 3.
    for (size_t i = 1; i + 1 <= coords; i += 2) {
        Vec2 p;
        if (!numbers.point(i, p)) return false;
        drag.points.push_back(p);
    }
    const long long legs = static_cast<long long>(drag.points.size()) - 1;
    // At least one frame a leg, as cornerFrames requires: three points with "over 0" still take 2
    // frames.
    const long long frames = std::max({1LL, legs, framesFor(over, fps)});
    drag.cornerFrames = cornerFrames(drag.points, frames);
    out = command(K::Move, line);
    out->kind = ScriptCommand::Kind::Drag;
    out->frames = frames;
    out->finger = finger;
    out->drag = std::move(drag);
    return true;
}

bool parseShot(const std::vector<std::string>& w, int line, std::optional<ScriptCommand>& out,
               std::string& what)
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
    out = command(K::Shot, line);
    out->file = w[1];
    return true;
}

bool parseWheel(const std::vector<std::string>& w, int line, std::optional<ScriptCommand>& out,
                std::string& what)
{
    if (w.size() != 2) {
        what = "wheel needs one number of steps";
        return false;
    }
    double steps = 0;
    if (!Numbers{w, what}.number(1, steps)) return false;
    // A wheel reports whole steps, and a turn of none is no event at all.
    if (steps != std::floor(steps) || steps == 0 || std::fabs(steps) > Script::kMaxWheelSteps) {
        const std::string most = std::to_string(Script::kMaxWheelSteps);
        what = "wheel needs a whole number of steps from -" + most + " to " + most + ", not 0";
        return false;
    }
    out = command(K::Wheel, line);
    out->steps = static_cast<int>(steps);
    return true;
}

// Chooses the parser by the first word, so w must not be empty. On true, `out` holds the command,
// or nothing for a wait of no frames; on false, `what` holds the reason, to which parseLine adds
// the line.
bool parseWords(const std::vector<std::string>& w, int line, int fps, std::optional<ScriptCommand>& out,
                std::string& what)
{
    const std::string& cmd = w[0];
    if (cmd == "wait") return parseWait(w, line, fps, out, what);
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") return parseTouch(w, line, out, what);
    if (cmd == "drag") return parseDrag(w, line, fps, out, what);
    if (cmd == "shot") return parseShot(w, line, out, what);
    if (cmd == "wheel") return parseWheel(w, line, out, what);
    if (cmd == "text") {
        if (w.size() < 2) {
            what = "text needs something to type";
            return false;
        }
        // The words as typed, one space between each.
        out = command(K::Text, line);
        // Runs of blanks were lost when the line was split, so "text a  b" types "a b".
        for (size_t i = 1; i < w.size(); ++i)
            out->text += (i > 1 ? " " : "") + w[i];
        return true;
    }
    if (cmd == "key") {
        KeyCode code = KeyCode::KEY_NONE;
        if (w.size() != 2) {
            what = "key needs one key name";
            return false;
        }
        if (!KeyNames::toKeyCode(w[1], code)) {
            what = "'" + Script::quote(w[1], kQuotedWord) + "' is not a key (" + KeyNames::list() + ")";
            return false;
        }
        // The back key gets a step of its own, but its code is stored like that of any other key.
        out = command(code == KeyCode::KEY_BACK ? K::KeyBack : K::Key, line);
        out->key = code;
        return true;
    }
    for (auto [name, kind] : {std::pair{"background", K::Background}, std::pair{"foreground", K::Foreground},
                              std::pair{"quit", K::Quit}}) {
        // cmd is a std::string, so this compares the text and not the pointers.
        if (cmd != name) continue;
        if (w.size() != 1) {
            what = cmd + " takes nothing after it";
            return false;
        }
        out = command(kind, line);
        return true;
    }
    what = "unknown command '" + Script::quote(cmd, kQuotedWord) + "'";
    return false;
}

// The length of the UTF-8 sequence of a printable character at the start of `s`; 0 for a
// control byte, a byte that starts no sequence or a sequence cut short or too long.
size_t printableLength(std::string_view s)
{
    // Reads the first byte unchecked, so `s` must not be empty.
    const auto b = static_cast<unsigned char>(s[0]);
    if (b >= 0x20 && b < 0x7F) return 1;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin an overlong one,
    // so they give 0. Bytes from 0xF5 up get 3 here and are refused on the next line.
    size_t n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (b >= 0xF5 || n == 0 || s.size() < n) return 0;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that is 3, and shifting in 0x29 gives 0xE9.
    unsigned code = b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates, beyond Unicode, and the C1 controls print nothing honest.
    static constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by the sequence length, and a smaller code would have fitted a shorter
    // form. ASCII has already returned, so the test against 0xA0 concerns only 0x80 to 0x9F.
    if (code < kLeast[n] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF || code < 0xA0) return 0;
    return n;
}

} // namespace

std::string Script::quote(std::string_view text, size_t most)
{
    const size_t kept = most > 3 ? most - 3 : 0; // what stays of a text that is cut, before "..."
    std::string out;
    size_t characters = 0, keptBytes = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        // Remembers where the kept part ends in bytes, since characters may take several. With a
        // limit of 24, a text of 24 characters comes back whole and one of 25 becomes its first 21
        // and "...".
        if (characters == kept) keptBytes = out.size();
        if (characters == most) {
            out.resize(keptBytes);
            return out + "...";
        }
        const size_t n = printableLength(text.substr(i));
        // Only one byte is passed over, so reading picks up again at the next valid character
        // after a broken sequence.
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool Script::parseLine(std::string_view raw, int line, int fps, std::optional<ScriptCommand>& out,
                       std::string& error)
{
    out.reset();
    // The split below would skip a trailing '\r' anyway, but the trimming for the error message
    // would not, and quote would show it as '?'.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view body = raw.substr(0, raw.find('#'));
    // Words between blanks; any other byte belongs to a word.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
    std::vector<std::string> w;
    for (size_t i = 0; i < body.size();) {
        if (blank(body[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < body.size() && !blank(body[end]))
            ++end;
        w.emplace_back(body.substr(i, end - i));
        i = end;
    }
    // A blank line or one with only a comment is good and yields no command.
    if (w.empty()) return true;
    std::string what;
    if (parseWords(w, line, fps, out, what)) return true;
    out.reset();
    // The line as written, without its comment or surrounding blanks.
    size_t b = body.find_first_not_of(" \t"), e = body.find_last_not_of(" \t");
    error = "script:" + std::to_string(line) + ": " + what + ": " + quote(body.substr(b, e - b + 1));
    return false;
}

bool Script::parse(const std::string& text, int fps, std::string& error)
{
    commands_.clear();
    // An editor may start a UTF-8 file with a byte-order mark; it is no part of the first line.
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    int line = 0;
    while (!rest.empty()) {
        // The last line may lack a newline: end is then npos, substr takes all that is left, and
        // `rest` becomes empty.
        const size_t end = rest.find('\n');
        const std::string_view raw = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::optional<ScriptCommand> c;
        // The number goes up for blank and comment lines too, so messages match the line an editor
        // shows.
        if (!parseLine(raw, ++line, fps, c, error)) {
            // One bad line empties the whole script, so a failed parse leaves no commands from the
            // lines before it.
            commands_.clear();
            return false;
        }
        if (c) commands_.push_back(std::move(*c));
    }
    return true;
}

} // namespace engine
