// Real numbers to and from text in the C locale: the shortest text that reads back to the same
// value, and a strict reader. The floating-point std::to_chars / std::from_chars where the
// standard library has them; a round-trip search on printf and strtod where it does not (the
// browser build's library).
#pragma once

#include <charconv>
#include <string>

namespace engine {

// The shortest decimal text that reads back to exactly this value ("0.1", "1e+100", "nan").
std::string shortestText(double value);
std::string shortestText(float value);
// std::from_chars for a double in the general format: no leading space or '+', no hex; ptr is
// where the reading stopped, ec is invalid_argument when nothing was read and
// result_out_of_range when the value does not fit.
std::from_chars_result readReal(const char* begin, const char* end, double& value);

// The printf / strtod ways, used where the library lacks the others; here so both can be tested.
std::string shortestTextByRoundTrip(double value);
std::string shortestTextByRoundTrip(float value);
std::from_chars_result readRealByStrtod(const char* begin, const char* end, double& value);

} // namespace engine
