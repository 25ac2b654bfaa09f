// Files: the resource root that holds res/, the replaceable search paths, full-path look-up and
// reading files whole, property lists included.
#pragma once

#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // Where getResourceRoot looks besides the executable's directory: the environment variable
    // that names the root ("": none) and the installed data directory ("": none). The
    // application names both; the next getResourceRoot searches again.
    void setResourceRootSearch(const std::string& variable, const std::string& installDir);
    // The directory that holds res/: the variable's value when it is set; else beside the
    // executable; else the installed data directory. Found once; setResourceRoot replaces it.
    const std::string& getResourceRoot();
    void setResourceRoot(const std::string& dir);
    // Why the resource root found holds no res/ (naming every place searched), or "" when it does.
    const std::string& getResourceRootProblem();

    // Search paths are relative to the resource root (or absolute). A name is looked up in each
    // search path in order, then in the resource root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const;
    // The full path of an existing file, or "" when none is found (absolute names stand as given).
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);

    // Whole-file reads; "" and false on failure, with a log line naming the file.
    bool getContents(const std::string& fullPath, std::string& out);
    // A property list read into a dictionary; empty, with a log line naming the file, when the
    // file is missing, malformed or its root is not a dictionary.
    ValueMap getValueMapFromFile(const std::string& name);
    // The same, quiet: what is wrong goes to `problem` ("not found", "cannot be read: ...", "not
    // a property list: ...", "its root is not a dictionary"; "" when nothing is), for a caller
    // that says it in words of its own.
    ValueMap getValueMapFromFile(const std::string& name, std::string& problem);
    // Any property list: its root value, or null with a log line.
    Value getValueFromFile(const std::string& name);
    // Writes a dictionary as an XML property list atomically: a temporary file in the same
    // directory, flushed, then renamed over the target. False with a log line on failure.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);
    // The same, quiet: why it failed goes to `why` ("could not write PATH: REASON"), for a caller
    // that says it once rather than at every write.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath, std::string& why);
    // Where a write to `path` should go: the target of a symbolic link that leads to a regular
    // file (or to none yet), so that the link survives; otherwise `path` itself.
    static std::string writeTarget(const std::string& path);

  private:
    enum class PlistFailure { None, NotFound, Unreadable, Malformed };
    // A property list's root value, or null with the failure, the full path and why.
    Value readValueFile(const std::string& name, std::string& path, PlistFailure& failure, std::string& why);

    std::string root_;
    std::string rootProblem_;
    bool rootFound_ = false;
    std::string rootVariable_;
    std::string installDir_;
    std::vector<std::string> searchPaths_;
};

} // namespace engine
