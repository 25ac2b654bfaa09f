// Choosing the directory that holds res/ from the places it may be: kept apart from FileUtils
// so that the choice can be tried on made-up directory trees.
#pragma once

#include <string>

namespace engine {

struct ResourceRootPlaces {
    bool envSet = false;    // MIRROWEND_ROOT is set (and not empty)
    std::string envRoot;    // its value
    std::string exeDir;     // the directory of the running executable ("" when unknown)
    std::string installDir; // the install prefix's share directory
};

// $MIRROWEND_ROOT when set; else the first of the executable's directory, its parent (a build
// directory inside the source tree) and the install directory that holds res/. When none does,
// the current directory stands in. `problem` gets a one-line reason to log, or "".
std::string chooseResourceRoot(const ResourceRootPlaces& places, std::string* problem);

} // namespace engine
