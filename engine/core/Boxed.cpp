// Readings of a boxed text as a number or a truth value.
#include "engine/core/Boxed.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

int String::intValue() const
{
    return std::atoi(value_.c_str());
}
float String::floatValue() const
{
    return static_cast<float>(std::atof(value_.c_str()));
}

bool String::boolValue() const
{
    std::string s = value_;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "1" || s == "true" || s == "yes";
}

} // namespace engine
