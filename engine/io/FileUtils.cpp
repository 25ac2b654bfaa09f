// Files: the resource root, search-path look-up, whole-file reads, property lists and their
// atomic writing (a crash mid-write leaves either the old file or the new one, never half of one).
#include "engine/io/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/io/Plist.h"
#include "engine/io/ResourceRoot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Follows symbolic links, so a link to a regular file counts; a directory, a missing path or one
// that cannot be examined gives false, and nothing is thrown because errors go to the unused code.
bool isRegularFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Reads the whole file; on failure leaves a reason in `why`.
bool readWhole(const std::string& path, std::string& out, std::string& why)
{
    out.clear();
    std::error_code ec;
    // On Linux fopen can open a directory for reading and only the later fread fails, so the case
    // is caught first and given a plain reason.
    if (fs::is_directory(path, ec)) {
        why = "it is a directory";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool bad = std::ferror(f) != 0;
    // Saved before fclose, which may overwrite errno.
    int err = errno;
    std::fclose(f);
    if (bad) {
        why = std::strerror(err);
        out.clear();
        return false;
    }
    return true;
}

void syncDirectory(const fs::path& dir)
{
    // The parent path of a bare file name such as "save.plist" is empty, which here means the
    // current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    // The rename is only durable once the directory entry is; a failure here loses nothing now.
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

// Clearing rootFound_ also drops a root given earlier through setResourceRoot: the next look-up
// searches again and overwrites it.
void FileUtils::setResourceRootSearch(const std::string& variable, const std::string& installDir)
{
    rootVariable_ = variable;
    installDir_ = installDir;
    rootFound_ = false;
}

// The search runs on the first call and its result is kept, so a problem is logged once rather
// than at every file look-up. The reference is to the member itself, so its text changes when the
// root does.
const std::string& FileUtils::getResourceRoot()
{
    if (!rootFound_) {
        ResourceRootPlaces places;
        places.envName = rootVariable_;
        const char* env = rootVariable_.empty() ? nullptr : std::getenv(rootVariable_.c_str());
        // A variable that is set but empty counts as unset.
        places.envSet = env && *env;
        if (places.envSet) places.envRoot = env;
        std::error_code ec;
        // On Linux this link leads to the running executable, whatever the working directory; if
        // it cannot be read, exeDir is left unassigned.
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) places.exeDir = exe.parent_path().string();
        places.installDir = installDir_;
        root_ = chooseResourceRoot(places, &rootProblem_);
        if (!rootProblem_.empty()) log("%s", rootProblem_.c_str());
        rootFound_ = true;
    }
    return root_;
}

const std::string& FileUtils::getResourceRootProblem()
{
    // Called for its side effect: rootProblem_ means nothing until the search has run.
    getResourceRoot();
    return rootProblem_;
}

void FileUtils::setResourceRoot(const std::string& dir)
{
    root_ = dir;
    rootProblem_.clear();
    rootFound_ = true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_ = paths;
}

const std::vector<std::string>& FileUtils::getSearchPaths() const
{
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name)
{
    if (name.empty()) return "";
    fs::path given(name);
    if (given.is_absolute()) return isRegularFile(given) ? name : "";
    fs::path root(getResourceRoot());
    for (const std::string& sp : searchPaths_) {
        // Joining an absolute search path replaces the root instead of extending it. The
        // normalising works on the text alone: root "/opt/game", search path "res/hd" and name
        // "../a.png" give "/opt/game/res/a.png".
        fs::path candidate = (root / sp / given).lexically_normal();
        if (isRegularFile(candidate)) return candidate.string();
    }
    fs::path candidate = (root / given).lexically_normal();
    return isRegularFile(candidate) ? candidate.string() : "";
}

bool FileUtils::isFileExist(const std::string& name)
{
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getContents(const std::string& fullPath, std::string& out)
{
    // A relative name is looked up like any resource; one that is not found is read as given.
    std::string path = fullPath;
    // The fallback leaves a relative name to be resolved against the working directory by fopen.
    if (!fs::path(fullPath).is_absolute()) {
        std::string found = fullPathForFilename(fullPath);
        if (!found.empty()) path = found;
    }
    std::string why;
    if (readWhole(path, out, why)) return true;
    log("Could not read file %s: %s", fullPath.c_str(), why.c_str());
    return false;
}

// Shared by the logging and the quiet readers, which differ only in how they report the failure.
// When the file is not found, `path` is empty and `why` is left untouched.
Value FileUtils::readValueFile(const std::string& name, std::string& path, PlistFailure& failure,
                               std::string& why)
{
    failure = PlistFailure::None;
    path = fullPathForFilename(name);
    if (path.empty()) {
        failure = PlistFailure::NotFound;
        return {};
    }
    std::string text;
    if (!readWhole(path, text, why)) {
        failure = PlistFailure::Unreadable;
        return {};
    }
    Value v = readPlist(text, &why);
    if (v.isNull()) failure = PlistFailure::Malformed;
    return v;
}

Value FileUtils::getValueFromFile(const std::string& name)
{
    std::string path, why;
    PlistFailure failure;
    Value v = readValueFile(name, path, failure, why);
    switch (failure) {
    case PlistFailure::None:
        break;
    case PlistFailure::NotFound:
        log("Property list %s not found", name.c_str());
        break;
    case PlistFailure::Unreadable:
        log("Could not read property list %s: %s", path.c_str(), why.c_str());
        break;
    case PlistFailure::Malformed:
        log("Malformed property list %s: %s", path.c_str(), why.c_str());
        break;
    }
    return v;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name)
{
    Value v = getValueFromFile(name);
    // getValueFromFile has already logged the reason, so no second line is written.
    if (v.isNull()) return {};
    if (v.getType() != Value::Type::Map) {
        log("Property list %s does not hold a dictionary at its root", name.c_str());
        return {};
    }
    return v.asMap();
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name, std::string& problem)
{
    std::string path, why;
    PlistFailure failure;
    Value v = readValueFile(name, path, failure, why);
    switch (failure) {
    case PlistFailure::None:
        if (v.getType() == Value::Type::Map) {
            problem.clear();
            return v.asMap();
        }
        problem = "its root is not a dictionary";
        break;
    case PlistFailure::NotFound:
        problem = "not found";
        break;
    case PlistFailure::Unreadable:
        problem = "cannot be read: " + why;
        break;
    case PlistFailure::Malformed:
        problem = "not a property list: " + why;
        break;
    }
    return {};
}

std::string FileUtils::writeTarget(const std::string& path)
{
    std::error_code ec;
    fs::path p = path;
    // Follows the chain one link at a time, because a link whose final target does not exist yet
    // must still be resolved. The loop stops at the first path that is not a link, missing ones
    // included.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        if (hops == 40) return path; // a loop of links
        fs::path link = fs::read_symlink(p, ec);
        if (ec) return path;
        // A relative link is resolved against the directory holding it: "/a/save" pointing to
        // "../b/save" becomes "/a/../b/save", normalised to "/b/save" at the end.
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    fs::file_status st = fs::status(p, ec);
    // An existing target must be a regular file; a missing one needs an existing parent directory.
    // Otherwise the caller gets its own path back.
    if (fs::exists(st) ? !fs::is_regular_file(st) : !fs::is_directory(p.parent_path(), ec)) return path;
    return p.lexically_normal().string();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath)
{
    std::string why;
    if (writeValueMapToFile(map, fullPath, why)) return true;
    // Replaces the first letter of `why`, which works because each failure message of the overload
    // below starts with "could not write"; keep that prefix when adding one.
    log("C%s", why.c_str() + 1); // a line of its own begins with a capital
    return false;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath, std::string& why)
{
    fs::path target(fullPath);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            why = "could not write " + fullPath + ": cannot create its directory (" + ec.message() + ")";
            return false;
        }
    }

    // The temporary file sits beside the target so that the rename never crosses file systems.
    std::string tmpl = fullPath + ".tmp-XXXXXX";
    // mkstemp replaces the six X's in place, so from here tmpl names the file actually created,
    // which the failure paths unlink.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        why = "could not write " + fullPath + ": " + std::strerror(errno);
        return false;
    }
    (void)::fchmod(fd, 0644);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        ::close(fd);
        ::unlink(tmpl.c_str());
        why = "could not write " + fullPath + ": " + std::strerror(err);
        return false;
    }
    std::string text = writePlist(map);
    int err = 0;
    errno = 0;
    // The first error is the one kept: later steps still run, but record theirs only while err is
    // 0. A short write that left errno at 0 is reported as EIO.
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) err = errno ? errno : EIO;
    if (std::fflush(f) != 0 && !err) err = errno;
    // Must follow fflush, since fsync covers only data that has already left the stdio buffer.
    if (::fsync(::fileno(f)) != 0 && !err) err = errno;
    // Closes fd as well, which the stream has owned since fdopen, so it runs even after an error.
    if (std::fclose(f) != 0 && !err) err = errno;
    // Reached with a clean err only, so a failed write never replaces the old file.
    if (!err && std::rename(tmpl.c_str(), fullPath.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmpl.c_str());
        why = "could not write " + fullPath + ": " + std::strerror(err);
        return false;
    }
    syncDirectory(dir);
    return true;
}

} // namespace engine
