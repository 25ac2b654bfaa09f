// Choosing the directory that holds res/ from the places it may be: kept apart from FileUtils
// so that the choice can be tried on made-up directory trees.
#pragma once

#include <string>

namespace engine {

struct ResourceRootPlaces {
    bool envSet = false;    // the application's variable is set (and not empty)
    std::string envRoot;    // its value
    std::string exeDir;     // the directory of the running executable ("" when unknown)
    std::string installDir; // the configured install prefix's share directory (PREFIX/share/NAME)
    std::string envName;    // the variable's name, for the messages ("": the application has none)
};

// The variable's value when set (an explicit choice wins); else the first that holds res/ of: the
// executable's directory, its parent (a build directory inside the source tree), the share
// directory beside the executable's (EXE/../share/NAME, so an installed tree can be moved or staged
// anywhere) and the configured install directory. When none does, the current directory stands in
// and `problem` names every place searched; otherwise `problem` is "".
std::string chooseResourceRoot(const ResourceRootPlaces& places, std::string* problem);

} // namespace engine
