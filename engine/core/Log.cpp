// The debug log: one formatted line per call, copied to the installed sink.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <vector>

namespace engine {
namespace {
LogSink& sink()
{
    static LogSink s;
    return s;
}
bool& toStderr()
{
    static bool on = true;
    return on;
}
} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    // One call is one line: a stray newline inside would break the trace's one-line format.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (toStderr()) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink()) sink()(line);
}

namespace {
std::set<std::string>& said()
{
    static std::set<std::string> subjects;
    return subjects;
}
} // namespace

bool logOnce(const std::string& subject, const std::string& line)
{
    if (!said().insert(subject).second) return false;
    log("%s", line.c_str());
    return true;
}

void forgetLoggedSubjects()
{
    said().clear();
}

void setLogSink(LogSink s)
{
    sink() = std::move(s);
}
void setLogToStderr(bool enabled)
{
    toStderr() = enabled;
}

} // namespace engine
