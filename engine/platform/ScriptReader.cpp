// Reading a play script as it is played: one line in memory at a time, each checked as it comes.
#include "engine/platform/ScriptReader.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// How long a named pipe may keep silent before the run says what it waits for.
constexpr int kQuietPipeMilliseconds = 1000;

// Opens a named pipe without blocking, waits for its first writer (saying so when it is slow to
// come) and hands the pipe back as a blocking stream. Null, with errno set, on failure.
std::FILE* openPipe(const std::string& path, const std::string& program)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    pollfd waiting{fd, POLLIN, 0};
    int ready = ::poll(&waiting, 1, kQuietPipeMilliseconds);
    if (ready == 0) {
        std::fprintf(stderr, "%s: waiting for a writer on the script pipe %s\n", program.c_str(),
                     path.c_str());
        while ((ready = ::poll(&waiting, 1, -1)) < 0 && errno == EINTR) {
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (ready < 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

} // namespace

ScriptReader::ScriptReader(std::string path, int fps) : path_(std::move(path)), fps_(fps) {}

ScriptReader::~ScriptReader()
{
    if (file_ && file_ != stdin) std::fclose(file_);
}

bool ScriptReader::open(const std::string& program)
{
    const bool standardInput = path_ == "-";
    struct stat st {};
    if (standardInput ? ::fstat(STDIN_FILENO, &st) != 0 : ::stat(path_.c_str(), &st) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !(standardInput && S_ISCHR(st.st_mode))) {
        error_ = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a file";
        return false;
    }
    isFile_ = S_ISREG(st.st_mode);
    if (standardInput)
        file_ = stdin;
    else
        file_ = S_ISFIFO(st.st_mode) ? openPipe(path_, program) : std::fopen(path_.c_str(), "rb");
    if (!file_) {
        error_ = std::strerror(errno);
        return false;
    }
    return true;
}

bool ScriptReader::rewind()
{
    if (!file_ || !isFile_ || std::fseek(file_, 0, SEEK_SET) != 0) return false;
    std::clearerr(file_);
    line_ = 0;
    error_.clear();
    lineError_ = false;
    return true;
}

bool ScriptReader::readLine(std::string& line)
{
    line.clear();
    int c;
    while ((c = getc_unlocked(file_)) != EOF) {
        if (c == '\n') return true;
        if (line.size() == Script::kMaxLineBytes) {
            error_ = "script:" + std::to_string(line_) + ": the line is longer than " +
                     std::to_string(Script::kMaxLineBytes) + " bytes: " + Script::quote(line);
            lineError_ = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (std::ferror(file_)) {
        error_ = std::strerror(errno);
        return false;
    }
    return !line.empty(); // a last line without its line break
}

bool ScriptReader::next(ScriptCommand& out)
{
    if (!file_ || failed()) return false;
    while (true) {
        ++line_;
        if (!readLine(text_)) return false;
        std::string_view raw(text_);
        // An editor may start a UTF-8 file with a byte-order mark; it is no part of the first line.
        if (line_ == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
        std::optional<ScriptCommand> command;
        if (!Script::parseLine(raw, line_, fps_, command, error_)) {
            lineError_ = true;
            return false;
        }
        if (command) {
            out = std::move(*command);
            return true;
        }
    }
}

} // namespace engine
