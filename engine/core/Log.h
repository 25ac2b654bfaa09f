// The debug log: printf-style, one line per call, to standard error and into the trace.
#pragma once

#include <functional>
#include <string>

namespace engine {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

// Where each finished log line goes besides standard error (the trace installs one).
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
// Silences the copy on standard error (tests that provoke log lines on purpose).
void setLogToStderr(bool enabled);

} // namespace engine
