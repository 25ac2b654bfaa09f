// The settings store: values by key, each written to disk the moment it is set, as the XML
// property list settings.plist in the data directory.
#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <string>

namespace engine {

class UserDefault {
  public:
    static UserDefault* getInstance();
    // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME being the application's (set at start).
    static void setDataDirectoryName(const std::string& name);
    // Replaces that default. Must be set before first use to take effect (--data-dir does that);
    // it also drops what was loaded so the next read reloads.
    static void setDataDirectory(const std::string& dir);
    static std::string getDataDirectory();
    std::string getFilePath() const;
    // Called after each successful write of the file: a browser page copies its storage to
    // disk then.
    static void setWrittenListener(std::function<void()> listener);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // The stored value as it is, of whatever type; null when there is none.
    Value getValueForKey(const std::string& key);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

  private:
    void load();
    void set(const std::string& key, Value value, const std::string& traced);

    bool loaded_ = false;
    ValueMap values_;
};

} // namespace engine
