// The settings store: loaded once from settings.plist, written whole and atomically on every
// change. A damaged file is never lost: it stays untouched until a setting changes, and is then
// moved aside (settings.plist.corrupt, .corrupt-2, ...) before the new file takes its place. A
// file that is there but cannot be read is left alone for the whole run, and nothing is written.
#include "engine/io/UserDefault.h"

#include "engine/core/Log.h"
#include "engine/core/RealText.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

// A settings file is a few hundred bytes; anything past this is not one.
constexpr long long kMaxSettingsBytes = 1 << 20;
// Damaged files kept aside; beyond this many, the oldest makes room for the newest.
constexpr int kMaxKeptDamaged = 10;

enum class FileState {
    Usable,     // read, or absent: writes go ahead
    Damaged,    // there but not a settings file: moved aside by the next write
    Unreadable, // there but could not be read (permissions, I/O): left alone, nothing written
};

struct StoreState {
    std::string dataDir;                // set by setDataDirectory; "" means the platform's default
    std::string dataDirName = "engine"; // the default's last part, the application's name
    FileState file = FileState::Usable;
    std::function<void()> written; // told after each successful write
};

StoreState& state()
{
    static StoreState s;
    return s;
}

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

enum class ReadResult { Ok, Missing, Damaged, Unreadable };

// Reads the settings file: only a regular file (a pipe would block, a device never end) and
// only up to the size limit. `why` says what is wrong otherwise.
ReadResult readSettingsFile(const std::string& path, std::string& text, std::string& why)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = ReadResult::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        result = ReadResult::Damaged;
    }
    char buf[16384];
    while (result == ReadResult::Ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            result = ReadResult::Unreadable;
        } else if (n == 0) {
            break;
        } else if (static_cast<long long>(text.size()) + n > kMaxSettingsBytes) {
            why = "it is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
            result = ReadResult::Damaged;
        } else {
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (result != ReadResult::Ok) text.clear();
    return result;
}

// An interrupted write leaves its temporary file (settings.plist.tmp-XXXXXX) behind; nothing
// else ever finishes it, so those found at start are removed.
void removeStaleTemporaries(const fs::path& file)
{
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code sec;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), sec))) continue;
        if (fs::remove(it->path(), sec)) ++removed;
    }
    if (removed > 0)
        log("Removed %d unfinished settings file%s left by an interrupted write in %s", removed,
            removed == 1 ? "" : "s", file.parent_path().c_str());
}

// Where a damaged file goes: the first free name of settings.plist.corrupt, .corrupt-2, ...;
// when all are taken, the name of the oldest of them, which is dropped.
fs::path asideName(const std::string& path)
{
    fs::path oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int i = 1; i <= kMaxKeptDamaged; ++i) {
        fs::path p = path + (i == 1 ? std::string(".corrupt") : ".corrupt-" + std::to_string(i));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) return p;
        fs::file_time_type t = fs::last_write_time(p, ec);
        if (ec) t = fs::file_time_type::min();
        if (t < oldestTime) {
            oldestTime = t;
            oldest = p;
        }
    }
    std::error_code ec;
    fs::remove_all(oldest, ec);
    return oldest;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

void UserDefault::setDataDirectoryName(const std::string& name)
{
    if (!name.empty()) state().dataDirName = name;
}

void UserDefault::setDataDirectory(const std::string& dir)
{
    state().dataDir = dir;
    state().file = FileState::Usable;
    UserDefault* u = getInstance();
    u->loaded_ = false;
    u->values_.clear();
}

void UserDefault::setWrittenListener(std::function<void()> listener)
{
    state().written = std::move(listener);
}

std::string UserDefault::getDataDirectory()
{
    if (!state().dataDir.empty()) return state().dataDir;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / state().dataDirName).string();
    return (fs::path(homeDirectory()) / ".local" / "share" / state().dataDirName).string();
}

std::string UserDefault::getFilePath() const
{
    return (fs::path(getDataDirectory()) / "settings.plist").string();
}

void UserDefault::load()
{
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    state().file = FileState::Usable;

    std::string path = getFilePath();
    removeStaleTemporaries(path);
    if (std::string target = FileUtils::writeTarget(path); target != path) removeStaleTemporaries(target);

    std::string text, why;
    switch (readSettingsFile(path, text, why)) {
    case ReadResult::Missing:
        return; // a fresh installation: every value is its default
    case ReadResult::Unreadable:
        log("Settings file %s cannot be read (%s); using defaults, and leaving it as it is this run",
            path.c_str(), why.c_str());
        state().file = FileState::Unreadable;
        return;
    case ReadResult::Damaged:
        log("Settings file %s is corrupt (%s); using defaults", path.c_str(), why.c_str());
        state().file = FileState::Damaged;
        return;
    case ReadResult::Ok:
        break;
    }

    Value root = readPlist(text, &why);
    if (!root.isNull() && root.getType() != Value::Type::Map) why = "its root is not a dictionary";
    if (root.getType() != Value::Type::Map) {
        log("Settings file %s is corrupt (%s); using defaults", path.c_str(), why.c_str());
        state().file = FileState::Damaged;
        return;
    }
    values_ = root.asMap();
}

Value UserDefault::getValueForKey(const std::string& key)
{
    load();
    auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

// A stored value of another type reads as the default, except where the reading is exact: an
// integer as a truth value (non-zero is true) or as a float, and a whole real as an integer.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (v.getType() == Value::Type::Integer) {
        long long i = v.asInt();
        return (i >= INT_MIN && i <= INT_MAX) ? static_cast<int>(i) : defaultValue;
    }
    if (v.getType() == Value::Type::Float) {
        double d = v.asDouble();
        bool whole = std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX;
        return whole ? static_cast<int>(d) : defaultValue;
    }
    return defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (v.getType() == Value::Type::Bool || v.getType() == Value::Type::Integer) return v.asBool();
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (v.getType() == Value::Type::Float || v.getType() == Value::Type::Integer)
        return static_cast<float>(v.asDouble());
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end() || it->second.getType() != Value::Type::String) return defaultValue;
    return it->second.asString();
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, Value(value), std::to_string(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, Value(value), value ? "true" : "false");
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    // Store the double nearest the float's shortest decimal form when it reads back to the
    // same float, so that 0.1f is written as 0.1 rather than 0.10000000149011612.
    double stored = static_cast<double>(value);
    const std::string shortest = shortestText(value);
    double d = 0;
    if (!shortest.empty() &&
        readReal(shortest.data(), shortest.data() + shortest.size(), d).ec == std::errc() &&
        static_cast<float>(d) == value)
        stored = d;
    set(key, Value(stored), text);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, Value(value), value);
}

void UserDefault::set(const std::string& key, Value value, const std::string& traced)
{
    load();
    values_[key] = std::move(value);
    std::string path = getFilePath();
    if (state().file == FileState::Unreadable) {
        log("Setting %s is not saved: the settings file %s could not be read", key.c_str(), path.c_str());
        return;
    }
    // A link to the settings file is kept, and its target written (as editors do); a link to
    // something that is not a file is itself the damaged file.
    std::string target = FileUtils::writeTarget(path);
    if (state().file == FileState::Damaged) {
        fs::path aside = asideName(target);
        std::error_code ec;
        fs::rename(target, aside, ec);
        if (ec) {
            // Writing now would replace the only copy of the damaged file.
            log("Setting %s is not saved: could not keep the damaged settings file %s as %s: %s", key.c_str(),
                target.c_str(), aside.c_str(), ec.message().c_str());
            return;
        }
        log("Kept the damaged settings file as %s", aside.c_str());
        state().file = FileState::Usable;
    }
    if (!FileUtils::getInstance()->writeValueMapToFile(values_, target)) {
        log("Setting %s is not saved", key.c_str()); // the reason is on the line before
        return;
    }
    if (state().written) state().written();
    if (trace::enabled()) {
        // One change is one trace line, whatever the text carries.
        std::string line = "setting " + key + " " + traced;
        for (char& ch : line)
            if (ch == '\n' || ch == '\r') ch = ' ';
        trace::emit(line);
    }
}

} // namespace engine
