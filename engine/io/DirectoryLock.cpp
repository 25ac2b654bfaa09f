// The directory's lock is flock(2) on the directory itself: it leaves no file behind and the
// kernel drops it when a killed process's descriptors close, so no stale lock can outlive a copy.
#include "engine/io/DirectoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DirectoryLock::DirectoryLock(const std::string& dir)
{
    fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // A file system without locks: go on unlocked rather than not save at all.
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

DirectoryLock::~DirectoryLock()
{
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
