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

// Longer waits are surely typos, and would only keep a headless run busy for hours.
constexpr double kMaxWaitSeconds = 100000.0;

bool toNumber(const std::string& word, double& out)
{
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

long long framesFor(double seconds, int fps)
{
    return std::llround(seconds * fps);
}

ScriptStep step(ScriptStep::Kind kind, int line)
{
    ScriptStep s;
    s.kind = kind;
    s.line = line;
    return s;
}

ScriptStep touch(ScriptStep::Kind kind, Vec2 p, int line)
{
    ScriptStep s = step(kind, line);
    s.point = p;
    return s;
}

ScriptStep frames(long long n, int line)
{
    ScriptStep s = step(ScriptStep::Kind::Frames, line);
    s.frames = n;
    return s;
}

// The point at arc length `s` along the polyline whose cumulative lengths are `at`.
Vec2 pointAt(const std::vector<Vec2>& pts, const std::vector<double>& at, double s)
{
    for (size_t i = 1; i < pts.size(); ++i) {
        if (s <= at[i] || i + 1 == pts.size()) {
            double len = at[i] - at[i - 1];
            double f = len > 0 ? std::clamp((s - at[i - 1]) / len, 0.0, 1.0) : 1.0;
            return pts[i - 1] + (pts[i] - pts[i - 1]) * static_cast<float>(f);
        }
    }
    return pts.back();
}

} // namespace

bool Script::parse(const std::string& text, int fps, std::string& error)
{
    steps_.clear();
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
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
            error = "script:" + std::to_string(line) + ": " + what + ": " + body.substr(b, e - b + 1);
            steps_.clear();
            return false;
        }
    }
    return true;
}

bool Script::parseLine(const std::vector<std::string>& w, int line, int fps, std::string& what)
{
    using K = ScriptStep::Kind;
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;
    auto number = [&](size_t i, double& out) {
        if (toNumber(w[i], out)) return true;
        what = "'" + w[i] + "' is not a number";
        return false;
    };
    auto point = [&](size_t i, Vec2& p) {
        double x = 0, y = 0;
        if (!number(i, x) || !number(i + 1, y)) return false;
        p = Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    };
    auto noArgs = [&](K kind) {
        if (args != 0) {
            what = cmd + " takes nothing after it";
            return false;
        }
        steps_.push_back(step(kind, line));
        return true;
    };

    if (cmd == "wait") {
        double s = 0;
        if (args != 1) {
            what = "wait needs one duration in seconds";
            return false;
        }
        if (!number(1, s)) return false;
        if (s < 0 || s > kMaxWaitSeconds) {
            what = "wait needs a duration from 0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds)) +
                   " s";
            return false;
        }
        long long n = framesFor(s, fps);
        if (n > 0) steps_.push_back(frames(n, line));
        return true;
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        Vec2 p;
        if (args != 2) {
            what = cmd + " needs X Y";
            return false;
        }
        if (!point(1, p)) return false;
        if (cmd == "tap") {
            steps_.push_back(touch(K::Down, p, line));
            steps_.push_back(frames(1, line));
            steps_.push_back(touch(K::Up, p, line));
        } else {
            steps_.push_back(touch(cmd == "down" ? K::Down : cmd == "move" ? K::Move : K::Up, p, line));
        }
        return true;
    }
    if (cmd == "drag") {
        size_t coords = args;
        double over = kDefaultDragSeconds;
        if (args >= 2 && w[args - 1] == "over") {
            if (!number(args, over)) return false;
            if (over < 0 || over > kMaxWaitSeconds) {
                what = "drag needs a duration of 0 s or more after 'over'";
                return false;
            }
            coords = args - 2;
        } else if (args >= 1 && w[args] == "over") {
            what = "drag needs a duration in seconds after 'over'";
            return false;
        }
        if (coords < 4 || coords % 2 != 0) {
            what = "drag needs two or more points X Y, then optionally 'over S'";
            return false;
        }
        std::vector<Vec2> pts;
        for (size_t i = 1; i + 1 <= coords; i += 2) {
            Vec2 p;
            if (!point(i, p)) return false;
            pts.push_back(p);
        }
        // Arc lengths of the corners, so the moves follow the polyline at an even speed.
        std::vector<double> at(pts.size(), 0.0);
        for (size_t i = 1; i < pts.size(); ++i)
            at[i] = at[i - 1] + pts[i].distance(pts[i - 1]);
        const double total = at.back();
        const long long n = std::max(1LL, framesFor(over, fps));

        steps_.push_back(touch(K::Down, pts.front(), line));
        size_t corner = 1;
        for (long long k = 1; k <= n; ++k) {
            steps_.push_back(frames(1, line));
            double from = total * static_cast<double>(k - 1) / static_cast<double>(n);
            double to = total * static_cast<double>(k) / static_cast<double>(n);
            // This frame's stretch, cut into even steps of at most kMaxMoveStep; every corner it
            // passes is visited too, so a drag through tile centres touches each centre.
            long long parts = static_cast<long long>(std::ceil((to - from) / kMaxMoveStep - 1e-9));
            std::vector<double> marks;
            for (long long j = 1; j <= parts; ++j)
                marks.push_back(from + (to - from) * j / parts);
            while (corner + 1 < pts.size() && at[corner] <= to) {
                if (at[corner] > from) marks.push_back(at[corner]);
                ++corner;
            }
            std::sort(marks.begin(), marks.end());
            marks.erase(std::unique(marks.begin(), marks.end(),
                                    [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
                        marks.end());
            for (double s : marks)
                steps_.push_back(touch(K::Move, pointAt(pts, at, s), line));
        }
        steps_.push_back(touch(K::Up, pts.back(), line));
        return true;
    }
    if (cmd == "key") {
        KeyCode code = KeyCode::KEY_NONE;
        if (args != 1) {
            what = "key needs one key name";
            return false;
        }
        if (!KeyNames::toKeyCode(w[1], code)) {
            what = "'" + w[1] + "' is not a key (" + KeyNames::list() + ")";
            return false;
        }
        ScriptStep s = step(code == KeyCode::KEY_BACK ? K::KeyBack : K::Key, line);
        s.key = code;
        steps_.push_back(s);
        return true;
    }
    if (cmd == "shot") {
        if (args != 1) {
            what = "shot needs one file name";
            return false;
        }
        ScriptStep s = step(K::Shot, line);
        s.file = w[1];
        steps_.push_back(s);
        return true;
    }
    if (cmd == "background") return noArgs(K::Background);
    if (cmd == "foreground") return noArgs(K::Foreground);
    if (cmd == "quit") return noArgs(K::Quit);
    what = "unknown command '" + cmd + "'";
    return false;
}

} // namespace engine
