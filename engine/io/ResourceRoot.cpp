// The choice of the resource root among the environment, the executable's place and the install
// prefix.
#include "engine/io/ResourceRoot.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

bool holdsRes(const std::string& dir)
{
    // Without this check an empty name would become the relative path "res" and be tested against
    // the current directory.
    if (dir.empty()) return false;
    std::error_code ec;
    // With the error code passed in, a place that is missing or cannot be examined counts as
    // holding no res/ instead of throwing.
    return fs::is_directory(fs::path(dir) / "res", ec);
}

} // namespace

std::string chooseResourceRoot(const ResourceRootPlaces& places, std::string* problem)
{
    if (problem) problem->clear();
    if (places.envSet) {
        if (!holdsRes(places.envRoot) && problem)
            *problem =
                places.envName + "=" + places.envRoot + " holds no res/ directory; resources will be missing";
        // Returned even when the check above failed: a set variable is never passed over for
        // another place, only reported.
        return places.envRoot;
    }
    std::vector<std::string> searched;
    if (!places.exeDir.empty()) {
        fs::path exe(places.exeDir);
        searched.push_back(exe.string());
        searched.push_back(exe.parent_path().string());
        // An installed tree keeps its data in PREFIX/share/NAME beside PREFIX/bin, wherever it lies.
        fs::path name = fs::path(places.installDir).filename();
        // With exeDir /opt/g/bin and installDir /usr/share/game this adds /opt/g/share/game; an
        // installDir that is empty or ends in a slash has no last part and adds nothing.
        if (!name.empty())
            searched.push_back((exe.parent_path() / "share" / name).lexically_normal().string());
    }
    if (!places.installDir.empty()) searched.push_back(places.installDir);
    // The order of the list is the priority, and a hit leaves `problem` cleared.
    for (const std::string& dir : searched)
        if (holdsRes(dir)) return dir;

    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (problem) {
        std::string list;
        for (const std::string& dir : searched)
            list += (list.empty() ? "" : ", ") + dir;
        *problem =
            "No resource root holds res/ (looked in " + (list.empty() ? "<nowhere>" : list) + ")" +
            (places.envName.empty() ? "" : "; set " + places.envName + " to the directory that holds res/");
    }
    // If the current directory cannot be read, cwd is empty and "." stands in.
    return cwd.empty() ? std::string(".") : cwd;
}

} // namespace engine
