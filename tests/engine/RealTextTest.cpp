// Real numbers to text and back: the standard library's way and the printf / strtod way the
// browser build uses must agree on every value a settings file or an atlas holds.
#include "engine/core/RealText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Takes real numbers through both conversions and compares the two implementations of each. The
// first test writes values with shortestTextByRoundTrip, reads them back with strtod and holds the
// digit count against that of shortestText. The second feeds one table of texts to readReal and
// readRealByStrtod, which must agree on the error code, on the characters taken and on the value.
TEST(RealTextTest, ShortestTextReadsBackExactlyAndIsNoLongerThanTheLibrarys)
{
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3,
                              100.0,
                              123456789012.0,
                              1e100,
                              1e-5,
                              -2.5e-300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min()};
    for (double v : doubles) {
        const std::string ours = engine::shortestTextByRoundTrip(v);
        EXPECT_EQ(std::strtod(ours.c_str(), nullptr), v) << ours;
        // The comparison above cannot tell -0.0 from 0.0, which are equal, so the sign is checked
        // by itself.
        EXPECT_EQ(std::signbit(std::strtod(ours.c_str(), nullptr)), std::signbit(v)) << ours;
        // Digits only (a printf form may write 100 as 1e+02, which reads the same).
        auto digits = [](const std::string& s) {
            std::string d = s.substr(0, s.find_first_of("eE"));
            // Zeros are not counted, so neither a leading "0." nor padding matters: 0.1 counts 1
            // digit and 123456789012 counts 11.
            return std::count_if(d.begin(), d.end(), [](char c) { return c >= '1' && c <= '9'; });
        };
        EXPECT_LE(digits(ours), digits(engine::shortestText(v))) << ours << " vs " << engine::shortestText(v);
    }
    for (float v : {0.1f, 16.7f, 1.0f / 3, 3.4e38f, 1e-45f}) {
        const std::string ours = engine::shortestTextByRoundTrip(v);
        EXPECT_EQ(static_cast<float>(std::strtod(ours.c_str(), nullptr)), v) << ours;
    }
    EXPECT_EQ(engine::shortestTextByRoundTrip(0.1), "0.1");
    // The text need only single out the value among floats. As a double 0.1f is about 0.100000001,
    // yet "0.1" is enough to get the same float back.
    EXPECT_EQ(engine::shortestTextByRoundTrip(0.1f), "0.1");
}

TEST(RealTextTest, BothReadersTakeAndRefuseTheSameTexts)
{
    struct Case {
        const char* text;
        std::errc ec;
        size_t read; // characters taken
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Plain strtod would take "0x10" as 16 and accept "+1" and " 1". Here the hexadecimal forms
    // must stop before the x, leaving 0 or -0.0, and a leading plus or space is refused.
    const Case cases[] = {
        {"2.5", std::errc(), 3, 2.5},
        {"-1e3", std::errc(), 4, -1000},
        {"7x", std::errc(), 1, 7},
        {"0x10", std::errc(), 1, 0},
        {"-0x1p3", std::errc(), 2, -0.0},
        {"inf", std::errc(), 3, inf},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        for (auto read : {&engine::readReal, &engine::readRealByStrtod}) {
            double v = 0;
            const char* end = c.text + std::strlen(c.text);
            auto [ptr, ec] = read(c.text, end, v);
            EXPECT_EQ(ec, c.ec) << '"' << c.text << '"';
            if (ec == std::errc::invalid_argument) continue;
            EXPECT_EQ(static_cast<size_t>(ptr - c.text), c.read) << '"' << c.text << '"';
            // An out-of-range text still has its length checked (5 for "1e999"), but the value
            // left in v is not compared, so the 0 in that row has no meaning.
            if (ec == std::errc()) {
                EXPECT_EQ(v, c.value) << '"' << c.text << '"';
                EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
            }
        }
    }
}

} // namespace
