// The settings store: values by key, each written to disk the moment it is set, as the XML
// property list settings.plist in the data directory. Two running copies of the program may share
// that file: each write merges with what is on disk, so a change of one copy is never undone by
// the other's next write.
#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <set>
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
    // The key holds a count that only grows (the furthest level): a write never stores a number
    // below the one on disk, whichever copy wrote that; the store then reads the larger one.
    static void setKeepsLargest(const std::string& key);
    // The key holds a best that only shrinks (a fastest time): a write never stores a number
    // above the one on disk, whichever copy wrote that.
    static void setKeepsSmallest(const std::string& key);
    // The value stored under the key could not be read as what it should be: the first write that
    // replaces it keeps the file first, as a damaged file is kept, so the value is not lost. The
    // typed getters call this themselves when a stored value has the wrong type.
    void keepBeforeReplacing(const std::string& key);
    // For storage that other copies see only later (a browser page's copy of its storage): the
    // changes of this run stay this copy's own, merged again at every write, until mergeShared,
    // called once the shared copy has been read in over the file, merges them into it.
    static void setSharedLater(bool later);
    void mergeShared();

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
    // Reads the file again and writes it with this copy's changes merged in, under the data
    // directory's lock; false (said once per cause) when nothing could be written.
    bool save(const std::string& key);
    void notSaved(const std::string& key, const std::string& cause);
    // A stored value that a typed getter could not read.
    void unread(const std::string& key);

    bool loaded_ = false;
    ValueMap values_;
    std::set<std::string> changed_; // set in this run and not yet merged into the shared file
    std::set<std::string> unread_;  // stored values that could not be read, kept before replaced
    std::string problem_;           // why the last write failed, already said; "" after a success
};

} // namespace engine
