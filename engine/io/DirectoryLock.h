// An exclusive lock on a directory for as long as the object lives, so that two running copies of
// the program take turns at reading, merging and writing the files in it.
#pragma once

#include <string>

namespace engine {

class DirectoryLock {
  public:
    // Waits for the lock; when the directory cannot be opened nothing is locked (the write that
    // follows then fails on its own and says why).
    explicit DirectoryLock(const std::string& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    int fd_ = -1;
};

} // namespace engine
