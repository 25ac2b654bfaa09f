// What the comparison of one frame's draw list with the last one's says changed: nothing, the
// places of the pieces that moved, came or went, or the whole frame.
#include "engine/render/FrameDamage.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A flat square of side 10 with its lower-left corner at (x, y); `triangles` adds it as two
// free triangles instead of a quad, which makes it a piece of another kind.
struct Square {
    float x, y;
    bool triangles = false;
};

void build(DrawList& list, const std::vector<Square>& squares)
{
    list.clear();
    const Color4B c{200, 100, 50, 255};
    for (const Square& s : squares) {
        Vertex q[4] = {{s.x, s.y, 0, 1, c},
                       {s.x + 10, s.y, 1, 1, c},
                       {s.x + 10, s.y + 10, 1, 0, c},
                       {s.x, s.y + 10, 0, 0, c}};
        if (s.triangles) {
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            list.addTriangles(nullptr, q, 4, indices, 6);
        } else {
            list.addQuad(nullptr, q);
        }
    }
}

// The areas as "x,y" of their lower-left corners (every square here is 10 x 10), sorted.
std::vector<std::string> corners(const std::vector<Rect>& areas)
{
    std::vector<std::string> out;
    for (const Rect& r : areas) {
        EXPECT_EQ(r.size.width, 10);
        EXPECT_EQ(r.size.height, 10);
        out.push_back(std::to_string(static_cast<int>(r.origin.x)) + "," +
                      std::to_string(static_cast<int>(r.origin.y)));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

TEST(FrameDamageTest, OnlyWhatMovedCameOrWentChanges)
{
    const std::vector<Square> board = {{0, 0}, {20, 0}, {40, 0}, {60, 0}};
    struct Case {
        const char* name;
        std::vector<Square> next;
        FrameDamage::Change change;
        std::vector<std::string> areas;
    } cases[] = {
        {"the same again", board, FrameDamage::Change::Nothing, {}},
        {"one moved", {{0, 0}, {20, 5}, {40, 0}, {60, 0}}, FrameDamage::Change::Areas, {"20,0", "20,5"}},
        {"one added between",
         {{0, 0}, {20, 0}, {90, 90}, {40, 0}, {60, 0}},
         FrameDamage::Change::Areas,
         {"90,90"}},
        {"one added first",
         {{90, 90}, {0, 0}, {20, 0}, {40, 0}, {60, 0}},
         FrameDamage::Change::Areas,
         {"90,90"}},
        {"one added last",
         {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {90, 90}},
         FrameDamage::Change::Areas,
         {"90,90"}},
        {"one taken away", {{0, 0}, {40, 0}, {60, 0}}, FrameDamage::Change::Areas, {"20,0"}},
        {"one added of another kind",
         {{0, 0}, {20, 0}, {90, 90, true}, {40, 0}, {60, 0}},
         FrameDamage::Change::Areas,
         {"90,90"}},
        {"one taken away and one moved after it",
         {{0, 0}, {40, 0}, {60, 7}},
         FrameDamage::Change::Areas,
         {"20,0", "60,0", "60,7"}},
        {"every piece another kind", {{0, 0, true}, {20, 0, true}}, FrameDamage::Change::Whole, {}},
        {"nothing left", {}, FrameDamage::Change::Whole, {}},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        DrawList list;
        std::vector<Rect> areas;
        build(list, board);
        ASSERT_EQ(damage.compare(list, areas), FrameDamage::Change::Whole) << "the first frame";
        build(list, c.next);
        EXPECT_EQ(damage.compare(list, areas), c.change) << c.name;
        EXPECT_EQ(corners(areas), c.areas) << c.name;
        // And back: what came goes, what went comes back, in the same places.
        if (c.change != FrameDamage::Change::Areas) continue;
        build(list, board);
        EXPECT_EQ(damage.compare(list, areas), FrameDamage::Change::Areas) << c.name << ", back";
        EXPECT_EQ(corners(areas), c.areas) << c.name << ", back";
    }
}

TEST(FrameDamageTest, AfterForgettingTheNextFrameIsWhole)
{
    FrameDamage damage;
    DrawList list;
    std::vector<Rect> areas;
    build(list, {{0, 0}});
    damage.compare(list, areas);
    damage.forget();
    EXPECT_EQ(damage.compare(list, areas), FrameDamage::Change::Whole);
    EXPECT_EQ(damage.compare(list, areas), FrameDamage::Change::Nothing);
}
