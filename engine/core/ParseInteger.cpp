// Whole numbers as typed: strtoll, held to the whole text and a range.
#include "engine/core/ParseInteger.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

bool parseInteger(const std::string& s, long long lo, long long hi, long long& out)
{
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace engine
