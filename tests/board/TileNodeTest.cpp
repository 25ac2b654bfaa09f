// The tile on a running stage: its layers by type, its base and inner colours, the cross-shaped
// touch area, the path animations and hiding and showing with the cover.
#include "board/TileNode.h"
#include "tests/board/BoardStage.h"
#include "ui/Palette.h"

#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using boardstage::BoardStage;
using engine::Color3B;

namespace {

// Checks one tile at a time, without a board around it. A test builds a tile with makeTile, calls
// one of its colour, animation or cover operations, lets the stage clock run with advance or
// frames, and reads the layers back. Flags and first colours are read straight after the call, but
// scales, opacity and rotation only once the clock has moved, since they are animated. Expected
// scales come from fit and not from fixed numbers, so they follow the size of the art. The order
// in makeTile matters: the tile gets its size before it is initialised, and a tile without one has
// no touch area.
constexpr float kTileSide = 54.72f; // a 5-column board on a 320 x 480 screen

class TileNodeTest : public BoardStage {
  protected:
    // A tile as the board makes one: sized and placed first, then initialised, on the stage.
    TileNode* makeTile(int type, int number = 0, bool hide = false, int collapse = 1)
    {
        // The local reference goes away on return; the scene keeps the tile alive from addChild
        // on, so the raw pointer handed back is good while the tile stays in the scene.
        auto tile = TileNode::create();
        tile->setContentSize({kTileSide, kTileSide});
        tile->setAnchorPoint({0.5f, 0.5f});
        tile->setPosition(100, 100);
        tile->setSlotX(2);
        tile->setSlotY(3);
        tile->setNumber(number);
        tile->setCollapseCount(collapse);
        // Number, collapse count and size are all set by now, because initialising picks the
        // layers and scales them to the tile.
        tile->onInitialize(type, hide);
        scene->addChild(tile);
        return tile.get();
    }
    // The scale at which a layer is exactly as wide as the tile: a frame 100 wide gives 54.72 /
    // 100 = 0.5472. Only the width is used, so the result is a full fit for square art.
    static float fit(const engine::Node* layer) { return kTileSide / layer->getContentSize().width; }
    static bool showsFrame(const engine::Sprite* sprite, const std::string& name)
    {
        // Compares with the frame held by the shared cache. A missing layer gives false, so the
        // expectation fails instead of reading through null.
        return sprite && sprite->getSpriteFrame() ==
                             engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The inner layer after the path crossed the tile this many times and the fill settled.
    Color3B innerAfterVisits(TileNode* tile, int visits)
    {
        // The count is set outright, not added to, so a test can jump from any number of visits to
        // any other. The wait lets the fill finish growing or shrinking before the caller looks at
        // its scale.
        tile->setCurCollapseCount(visits);
        tile->onUpdateInnerColor();
        advance(TileNode::kInnerDuration);
        return tile->getInnerNode()->getColor();
    }
};

// The largest divisor wins: 4 gives green, then 3 blue, then 2 pink, and orange is left for the
// rest. So 6 is blue although it is even, and 12 is green although 3 divides it.
TEST(TileNodeColors, NumberColorFollowsWhatDividesTheNumber)
{
    // Indexed by the number itself, 0 to 12. Zero is orange even though 2, 3 and 4 all divide it.
    const Color3B expected[] = {TileNode::kOrange, TileNode::kOrange, TileNode::kPink, TileNode::kBlue,
                                TileNode::kGreen,  TileNode::kOrange, TileNode::kBlue, TileNode::kOrange,
                                TileNode::kGreen,  TileNode::kBlue,   TileNode::kPink, TileNode::kOrange,
                                TileNode::kGreen};
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(TileNode::getNumberColor(n), expected[n]) << "number " << n;
    // Numbers below zero stay orange too, even a multiple of 4.
    EXPECT_EQ(TileNode::getNumberColor(-4), TileNode::kOrange);
}

// The hidden flag and the arrow types win over the number: type 11 with number 2 shows only the
// hidden icon when the flag is set, and type 54 with number 4 shows only its arrow. Number 0 means
// no digit at all, while 11 does get one, the frame tile_number_0.png.
TEST_F(TileNodeTest, LayersFollowTheTypeTheNumberAndTheHiddenFlag)
{
    struct Case {
        int type, number;
        bool hide;
        const char* icon;  // null: no icon layer
        const char* digit; // null: no number layer
    } cases[] = {
        {11, 0, false, nullptr, nullptr},
        {11, 3, false, nullptr, "tile_number_3.png"},
        {11, 11, false, nullptr, "tile_number_0.png"},
        {11, 2, true, "icon_hidden.png", nullptr},
        {23, 3, false, nullptr, "tile_number_3.png"},
        {15, 0, false, "icon_obstacle.png", nullptr},
        {41, 0, false, "icon_hidden.png", nullptr},
        {51, 0, false, "icon_arrow_left.png", nullptr},
        {52, 0, false, "icon_arrow_right.png", nullptr},
        {53, 0, false, "icon_arrow_up.png", nullptr},
        {54, 4, false, "icon_arrow_down.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " number " + std::to_string(c.number));
        TileNode* tile = makeTile(c.type, c.number, c.hide);
        // Stops the test here on a missing layer, since the lines below read through these
        // pointers.
        ASSERT_TRUE(tile->getBaseNode() && tile->getInnerNode() && tile->getAnimNode());
        EXPECT_TRUE(showsFrame(tile->getBaseNode(), "tile_base.png"));
        EXPECT_FLOAT_EQ(tile->getBaseNode()->getScale(), fit(tile->getBaseNode()));
        EXPECT_EQ(tile->getBaseNode()->getPosition(), engine::Vec2(kTileSide / 2, kTileSide / 2));
        // The ring exists from the start but has no size until the tile becomes the head of the
        // path.
        EXPECT_EQ(tile->getAnimNode()->getScale(), 0.0f);
        EXPECT_EQ(tile->getHideNode(), nullptr) << "the cover is made on the first hide";
        if (c.icon) {
            EXPECT_TRUE(showsFrame(tile->getIconNode(), c.icon));
            // Below the cover's 50, so a hidden tile's cover is drawn over its icon.
            EXPECT_EQ(tile->getIconNode()->getLocalZOrder(), 40);
        } else {
            EXPECT_EQ(tile->getIconNode(), nullptr);
        }
        if (c.digit) {
            EXPECT_TRUE(showsFrame(tile->getNumberNode(), c.digit));
        } else {
            EXPECT_EQ(tile->getNumberNode(), nullptr);
        }
        EXPECT_EQ(tile->getType(), c.type);
    }
}

TEST_F(TileNodeTest, AnObstacleStartsFilledInRedAndTurnsCrimson)
{
    TileNode* obstacle = makeTile(15);
    TileNode* plain = makeTile(11, 1);
    // An obstacle's fill is at full size before any visit, whereas the plain tile's starts at
    // nothing.
    EXPECT_FLOAT_EQ(obstacle->getInnerNode()->getScale(), fit(obstacle->getInnerNode()));
    EXPECT_EQ(obstacle->getInnerNode()->getColor(), TileNode::kRed);
    EXPECT_EQ(plain->getInnerNode()->getScale(), 0.0f);
    obstacle->onUpdateBaseColor(false);
    EXPECT_EQ(obstacle->getNodeColor(), TileNode::kCrimson);
    EXPECT_EQ(obstacle->getAnimNode()->getColor(), TileNode::kCrimson) << "the ring takes the base colour";
}

// For type 11 without byCollapse a range number beats the tile's own: number 1 with range 3 is
// blue, not orange. With byCollapse the collapse count decides: number 2 with count 1 is orange,
// not pink. The other types ignore that flag, so type 26 with number 6 stays blue and type 54
// magenta. Range 5 is green although getNumberColor(5) is orange, so a range does not go through
// that function.
TEST_F(TileNodeTest, BaseColorByTypeNumberRangeAndCollapse)
{
    struct Case {
        int type, number, range, collapse;
        bool byCollapse;
        Color3B expected;
    } cases[] = {
        {11, 0, 0, 1, false, TileNode::kGrey},    {11, 1, 0, 1, false, TileNode::kOrange},
        {11, 2, 0, 1, false, TileNode::kPink},    {11, 3, 0, 1, false, TileNode::kBlue},
        {11, 4, 0, 1, false, TileNode::kGreen},   {11, 1, 3, 1, false, TileNode::kBlue},
        {11, 0, 5, 1, false, TileNode::kGreen},   {11, 2, 0, 1, true, TileNode::kOrange},
        {11, 0, 0, 2, true, TileNode::kPink},     {11, 0, 0, 3, true, TileNode::kBlue},
        {11, 0, 0, 4, true, TileNode::kGreen},    {15, 0, 0, 1, false, TileNode::kCrimson},
        {21, 1, 0, 1, false, TileNode::kOrange},  {24, 4, 0, 1, false, TileNode::kGreen},
        {26, 6, 0, 1, true, TileNode::kBlue},     {30, 0, 0, 1, false, TileNode::kPink},
        {41, 0, 0, 1, false, TileNode::kMagenta}, {51, 0, 0, 1, false, TileNode::kMagenta},
        {54, 0, 0, 1, true, TileNode::kMagenta},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " number " + std::to_string(c.number) + " range " +
                     std::to_string(c.range) + " collapse " + std::to_string(c.collapse));
        TileNode* tile = makeTile(c.type, c.number, false, c.collapse);
        // Set after initialising; the base colour is worked out only in the update call below,
        // which reads it then.
        tile->setRangeNumber(c.range);
        tile->onUpdateBaseColor(c.byCollapse);
        EXPECT_EQ(tile->getNodeColor(), c.expected);
        EXPECT_EQ(tile->getAnimNode()->getColor(), c.expected);
    }
    // A type with no colour of its own keeps the sprite's.
    TileNode* other = makeTile(10);
    other->onUpdateBaseColor(false);
    EXPECT_EQ(other->getNodeColor(), TileNode::kWhite);
}

// The fill goes by the tile's number and not its range: type 11 with number 1 and range 5 fills in
// the deeper orange, though its base would be green. With no number the visit count decides, and
// one visit gives plain orange.
TEST_F(TileNodeTest, InnerFillTakesTheColourOfTheFirstVisitAndGrowsToFit)
{
    struct Case {
        int type, number, range;
        Color3B expected;
    } cases[] = {
        // Under a white number orange and green fill in their deeper shades; a plain tile keeps them.
        {11, 2, 0, TileNode::kPink},    {11, 1, 5, palette::kOrangeFill}, {11, 0, 0, TileNode::kOrange},
        {15, 0, 0, TileNode::kCrimson}, {27, 7, 0, palette::kOrangeFill}, {24, 4, 0, palette::kGreenFill},
        {41, 0, 0, TileNode::kMagenta}, {53, 0, 0, TileNode::kMagenta},   {10, 0, 0, TileNode::kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TileNode* tile = makeTile(c.type, c.number);
        tile->setRangeNumber(c.range);
        // One crossing, the state in which a tile is first filled.
        tile->setCurCollapseCount(1);
        tile->onUpdateInnerColor();
        EXPECT_EQ(tile->getInnerNode()->getColor(), c.expected) << "the first fill colours at once";
        // A few frames stop the growth partway, so the scale read next must be short of the full
        // fit.
        frames(4);
        float half = tile->getInnerNode()->getScale();
        advance(TileNode::kInnerDuration);
        EXPECT_FLOAT_EQ(tile->getInnerNode()->getScale(), fit(tile->getInnerNode()));
        // The obstacle is left out because its fill is at full size from the start and has nothing
        // to grow.
        if (c.type != 15) {
            EXPECT_LT(half, fit(tile->getInnerNode())) << "it grows over 0.15 s";
        }
    }
}

// The base shows how many crossings the tile needs, here 3 and so blue, while the fill shows how
// many it has had. The fill does not stop at the needed count: a fourth crossing still turns it
// green.
TEST_F(TileNodeTest, AVaravaveTileRecoloursWithEachCrossingAndEmptiesWhenLeft)
{
    TileNode* tile = makeTile(11, 0, false, 3);
    tile->onUpdateBaseColor(true);
    EXPECT_EQ(tile->getNodeColor(), TileNode::kBlue);
    EXPECT_EQ(innerAfterVisits(tile, 1), TileNode::kOrange);
    EXPECT_EQ(innerAfterVisits(tile, 2), TileNode::kPink);
    EXPECT_EQ(innerAfterVisits(tile, 3), TileNode::kBlue);
    EXPECT_EQ(innerAfterVisits(tile, 4), TileNode::kGreen);
    EXPECT_FLOAT_EQ(tile->getInnerNode()->getScale(), fit(tile->getInnerNode()));

    // Five crossings and none both empty the fill and leave its colour.
    EXPECT_EQ(innerAfterVisits(tile, 5), TileNode::kGreen);
    EXPECT_EQ(tile->getInnerNode()->getScale(), 0.0f);
    // Fills the tile again in pink first, so that the empty scale and the kept colour below come
    // from the step to 0 and not from the five crossings before.
    innerAfterVisits(tile, 2);
    EXPECT_EQ(innerAfterVisits(tile, 0), TileNode::kPink);
    EXPECT_EQ(tile->getInnerNode()->getScale(), 0.0f);
}

// Points are in the tile's own coordinates, from its lower left corner, so the tile's place at
// (100, 100) plays no part. A point counts when it lies in either bar or in the centre square. The
// point (0.8, 0.3) misses all three: it is too low for the horizontal bar, which starts at 0.35,
// and too far right for the square, which ends at 0.775.
TEST_F(TileNodeTest, OnlyTheCrossOfTheTileCountsAsATouch)
{
    TileNode* tile = makeTile(11, 1);
    const float s = kTileSide;
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {s / 2, s / 2, true},          // centre
        {s * 0.14f, s / 2, true},      // left arm of the horizontal bar (0.135 .. 0.865)
        {s * 0.86f, s * 0.36f, true},  // right arm, lower edge of the bar (0.35 .. 0.65)
        {s / 2, s * 0.14f, true},      // lower arm of the vertical bar
        {s * 0.24f, s * 0.24f, true},  // corner of the centre square (0.225 .. 0.775)
        {s * 0.10f, s / 2, false},     // beyond the horizontal bar
        {s / 2, s * 0.95f, false},     // beyond the vertical bar
        {s * 0.05f, s * 0.05f, false}, // the corners are out
        {s * 0.95f, s * 0.95f, false}, {s * 0.2f, s * 0.2f, false}, // between the arms, outside the square
        {s * 0.8f, s * 0.3f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tile->isContainPoint({c.x, c.y}), c.inside)
            << "(" << c.x / s << ", " << c.y / s << ") of the side";

    // A tile made before its size is known has no touch area at all.
    auto unsized = TileNode::create();
    // With no size set, even the tile's own origin is outside.
    unsized->onInitialize(11, false);
    EXPECT_FALSE(unsized->isContainPoint({0, 0}));
}

TEST_F(TileNodeTest, TheHeadRingGrowsAndTurnsUntilStopped)
{
    TileNode* tile = makeTile(11, 1);
    engine::Sprite* ring = tile->getAnimNode();
    tile->onPlayProcessAnimation();
    advance(TileNode::kRingDuration);
    EXPECT_FLOAT_EQ(ring->getScale(), fit(ring));
    // The ring looks the same after a twelfth of a turn (its dashes), so it is seen where it is
    // within one dash: 360 degrees in 3 s, in poses of 2 degrees.
    auto withinDash = [](float degrees) { return std::fmod(std::fmod(degrees, 30.0f) + 30.0f, 30.0f); };
    advance(0.75);
    // At 120 degrees a second, 102 degrees take 0.85 s: the 0.75 s just run and 0.1 s while the
    // ring was growing. So the turning starts together with the growth, not after it.
    EXPECT_NEAR(withinDash(ring->getRotation()), withinDash(102), 1.5) << "360 degrees in 3 s";

    // Becoming the head again keeps one turning, not two.
    tile->onPlayProcessAnimation();
    float before = ring->getRotation();
    advance(0.1);
    // One turning adds 12 degrees in 0.1 s; two at once would add 24. The difference may be
    // negative when the angle wraps, as from 350 to 2: -348 leaves -18 after the first fmod, and
    // adding 30 gives 12 again.
    EXPECT_NEAR(withinDash(ring->getRotation() - before), 12, 1.5);

    tile->onStopProcessAnimation();
    advance(TileNode::kRingDuration);
    EXPECT_EQ(ring->getScale(), 0.0f);
    // Read only after the shrink has ended; from here the angle may not change at all.
    float stopped = ring->getRotation();
    advance(0.5);
    EXPECT_EQ(ring->getRotation(), stopped);
}

// One pulse takes a second: the opacity falls from 255 to 100 in the first half and climbs back in
// the second. A quarter second into the next pulse it is about halfway down, near 178, hence the
// limit of 200.
TEST_F(TileNodeTest, TheFirstTilePulsesUntilStopped)
{
    TileNode* tile = makeTile(11, 1);
    engine::Sprite* inner = tile->getInnerNode();
    tile->onPlayBeginAnimation();
    advance(0.5);
    EXPECT_NEAR(inner->getOpacity(), 100, 1);
    advance(0.5);
    EXPECT_NEAR(inner->getOpacity(), 255, 1);
    advance(0.25);
    EXPECT_LT(inner->getOpacity(), 200);
    tile->onStopBeginAnimation();
    EXPECT_EQ(inner->getOpacity(), 255);
    // Time goes on after the stop to show that no leftover fade pulls the opacity down again.
    advance(0.3);
    EXPECT_EQ(inner->getOpacity(), 255);
}

// The two ways are not mirror images. Hiding lets the cover grow first and then switches the
// layers off beneath it; showing switches the layers on at once and lets the cover shrink away
// above them. Either way the tile never leaves a gap on the screen.
TEST_F(TileNodeTest, HidingCoversTheTileAndShowingUncoversIt)
{
    TileNode* tile = makeTile(21, 1);
    tile->onHideTile();
    EXPECT_FALSE(tile->getShowTile()) << "the flag drops at once";
    engine::Sprite* cover = tile->getHideNode();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(showsFrame(cover, "button_result_base.png"));
    EXPECT_EQ(cover->getColor(), TileNode::kCrimson);
    EXPECT_EQ(cover->getLocalZOrder(), 50);
    EXPECT_TRUE(tile->getBaseNode()->isVisible()) << "the layers go only when the cover is on";
    advance(TileNode::kCoverDuration);
    // A tenth wider than the tile, about 60.2 for a side of 54.72, so it reaches past every edge.
    EXPECT_FLOAT_EQ(cover->getScale(), 1.1f * fit(cover));
    // The icon layer is not in the list because type 21 has none, and the loop reads through each
    // pointer.
    for (engine::Sprite* layer :
         {tile->getBaseNode(), tile->getInnerNode(), tile->getAnimNode(), tile->getNumberNode()})
        EXPECT_FALSE(layer->isVisible());

    tile->onShowTile();
    EXPECT_TRUE(tile->getShowTile());
    for (engine::Sprite* layer :
         {tile->getBaseNode(), tile->getInnerNode(), tile->getAnimNode(), tile->getNumberNode()})
        EXPECT_TRUE(layer->isVisible()) << "the layers come back at once";
    EXPECT_TRUE(cover->isVisible());
    advance(TileNode::kCoverDuration);
    EXPECT_EQ(cover->getScale(), 0.0f);
    EXPECT_FALSE(cover->isVisible());

    // Hiding again reuses the cover.
    tile->onHideTile();
    EXPECT_EQ(tile->getHideNode(), cover);
    EXPECT_TRUE(cover->isVisible());
}

TEST_F(TileNodeTest, HidingRightAfterShowingEndsHidden)
{
    TileNode* tile = makeTile(11, 2);
    tile->onHideTile();
    advance(TileNode::kCoverDuration);
    tile->onShowTile();
    // Puts the second hide in the middle of the shrink, whose end would make the cover invisible.
    frames(2);
    tile->onHideTile(); // the show's cover shrink must not undo the hide
    advance(0.3);
    EXPECT_FALSE(tile->getShowTile());
    EXPECT_TRUE(tile->getHideNode()->isVisible());
    EXPECT_FALSE(tile->getBaseNode()->isVisible());
}

TEST_F(TileNodeTest, ShowingATileNeverHiddenMakesNoCover)
{
    TileNode* tile = makeTile(11, 1);
    // Switched off by hand, so that a base visible again can only be the work of onShowTile.
    tile->getBaseNode()->setVisible(false);
    tile->onShowTile();
    EXPECT_EQ(tile->getHideNode(), nullptr);
    EXPECT_TRUE(tile->getBaseNode()->isVisible());
    EXPECT_TRUE(tile->getShowTile());
}

// The tile has no layers yet, so each call has to cope with null ones. It is on the stage so that
// an action started by mistake would run and be counted at the end.
TEST_F(TileNodeTest, OperationsBeforeInitialisationDoNothing)
{
    auto tile = TileNode::create();
    scene->addChild(tile);
    // A count of 1 asks for a fill, so the inner update has something to do if it does not stop at
    // the missing layer.
    tile->setCurCollapseCount(1);
    tile->onUpdateBaseColor(true);
    tile->onUpdateInnerColor();
    tile->onPlayProcessAnimation();
    tile->onStopProcessAnimation();
    tile->onPlayBeginAnimation();
    tile->onStopBeginAnimation();
    tile->onShowTile();
    advance(0.2);
    EXPECT_EQ(tile->getChildrenCount(), 0);
    EXPECT_EQ(tile->getNodeColor(), TileNode::kWhite);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0);
}

} // namespace
