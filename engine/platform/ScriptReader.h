// A play script read a line at a time as the run reaches it, from a file, a pipe or standard
// input, so that memory stays bounded whatever the script's length (a stream without end too).
#pragma once

#include "engine/platform/Script.h"

#include <cstdio>
#include <string>

namespace engine {

class ScriptReader {
  public:
    // `path` "-" is standard input; `fps` turns seconds into frames.
    ScriptReader(std::string path, int fps);
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // Opens the script; false with the reason in error() when it cannot be read. A directory
    // or a device is refused (standard input may be a terminal or a device). A named pipe that
    // no one writes to yet is waited for, with one line on standard error saying so, starting
    // with `program`.
    bool open(const std::string& program);
    // A regular file can be read again from its start, and so be checked whole before it plays.
    bool isFile() const { return isFile_; }
    bool rewind();

    // The next command into `out`; false at the end, or at a malformed line or a read error.
    bool next(ScriptCommand& out);
    bool failed() const { return !error_.empty(); }
    // What went wrong: "script:LINE: what is wrong: the line" for a malformed line, else the
    // reason the script could not be read. Empty at a clean end.
    const std::string& error() const { return error_; }
    bool isLineError() const { return lineError_; }

  private:
    bool readLine(std::string& line);

    std::string path_;
    int fps_;
    std::FILE* file_ = nullptr;
    bool isFile_ = false;
    int line_ = 0;
    std::string text_; // the line being read, kept to reuse its memory
    std::string error_;
    bool lineError_ = false;
};

} // namespace engine
