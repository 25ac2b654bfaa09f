// The radial progress display: the triangle fan it draws at 0, 25, 50 and 100 %, clipped to
// the sprite's rectangle, with the sprite's picture and colour.
#include "tests/support/Stage.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Draws a ProgressTimer on the test stage at chosen percentages and compares the triangles with
// points worked out by hand. make() anchors the timer's lower left corner at the scene's origin,
// so vertex positions can be read as places inside the sprite. fanOf() then reduces the draw list
// to points, picture coordinates, a triangle count and a total area. Within a test the timer keeps
// its state from one draw to the next, so later checks depend on the setters called before them.
struct Fan {
    std::vector<Vec2> points;
    std::vector<Vec2> uvs;
    int triangles = 0;
    float area = 0;
};

Fan fanOf(const DrawList& list)
{
    Fan fan;
    for (const Vertex& v : list.vertices()) {
        fan.points.push_back({v.x, v.y});
        fan.uvs.push_back({v.u, v.v});
    }
    const auto& idx = list.indices();
    fan.triangles = static_cast<int>(idx.size() / 3);
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for the
    // empty list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec2 a = fan.points[static_cast<size_t>(idx[i])], b = fan.points[static_cast<size_t>(idx[i + 1])],
             c = fan.points[static_cast<size_t>(idx[i + 2])];
        // Half the cross product of two sides. Its sign depends on the winding, so fabs lets a
        // clockwise and an anticlockwise sweep both add up.
        fan.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return fan;
}

class ProgressTimerTest : public StageTest {
  protected:
    RefPtr<ProgressTimer> make(float w, float h)
    {
        texture = testsupport::makeTexture(static_cast<int>(w), static_cast<int>(h));
        auto sprite = Sprite::createWithSpriteFrame(testsupport::makeFrame(texture, {0, 0, w, h}));
        sprite->setColor({184, 33, 49});
        auto timer = ProgressTimer::create(sprite);
        timer->setAnchorPoint({0, 0});
        scene->addChild(timer);
        return timer;
    }
    RefPtr<Texture> texture;
};

} // namespace

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock)
{
    auto timer = make(40, 40);
    EXPECT_EQ(timer->getContentSize(), Size(40, 40));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);

    EXPECT_TRUE(draw().vertices().empty()) << "0 % draws nothing";

    timer->setPercentage(25);
    Fan quarter = fanOf(draw());
    // A quarter turn: the centre, 12 o'clock, the corner passed on the way, then 3 o'clock. That
    // is a 20 x 20 square, hence the area of 400.
    EXPECT_EQ(quarter.points, (std::vector<Vec2>{{20, 20}, {20, 40}, {40, 40}, {40, 20}}));
    EXPECT_EQ(quarter.triangles, 2);
    EXPECT_FLOAT_EQ(quarter.area, 400);
    EXPECT_EQ(quarter.uvs[3], Vec2(1, 0.5f)) << "the right-hand middle of the picture";
    EXPECT_EQ(draw().batches()[0].texture, texture.get());
    EXPECT_EQ(draw().vertices()[0].color, Color4B(184, 33, 49, 255));

    timer->setPercentage(100);
    Fan full = fanOf(draw());
    // The centre, 12 o'clock, four corners and 12 o'clock again make 7 points, and a fan of 7
    // points has 5 triangles.
    EXPECT_EQ(full.triangles, 5);
    EXPECT_FLOAT_EQ(full.area, 1600);
    EXPECT_EQ(full.points.front(), Vec2(20, 20));
    EXPECT_EQ(full.points[1], full.points.back()) << "closes at 12 o'clock";

    timer->setPercentage(250);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(0);
    EXPECT_TRUE(draw().vertices().empty());
}

TEST_F(ProgressTimerTest, RadialIsClippedToANonSquareRectangle)
{
    auto timer = make(40, 20);
    timer->setPercentage(50);
    Fan half = fanOf(draw());
    EXPECT_EQ(half.points, (std::vector<Vec2>{{20, 10}, {20, 20}, {40, 20}, {40, 0}, {20, 0}}));
    EXPECT_FLOAT_EQ(half.area, 400);

    timer->setPercentage(12.5f); // 45 degrees meets the top edge at x = 30
    Fan eighth = fanOf(draw());
    ASSERT_EQ(eighth.points.size(), 3u);
    // The centre is (20, 10) and the top edge 10 above it, so a 45 degree ray also goes 10 to the
    // right.
    EXPECT_NEAR(eighth.points[2].x, 30, 1e-4f);
    EXPECT_NEAR(eighth.points[2].y, 20, 1e-4f);
}

TEST_F(ProgressTimerTest, ReverseSweepsAnticlockwiseAndBarFillsFromTheLeft)
{
    auto timer = make(40, 40);
    timer->setReverseDirection(true);
    timer->setPercentage(25);
    Fan quarter = fanOf(draw());
    EXPECT_EQ(quarter.points, (std::vector<Vec2>{{20, 20}, {20, 40}, {0, 40}, {0, 20}}));
    EXPECT_FLOAT_EQ(quarter.area, 400);

    timer->setReverseDirection(false);
    timer->setType(ProgressTimer::Type::Bar);
    // The percentage is still 25 from above, so the bar is 40 x 0.25 = 10 wide.
    Fan bar = fanOf(draw());
    EXPECT_EQ(bar.points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 40}, {0, 40}}));
    EXPECT_EQ(bar.uvs[1], Vec2(0.25f, 1));
}
