// XML property lists to and from value trees: the format of the settings file, the language
// files and the sprite atlases.
#pragma once

#include "engine/core/Value.h"

#include <string>

namespace engine {

// Reads the text of an XML property list (a <plist> element holding one value, or a bare
// value element) into its value tree: dict, array, string, integer, real, true and false;
// date and data read as their text. On malformed input gives a null value and, when `error`
// is given, a one-line reason with the line number where it can be told.
Value readPlist(const std::string& xmlText, std::string* error);

// The dictionary as an XML property list that readPlist reads back to the same tree. Null
// values have no property-list form and are left out.
std::string writePlist(const ValueMap& map);

} // namespace engine
