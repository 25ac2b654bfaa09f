// The debug log caught while the capture lives, instead of written to standard error.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
  public:
    LogCapture()
    {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture()
    {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace testsupport
