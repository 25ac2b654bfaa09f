// The debug log: printf-style, one line per call, to standard error and into the trace.
#pragma once

#include <functional>
#include <string>

namespace engine {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

// Logs the line unless a line about the same subject (a file's path, say) was logged so before:
// a damaged file is named once, however many parts of the program trip over it. True when the
// line was logged.
bool logOnce(const std::string& subject, const std::string& line);
// Forgets every subject logOnce has seen, so the same fault is named again (a test that
// provokes it several times in one process).
void forgetLoggedSubjects();

// Where each finished log line goes besides standard error (the trace installs one).
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
// Silences the copy on standard error (tests that provoke log lines on purpose).
void setLogToStderr(bool enabled);

} // namespace engine
