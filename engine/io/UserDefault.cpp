// The settings store: loaded once from settings.plist, written whole and atomically on every
// change. A damaged file is never lost: it stays untouched until a setting changes, and is then
// moved aside to settings.plist.corrupt before the new file takes its place.
#include "engine/io/UserDefault.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

struct StoreState {
    std::string dataDir;                // set by setDataDirectory; "" means the platform's default
    std::string dataDirName = "engine"; // the default's last part, the application's name
    bool damaged = false;               // the file on disk could not be read and is still there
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
    state().damaged = false;
    UserDefault* u = getInstance();
    u->loaded_ = false;
    u->values_.clear();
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
    state().damaged = false;

    std::string path = getFilePath();
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (!exists && !ec) return; // a fresh installation: every value is its default

    std::string text;
    if (ec || fs::is_directory(path, ec)) {
        log("Settings file %s cannot be read (%s); using defaults", path.c_str(),
            ec ? ec.message().c_str() : "it is a directory");
        state().damaged = true;
        return;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("Settings file %s cannot be read (%s); using defaults", path.c_str(), std::strerror(errno));
        state().damaged = true;
        return;
    }
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        log("Settings file %s cannot be read (read error); using defaults", path.c_str());
        state().damaged = true;
        return;
    }

    std::string why;
    Value root = readPlist(text, &why);
    if (!root.isNull() && root.getType() != Value::Type::Map) why = "its root is not a dictionary";
    if (root.getType() != Value::Type::Map) {
        log("Settings file %s is corrupt (%s); using defaults", path.c_str(), why.c_str());
        state().damaged = true;
        return;
    }
    values_ = root.asMap();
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
    char shortest[32];
    auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, value);
    double d = 0;
    if (ec == std::errc() && std::from_chars(shortest, end, d).ec == std::errc() &&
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
    if (state().damaged) {
        std::string aside = path + ".corrupt";
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec)
            log("Could not keep the damaged settings file %s as %s: %s", path.c_str(), aside.c_str(),
                ec.message().c_str());
        else
            log("Kept the damaged settings file as %s", aside.c_str());
        state().damaged = false;
    }
    FileUtils::getInstance()->writeValueMapToFile(values_, path);
    if (trace::enabled()) {
        // One change is one trace line, whatever the text carries.
        std::string line = "setting " + key + " " + traced;
        for (char& ch : line)
            if (ch == '\n' || ch == '\r') ch = ' ';
        trace::emit(line);
    }
}

} // namespace engine
