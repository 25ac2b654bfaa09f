// The chain's motion on its own: a fling lands in the same place whatever the frame rate, a slow
// move does not carry the chain, and the glide at 60 frames a second is the map's familiar one.
#include "screens/ChainMotion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A finger moving `distance` units at an even speed over `seconds`, one move a frame, then
// lifted; then frames until the glide is over. Returns how far the chain went in all.
float fling(float distance, float seconds, int fps)
{
    ChainMotion motion;
    const float dt = 1.0f / static_cast<float>(fps);
    const int moves = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    float carried = 0;
    for (int i = 0; i < moves; ++i) {
        const float step = distance / static_cast<float>(moves);
        if (motion.onMove(step, dt)) carried += step; // the chain follows the finger
        carried += motion.step(dt);                   // and glides with it, a frame at a time
    }
    for (int frame = 0; motion.isGliding() && frame < 10 * fps; ++frame)
        carried += motion.step(dt);
    EXPECT_FALSE(motion.isGliding()) << fps;
    return carried;
}

TEST(ChainMotionTest, AFlingLandsWithinAUnitAtEveryFrameRate)
{
    struct Case {
        float distance, seconds;
    } cases[] = {{60, 0.1f}, {200, 0.2f}, {30, 0.1f}};
    for (const Case& c : cases) {
        const float at60 = fling(c.distance, c.seconds, 60);
        for (int fps : {30, 120, 240})
            EXPECT_NEAR(fling(c.distance, c.seconds, fps), at60, 1.0f)
                << c.distance << " units over " << c.seconds << " s at " << fps << " fps";
    }
}

TEST(ChainMotionTest, AtSixtyFramesEachFrameGlidesTheLastStepTimesTheTimeLeft)
{
    ChainMotion motion;
    ASSERT_TRUE(motion.onMove(30, 0)); // at once: counts as a 60th of a second
    EXPECT_FLOAT_EQ(motion.getSpeed(), 1800);
    float remaining = 1;
    float total = 0;
    int frames = 0;
    while (motion.isGliding()) {
        const float step = motion.step(1.0f / 60);
        EXPECT_NEAR(step, 30 * remaining, 1e-3) << frames;
        total += step;
        remaining -= 1.0f / 60;
        ++frames;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_NEAR(total, 30 * 30.5f, 1e-2);
    EXPECT_EQ(motion.step(1.0f / 60), 0) << "at rest";
}

TEST(ChainMotionTest, ASlowMoveKeepsItsSpeedButCarriesNothingAndAStopEndsTheGlide)
{
    ChainMotion motion;
    EXPECT_FALSE(motion.onMove(5, 1.0f / 60)) << "just at the threshold";
    EXPECT_FALSE(motion.isGliding());
    EXPECT_TRUE(motion.onMove(3, 1.0f / 240)) << "a short step made quickly";
    EXPECT_FALSE(motion.onMove(1, 1.0f / 60));
    EXPECT_FLOAT_EQ(motion.getSpeed(), 60);
    EXPECT_TRUE(motion.isGliding()) << "the glide goes on at the slower speed";
    EXPECT_NEAR(motion.step(0.5f), 60 * 0.5f, 1e-3) << "the frame that carried it, at full speed";
    EXPECT_NEAR(motion.step(0.5f), 60 * 0.5f * (1 - 1.0f / 60 + 1.0f / 120 - 0.25f), 1e-3) << "then falling";
    motion.stop();
    EXPECT_FALSE(motion.isGliding());
    EXPECT_EQ(motion.step(1), 0);
}

} // namespace
