// What the cover planner leaves to draw of a frame's pieces, placed from the top down: pieces
// hidden by opaque ones above, the visible parts of those partly hidden, and when it gives up.
#include "engine/render/CoverPlanner.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Placed {
    PixelRect bounds;
    bool covers = false;
    bool exact = true;
};

// Places the pieces top first and returns each one's part count, with the parts of the last.
std::vector<int> placeAll(CoverPlanner& planner, const std::vector<Placed>& topDown,
                          std::vector<PixelRect>* lastParts = nullptr)
{
    planner.begin();
    std::vector<int> counts;
    int first = 0;
    for (const Placed& p : topDown) {
        counts.push_back(planner.place(p.bounds, p.covers, p.exact, first));
        if (lastParts && counts.back() > 0)
            lastParts->assign(planner.parts().begin() + first,
                              planner.parts().begin() + first + counts.back());
    }
    return counts;
}

long long area(const std::vector<PixelRect>& rs)
{
    long long sum = 0;
    for (const PixelRect& r : rs)
        sum += static_cast<long long>(r.w) * r.h;
    return sum;
}

} // namespace

TEST(CoverPlanner, DecidesHowEachPieceBelowACoverIsDrawn)
{
    const PixelRect cover{10, 10, 100, 100};
    struct Case {
        const char* name;
        Placed below;
        int expected; // -1 whole, 0 not at all, n parts
    } cases[] = {
        {"inside the cover", {{20, 20, 10, 10}}, 0},
        {"the cover's own rectangle", {{10, 10, 100, 100}}, 0},
        {"beside it, edges touching", {{110, 10, 10, 10}}, -1},
        {"sticking out to the right", {{100, 20, 20, 10}}, 1},
        {"across a corner", {{100, 100, 20, 20}}, 2},
        {"around it", {{0, 0, 120, 120}}, 4},
        {"partly hidden but not exact when cut", {{100, 20, 20, 10}, false, false}, -1},
    };
    CoverPlanner planner;
    for (const Case& c : cases) {
        std::vector<PixelRect> parts;
        const auto counts = placeAll(planner, {{cover, true}, c.below}, &parts);
        EXPECT_EQ(counts[0], -1) << c.name;
        ASSERT_EQ(counts[1], c.expected) << c.name;
        if (c.expected <= 0) continue;
        // The parts are what the cover leaves of the piece: none inside it, and all the rest.
        PixelRect overlap;
        for (const PixelRect& p : parts)
            EXPECT_FALSE(CoverPlanner::intersect(p, cover, overlap)) << c.name;
        CoverPlanner::intersect(c.below.bounds, cover, overlap);
        EXPECT_EQ(area(parts), static_cast<long long>(c.below.bounds.w) * c.below.bounds.h -
                                   static_cast<long long>(overlap.w) * overlap.h)
            << c.name;
    }
}

TEST(CoverPlanner, OnlyOpaquePiecesThatShowCover)
{
    CoverPlanner planner;
    // A see-through piece above hides nothing.
    EXPECT_EQ(placeAll(planner, {{{0, 0, 50, 50}, false}, {{10, 10, 5, 5}}})[1], -1);
    // Covers add up: two halves hide what lies under both.
    EXPECT_EQ(placeAll(planner, {{{0, 0, 25, 50}, true}, {{25, 0, 25, 50}, true}, {{10, 10, 30, 5}}})[2], 0);
    // A small cover inside a big one changes nothing below, and one hidden itself covers nothing
    // more than what hid it.
    EXPECT_EQ(placeAll(planner, {{{0, 0, 100, 100}, true}, {{10, 10, 5, 5}, true}, {{90, 90, 20, 20}}})[2],
              2);
}

TEST(CoverPlanner, DrawsWholeWhatIsCutTooFine)
{
    // A row of small covers across a wide piece cuts it into more parts than are worth clipping.
    std::vector<Placed> pieces;
    for (int i = 0; i < 20; ++i)
        pieces.push_back({{i * 10, 0, 5, 5}, true});
    pieces.push_back({{0, 0, 200, 10}});
    CoverPlanner planner;
    EXPECT_EQ(placeAll(planner, pieces).back(), -1);
    // Three cuts are still clipped.
    pieces.erase(pieces.begin() + 3, pieces.end() - 1);
    EXPECT_GT(placeAll(planner, pieces).back(), 0);
}

TEST(CoverPlanner, EmptyRectanglesMeetNothing)
{
    PixelRect out;
    EXPECT_FALSE(CoverPlanner::intersect({0, 0, 0, 10}, {0, 0, 10, 10}, out));
    EXPECT_FALSE(CoverPlanner::intersect({0, 0, 10, 10}, {10, 0, 10, 10}, out));
    ASSERT_TRUE(CoverPlanner::intersect({0, 0, 10, 10}, {5, -5, 10, 10}, out));
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.w, 5);
    EXPECT_EQ(out.h, 5);
}
