// Whole numbers as typed on a command line or in a script: the whole text, in range, or nothing.
#pragma once

#include <string>

namespace engine {

// True, with `out` set, when `s` is an integer in base ten (an optional sign, then digits only,
// nothing after) from `lo` to `hi`; false for anything else, `out` untouched.
bool parseInteger(const std::string& s, long long lo, long long hi, long long& out);

} // namespace engine
