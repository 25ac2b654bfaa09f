// The seeded random source: a seed must give the same draws whatever the standard library (the
// desktop's and the browser build's differ in their distributions).
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(RandomTest, ASeedGivesTheSameIntegersOnEveryBuild)
{
    engine::Random r(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(r.nextInt(0, 99));
    // Recorded once; the mapping from the generator's 64 bits is our own, not the library's.
    EXPECT_EQ(draws, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(RandomTest, IntegersCoverTheirClosedRangeAndNoMore)
{
    engine::Random r(7);
    for (auto [lo, hi] : {std::pair{0, 0}, std::pair{-3, 3}, std::pair{5, 6}, std::pair{INT_MIN, INT_MAX}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int v = r.nextInt(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        if (static_cast<long long>(hi) - lo < 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
        }
    }
    EXPECT_EQ(r.nextInt(4, 2), 4) << "an empty range gives its low end";
}

} // namespace
