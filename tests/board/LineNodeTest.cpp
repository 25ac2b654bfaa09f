// The line on a running stage: how a span lays it between two points, its slide bar's fit and
// place, the pace of each run and the colour the bar turns on its way from the begin end to the far end.
#include "board/LineNode.h"
#include "tests/board/BoardStage.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

using boardstage::BoardStage;
using engine::Color3B;

namespace {

constexpr float kLength = 200;
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBlue{0, 0, 255};

class LineNodeTest : public BoardStage {
  protected:
    // A line made as the board makes one: coloured, sized, then initialised, on the stage.
    LineNode* makeLine(int dirType, float thickness, Color3B begin = kRed, Color3B end = kBlue)
    {
        auto line = LineNode::createLine({210, 210, 210, 255});
        line->setAnchorPoint({0, 0.5f});
        line->setContentSize({kLength, thickness});
        line->setPosition(20, 100);
        line->onInitialize(dirType);
        line->setBeginColor(begin);
        line->setEndColor(end);
        scene->addChild(line);
        return line.get();
    }
    static float halfBar(const LineNode* line)
    {
        return line->getSlideBar()->getBoundingBox().size.width / 2;
    }
    // A run moves the bar evenly, so its pace shows after half a second, well before any run ends.
    static constexpr int kProbeFrames = 30;
    static double durationFromPace(float from, float to, float reached)
    {
        return (to - from) * (kProbeFrames * double(kFrame)) / (reached - from);
    }
    // Runs a slide with a known draw of the shared random source and returns that draw's duration.
    static double playSeeded(LineNode* line, uint64_t seed)
    {
        engine::Random::shared().seed(seed);
        engine::Random replay(seed);
        line->onPlaySlide();
        return (replay.next01() + 0.5) * 3.0;
    }
};

TEST_F(LineNodeTest, WithoutADirTypeThereIsNoSlideBarAndNothingRuns)
{
    LineNode* line = makeLine(LineNode::kDirNone, 10);
    EXPECT_EQ(line->getChildrenCount(), 0);
    EXPECT_EQ(line->getSlideBar(), nullptr);
    line->onPlaySlide();
    line->onStopSlide();
    frames(3);
    EXPECT_EQ(line->getChildrenCount(), 0);
    EXPECT_EQ(line->getColor(), Color3B(210, 210, 210));
    line->setAlpha(50);
    EXPECT_EQ(line->getOpacity(), 50);
}

TEST_F(LineNodeTest, TheSlideBarIsAsThickAsTheLineAndSitsAtItsStartingEnd)
{
    // The atlas's slide bar is 21 units high: a line 10.5 thick shows it at half size.
    LineNode* forward = makeLine(LineNode::kDirForward, 10.5f);
    engine::Sprite* bar = forward->getSlideBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FLOAT_EQ(bar->getContentSize().height, 21);
    EXPECT_FLOAT_EQ(bar->getScale(), 0.5f);
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(bar->getPositionY(), 5.25f);
    EXPECT_FLOAT_EQ(bar->getPositionX(), bar->getContentSize().width * 0.5f / 2);
    EXPECT_EQ(bar->getRotation(), 0.0f);
    EXPECT_EQ(bar->getParent(), forward);

    LineNode* backward = makeLine(LineNode::kDirBackward, 42);
    bar = backward->getSlideBar();
    EXPECT_FLOAT_EQ(bar->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(bar->getPositionX(), kLength - bar->getContentSize().width * 2 / 2);
    EXPECT_EQ(bar->getRotation(), 180.0f);
}

TEST_F(LineNodeTest, EachRunTakesItsOwnDurationOfOneAndAHalfToFourAndAHalfSeconds)
{
    engine::Random::shared().seed(20240611);
    engine::Random replay(20240611);
    std::vector<LineNode*> lines;
    std::vector<double> expected;
    for (int i = 0; i < 16; ++i) {
        lines.push_back(makeLine(LineNode::kDirForward, 8));
        lines.back()->onPlaySlide();
        expected.push_back((replay.next01() + 0.5) * 3.0);
    }
    const float from = lines[0]->getSlideBar()->getPositionX();
    const float to = kLength - halfBar(lines[0]);
    frames(kProbeFrames);
    std::set<long> distinct;
    for (size_t i = 0; i < lines.size(); ++i) {
        double d = durationFromPace(from, to, lines[i]->getSlideBar()->getPositionX());
        EXPECT_GE(d, 1.5 - 1e-3) << "line " << i;
        EXPECT_LE(d, 4.5 + 1e-3) << "line " << i;
        EXPECT_NEAR(d, expected[i], 1e-2) << "line " << i << ": (r + 0.5) x 3 with one draw per start";
        distinct.insert(static_cast<long>(d * 100));
    }
    EXPECT_GT(distinct.size(), 8u) << "lines started together run at different paces";
}

TEST_F(LineNodeTest, TheSlideBarTurnsFromTheBeginColourToTheEndColourAndJumpsBack)
{
    LineNode* line = makeLine(LineNode::kDirForward, 8);
    engine::Sprite* bar = line->getSlideBar();
    const float from = bar->getPositionX();
    const float to = kLength - halfBar(line);
    const double d = playSeeded(line, 7);
    EXPECT_EQ(bar->getColor(), Color3B(210, 210, 210)) << "it starts in the line's own colour";
    const double start = director()->getTotalTime();
    frames(1);
    EXPECT_GT(bar->getColor().r, 240);
    EXPECT_LT(bar->getColor().b, 15);
    EXPECT_LT(bar->getPositionX() - from, 3.0f);

    // Halfway along it is halfway between the colours.
    advance(d / 2 - kFrame);
    EXPECT_NEAR(bar->getColor().r, 128, 6);
    EXPECT_NEAR(bar->getColor().b, 128, 6);
    EXPECT_NEAR(bar->getPositionX(), (from + to) / 2, 2.5f);

    // The last frame of the run shows it blue at the far end; the next one red at the begin end.
    while (director()->getTotalTime() - start + kFrame < d)
        frames(1);
    EXPECT_GT(bar->getColor().b, 240);
    EXPECT_LT(bar->getColor().r, 15);
    EXPECT_NEAR(bar->getPositionX(), to, 2.5f);
    frames(1);
    EXPECT_LT(bar->getPositionX() - from, 2.5f) << "back at the begin end";
    EXPECT_GT(bar->getColor().r, 240) << "and red again";

    line->onStopSlide();
    float stopped = bar->getPositionX();
    frames(10);
    EXPECT_EQ(bar->getPositionX(), stopped);
}

TEST_F(LineNodeTest, ABackwardRunGoesFromTheFarEndToTheBeginEnd)
{
    LineNode* line = makeLine(LineNode::kDirBackward, 8, kBlue, kRed);
    engine::Sprite* bar = line->getSlideBar();
    const float from = bar->getPositionX();
    EXPECT_FLOAT_EQ(from, kLength - halfBar(line));
    const double d = playSeeded(line, 11);
    frames(kProbeFrames);
    EXPECT_NEAR(durationFromPace(from, halfBar(line), bar->getPositionX()), d, 1e-2);
    EXPECT_LT(bar->getColor().r, 128) << "still nearer its blue begin colour";
}

TEST_F(LineNodeTest, TheRunUsesTheLengthAtTheTimeOfTheCall)
{
    LineNode* line = makeLine(LineNode::kDirForward, 8);
    const float from = line->getSlideBar()->getPositionX();
    line->setContentSize({320, 8});
    const double d = playSeeded(line, 3);
    frames(kProbeFrames);
    EXPECT_NEAR(durationFromPace(from, 320 - halfBar(line), line->getSlideBar()->getPositionX()), d, 1e-2);
}

TEST_F(LineNodeTest, ASpanLaysTheLineFromItsFirstPointToItsSecondInEveryDirection)
{
    // The middle of the left edge lands on `from`, the middle of the right edge on `to`, whichever
    // way the line turns (nodes turn clockwise for a positive angle).
    const std::pair<engine::Vec2, engine::Vec2> spans[] = {
        {{10, 10}, {110, 10}}, {{10, 10}, {10, 90}}, {{50, 50}, {-30, 50}},
        {{50, 50}, {50, -20}}, {{0, 0}, {30, 40}},   {{40, 30}, {10, -10}},
    };
    for (const auto& [from, to] : spans) {
        auto line = LineNode::createLine({210, 210, 210, 255});
        scene->addChild(line);
        line->setSpan(from, to, 6);
        const float length = line->getContentSize().width;
        EXPECT_FLOAT_EQ(length, from.distance(to));
        const engine::Vec2 start = line->convertToWorldSpace({0, 3});
        const engine::Vec2 end = line->convertToWorldSpace({length, 3});
        EXPECT_NEAR(start.x, from.x, 1e-3) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        EXPECT_NEAR(start.y, from.y, 1e-3) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        EXPECT_NEAR(end.x, to.x, 1e-3) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        EXPECT_NEAR(end.y, to.y, 1e-3) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        scene->removeChild(line, true);
    }
}

} // namespace
