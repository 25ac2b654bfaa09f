// The settings store: loaded once from settings.plist, written whole and atomically on every
// change. Each write holds the data directory's lock, reads the file again and merges: the keys
// this copy changed take its values (the last change wins), every other key keeps what is on disk,
// and a key that only grows keeps the larger number. So a second copy of the game on the same
// directory neither loses nor undoes the first one's progress.
// A damaged file is never lost: it stays untouched until a setting changes, and is then moved
// aside (settings.plist.corrupt, .corrupt-2, ...) before the new file takes its place; a good file
// with a value that could not be read is copied there before that value is replaced. A file that
// is there but cannot be read is left alone, and nothing is written while that lasts. A failed
// write is said once for its cause, and again only when the cause changes.
#include "engine/io/UserDefault.h"

#include "engine/core/Log.h"
#include "engine/core/RealText.h"
#include "engine/core/Trace.h"
#include "engine/io/DirectoryLock.h"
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

struct StoreState {
    std::string dataDir;                // set by setDataDirectory; "" means the platform's default
    std::string dataDirName = "engine"; // the default's last part, the application's name
    std::function<void()> written;      // told after each successful write
    std::set<std::string> keepsLargest;
    std::set<std::string> keepsSmallest;
    bool sharedLater = false;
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

// Missing: absent, writes go ahead; Damaged: there but not a settings file, moved aside by the
// next write; Unreadable: there but could not be read (permissions, I/O), left alone.
enum class ReadResult { Ok, Missing, Damaged, Unreadable };

// Reads the settings file: only a regular file (a pipe would block, a device never end) and
// only up to the size limit. `why` says what is wrong otherwise.
ReadResult readSettingsFile(const std::string& path, std::string& text, std::string& why)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A path through a file that is not a directory cannot name a file yet either; the
        // write that follows says what is in its way.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        // A link that leads back to itself holds nothing; the link is kept aside like any
        // damaged file, rather than no setting being saved for the whole run.
        std::error_code ec;
        if (errno == ELOOP && fs::is_symlink(fs::symlink_status(path, ec))) {
            why = "it is a loop of symbolic links";
            return ReadResult::Damaged;
        }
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

// A settings file that is a link to a file not there yet is written through, creating the file,
// as long as the directory it would be in exists; otherwise writing would replace the link with
// a file of its own. Where such a link leads, or "".
std::string danglingLink(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return "";
    fs::file_status st = fs::status(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels || fs::exists(st)) return ""; // a loop is damaged
    if (FileUtils::writeTarget(path) != path) return "";
    fs::path link = fs::read_symlink(path, ec);
    return ec ? "" : link.string();
}

// Reads the settings file into `map`. Logs nothing; `why` says what is wrong.
ReadResult readSettings(const std::string& path, ValueMap& map, std::string& why)
{
    map.clear();
    std::string text;
    ReadResult result = readSettingsFile(path, text, why);
    if (result != ReadResult::Ok) return result;
    Value root = readPlist(text, &why);
    if (!root.isNull() && root.getType() != Value::Type::Map) why = "its root is not a dictionary";
    if (root.getType() != Value::Type::Map) return ReadResult::Damaged;
    map = root.asMap();
    return ReadResult::Ok;
}

bool isNumber(const Value& v)
{
    return v.getType() == Value::Type::Integer || v.getType() == Value::Type::Float;
}

// What a trace line shows of a stored value.
std::string tracedText(const Value& v)
{
    return v.getType() == Value::Type::Bool ? (v.asBool() ? "true" : "false") : v.asString();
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
    UserDefault* u = getInstance();
    u->loaded_ = false;
    u->values_.clear();
    u->changed_.clear();
    u->unread_.clear();
    u->problem_.clear();
}

void UserDefault::setKeepsSmallest(const std::string& key)
{
    state().keepsSmallest.insert(key);
}

void UserDefault::setKeepsLargest(const std::string& key)
{
    state().keepsLargest.insert(key);
}

void UserDefault::setSharedLater(bool later)
{
    state().sharedLater = later;
}

void UserDefault::keepBeforeReplacing(const std::string& key)
{
    load();
    if (values_.count(key)) unread_.insert(key);
}

void UserDefault::unread(const std::string& key)
{
    unread_.insert(key);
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

    std::string path = getFilePath();
    removeStaleTemporaries(path);
    if (std::string target = FileUtils::writeTarget(path); target != path) removeStaleTemporaries(target);

    std::string why;
    switch (readSettings(path, values_, why)) {
    case ReadResult::Missing:
        if (std::string link = danglingLink(path); !link.empty())
            log("Settings file %s is a link to %s, whose directory does not exist; using defaults, and "
                "nothing is saved while it is so",
                path.c_str(), link.c_str());
        return; // a fresh installation: every value is its default
    case ReadResult::Unreadable:
        log("Settings file %s cannot be read (%s); using defaults, and leaving it as it is", path.c_str(),
            why.c_str());
        return;
    case ReadResult::Damaged:
        log("Settings file %s is corrupt (%s); using defaults", path.c_str(), why.c_str());
        return;
    case ReadResult::Ok:
        return;
    }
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
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
        unread(key);
        return defaultValue;
    }
    if (v.getType() == Value::Type::Float) {
        double d = v.asDouble();
        bool whole = std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX;
        if (whole) return static_cast<int>(d);
    }
    unread(key);
    return defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (v.getType() == Value::Type::Bool || v.getType() == Value::Type::Integer) return v.asBool();
    unread(key);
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
    unread(key);
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.getType() == Value::Type::String) return it->second.asString();
    unread(key);
    return defaultValue;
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
    changed_.insert(key);
    if (!save(key)) return;
    if (state().written) state().written();
    if (trace::enabled()) {
        // One change is one trace line, whatever the text carries; a count that only grows shows
        // what was stored, which another copy's larger number may have replaced.
        std::string line =
            "setting " + key + " " +
            (state().keepsLargest.count(key) || state().keepsSmallest.count(key) ? tracedText(values_[key])
                                                                                 : traced);
        for (char& ch : line)
            if (ch == '\n' || ch == '\r') ch = ' ';
        trace::emit(line);
    }
}

void UserDefault::mergeShared()
{
    load();
    if (changed_.empty()) {
        // Nothing of this copy's own to add: only see what the others stored.
        ValueMap disk;
        std::string why;
        if (readSettings(getFilePath(), disk, why) == ReadResult::Ok) values_ = std::move(disk);
        return;
    }
    const bool later = state().sharedLater;
    state().sharedLater = false; // this write is the shared one: what it merges is settled
    save(*changed_.begin());
    state().sharedLater = later;
}

void UserDefault::notSaved(const std::string& key, const std::string& cause)
{
    if (cause == problem_) return;
    problem_ = cause;
    log("Setting %s is not saved: %s; nor will later ones be while this lasts", key.c_str(), cause.c_str());
}

bool UserDefault::save(const std::string& key)
{
    const std::string dir = getDataDirectory();
    const std::string path = getFilePath();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec); // a failure is the write's to say
    DirectoryLock lock(dir);

    if (std::string link = danglingLink(path); !link.empty()) {
        notSaved(key, "the settings file " + path + " is a link to " + link +
                          ", whose directory does not exist (the link is left as it is)");
        return false;
    }
    ValueMap disk;
    std::string why;
    const ReadResult read = readSettings(path, disk, why);
    if (read == ReadResult::Unreadable) {
        notSaved(key, "the settings file " + path + " cannot be read (" + why + ")");
        return false;
    }
    // A link to the settings file is kept, and its target written (as editors do); a link to
    // something that is not a file is itself the damaged file.
    const std::string target = FileUtils::writeTarget(path);
    if (read == ReadResult::Damaged) {
        fs::path aside = asideName(target);
        fs::rename(target, aside, ec);
        if (ec) {
            // Writing now would replace the only copy of the damaged file.
            notSaved(key, "could not keep the damaged settings file " + target + " as " + aside.string() +
                              ": " + ec.message());
            return false;
        }
        log("Kept the damaged settings file as %s", aside.c_str());
        disk.clear();
    }
    // Unread values this write replaces, whatever their number. Storage shared later keeps its
    // copy at the shared write: a copy made now would only be of this page's own file.
    std::set<std::string> replaced;
    for (auto it = unread_.begin(); it != unread_.end();) {
        if (state().sharedLater || !changed_.count(*it) || !disk.count(*it)) {
            ++it;
            continue;
        }
        // The file is good but for this value: a copy keeps it, the file itself is written over.
        fs::path aside = asideName(target);
        fs::copy_file(target, aside, ec);
        if (ec) {
            notSaved(key, "could not keep the settings file " + target + " as " + aside.string() +
                              " before replacing its " + *it + ": " + ec.message());
            return false;
        }
        log("Kept the settings file as %s before replacing its %s, which could not be read", aside.c_str(),
            it->c_str());
        replaced.insert(*it);
        it = unread_.erase(it);
    }

    // No file to merge with (none yet, or a damaged one just kept aside): what this copy knows
    // is the best there is, rather than only its own changes.
    ValueMap merged = read == ReadResult::Ok ? disk : values_;
    for (const std::string& k : changed_) {
        auto mine = values_.find(k);
        if (mine == values_.end()) continue;
        auto theirs = disk.find(k);
        const bool bothNumbers = !replaced.count(k) && !unread_.count(k) && theirs != disk.end() &&
                                 isNumber(theirs->second) && isNumber(mine->second);
        if (bothNumbers && state().keepsLargest.count(k) &&
            theirs->second.asDouble() > mine->second.asDouble())
            continue;
        // A best below zero on disk is no best (a damaged value), whatever copy wrote it.
        if (bothNumbers && state().keepsSmallest.count(k) && theirs->second.asDouble() >= 0 &&
            theirs->second.asDouble() < mine->second.asDouble())
            continue;
        merged[k] = mine->second;
    }
    if (!FileUtils::getInstance()->writeValueMapToFile(merged, target, why)) {
        notSaved(key, why);
        return false;
    }
    values_ = std::move(merged);
    if (!state().sharedLater) changed_.clear();
    if (!problem_.empty()) {
        log("Settings are saved again in %s", target.c_str());
        problem_.clear();
    }
    return true;
}

} // namespace engine
