// Real numbers to and from text; see RealText.h for why there are two ways.
#include "engine/core/RealText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The fewest significant digits of %g that read back to the same value.
template <typename Real> std::string shortestByRoundTrip(Real value, int maxDigits)
{
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(buf, nullptr)) == value) break;
    }
    return buf;
}

} // namespace

std::string shortestTextByRoundTrip(double value)
{
    return shortestByRoundTrip(value, 17);
}

std::string shortestTextByRoundTrip(float value)
{
    return shortestByRoundTrip(value, 9);
}

std::from_chars_result readRealByStrtod(const char* begin, const char* end, double& value)
{
    // strtod also takes leading space, a '+' and hexadecimal, which from_chars refuses.
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+')
        return {begin, std::errc::invalid_argument};
    std::string text(begin, end);
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        value = sign ? -0.0 : 0.0; // from_chars reads the "0" and stops at the x
        return {begin + sign + 1, std::errc()};
    }
    errno = 0;
    char* stop = nullptr;
    double v = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
    const char* ptr = begin + (stop - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = v;
    return {ptr, std::errc()};
}

#if defined(__cpp_lib_to_chars)
std::string shortestText(double value)
{
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : shortestTextByRoundTrip(value);
}

std::string shortestText(float value)
{
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : shortestTextByRoundTrip(value);
}

std::from_chars_result readReal(const char* begin, const char* end, double& value)
{
    return std::from_chars(begin, end, value);
}
#else
std::string shortestText(double value)
{
    return shortestTextByRoundTrip(value);
}

std::string shortestText(float value)
{
    return shortestTextByRoundTrip(value);
}

std::from_chars_result readReal(const char* begin, const char* end, double& value)
{
    return readRealByStrtod(begin, end, value);
}
#endif

} // namespace engine
