// The choice of the resource root among the environment, the executable's place and the install
// prefix.
#include "engine/io/ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

bool holdsRes(const std::string& dir)
{
    if (dir.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(dir) / "res", ec);
}

} // namespace

std::string chooseResourceRoot(const ResourceRootPlaces& places, std::string* problem)
{
    if (problem) problem->clear();
    if (places.envSet) {
        if (!holdsRes(places.envRoot) && problem)
            *problem =
                "MIRROWEND_ROOT=" + places.envRoot + " holds no res/ directory; resources will be missing";
        return places.envRoot;
    }
    std::string parent;
    if (!places.exeDir.empty()) parent = fs::path(places.exeDir).parent_path().string();
    for (const std::string& dir : {places.exeDir, parent, places.installDir})
        if (holdsRes(dir)) return dir;

    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (problem)
        *problem = "No resource root holds res/ (looked in " +
                   (places.exeDir.empty() ? "<unknown>" : places.exeDir) + ", " +
                   (parent.empty() ? "<unknown>" : parent) + " and " + places.installDir +
                   "); set MIRROWEND_ROOT to the directory that holds res/";
    return cwd.empty() ? std::string(".") : cwd;
}

} // namespace engine
