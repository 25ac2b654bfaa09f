// Nine-slice sprites: corners keep their size when stretched, shrink together when the
// content is too small, and sample the right parts of the picture.
#include "tests/support/Stage.h"

#include "engine/scene/Scale9Sprite.h"

#include <set>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Draws nine-slice sprites at several sizes and checks where the slices are cut, both on the stage
// and in the texture. gridOf() boils the vertices down to the distinct lines of the grid, so a
// test can state four short lists instead of every corner of nine patches. The sprites are
// anchored at their lower left corner, which makes the x and y lines read as distances from the
// sprite's edges.
struct Grid {
    std::vector<float> xs, ys, us, vs; // distinct grid lines, ascending
};

Grid gridOf(const DrawList& list)
{
    // A set sorts the values and drops repeats, so corners shared by neighbouring patches leave
    // one line. The match is exact: two lines apart by a rounding error would show up as an extra
    // entry.
    std::set<float> xs, ys, us, vs;
    for (const Vertex& v : list.vertices()) {
        xs.insert(v.x);
        ys.insert(v.y);
        us.insert(v.u);
        vs.insert(v.v);
    }
    return {{xs.begin(), xs.end()}, {ys.begin(), ys.end()}, {us.begin(), us.end()}, {vs.begin(), vs.end()}};
}

class Scale9Test : public StageTest {
  protected:
    // A 30 x 30 frame in the middle of a 60 x 60 texture.
    RefPtr<Scale9Sprite> make()
    {
        texture = testsupport::makeTexture(60, 60);
        auto sprite = Scale9Sprite::createWithSpriteFrame(testsupport::makeFrame(texture, {15, 15, 30, 30}));
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        return sprite;
    }
    RefPtr<Texture> texture;
};

} // namespace

TEST_F(Scale9Test, StretchingKeepsTheCornersAndSamplesThePictureAtTheInsets)
{
    auto sprite = make();
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    EXPECT_EQ(sprite->getCapInsets(), Rect(10, 10, 10, 10)) << "the middle third of each side";
    sprite->setContentSize({100, 60});
    DrawList list = draw();
    // Nine patches of two triangles, three indices each.
    ASSERT_EQ(list.indices().size(), 54u);
    Grid g = gridOf(list);
    EXPECT_EQ(g.xs, (std::vector<float>{0, 10, 90, 100}));
    EXPECT_EQ(g.ys, (std::vector<float>{0, 10, 50, 60}));
    // The frame starts at pixel 15, so the cuts lie at 15 + 10 = 25 and 45 - 10 = 35 of the
    // texture's 60 pixels.
    EXPECT_EQ(g.us, (std::vector<float>{15.0f / 60, 25.0f / 60, 35.0f / 60, 45.0f / 60}));
    EXPECT_EQ(g.vs, (std::vector<float>{15.0f / 60, 25.0f / 60, 35.0f / 60, 45.0f / 60}));
}

TEST_F(Scale9Test, ContentSmallerThanTheCornersShrinksThemInProportion)
{
    auto sprite = make();
    sprite->setCapInsets({6, 12, 12, 6}); // left 6, right 12, top 12, bottom 12
    sprite->setContentSize({9, 100});
    Grid g = gridOf(draw());
    // The sides need 6 + 12 = 18 but have 9, so both are halved to 3 and 6. The centre has no
    // width, its two edges coincide at 3, and three lines remain instead of four.
    EXPECT_EQ(g.xs, (std::vector<float>{0, 3, 9})) << "6 : 12 scaled to fit 9, no centre";
    EXPECT_EQ(g.ys, (std::vector<float>{0, 12, 88, 100}));
}

TEST_F(Scale9Test, ContentScaleFactorMapsDesignInsetsToPixels)
{
    texture = testsupport::makeTexture(64, 64);
    auto sprite = Scale9Sprite::createWithSpriteFrame(testsupport::makeFrame(texture, {0, 0, 60, 30}, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 15));
    sprite->setAnchorPoint({0, 0});
    sprite->setContentSize({50, 15});
    scene->addChild(sprite);
    Grid g = gridOf(draw());
    EXPECT_EQ(g.xs, (std::vector<float>{0, 10, 40, 50}));
    // The 60 pixel frame is 30 units wide at a factor of 2, so an inset of 10 units on the stage
    // cuts the picture at pixel 20.
    EXPECT_EQ(g.us, (std::vector<float>{0, 20.0f / 64, 40.0f / 64, 60.0f / 64}));
}
