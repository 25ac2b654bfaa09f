// Timed actions: values at sample times, easing curves, when actions finish, and how
// sequences, spawns and repeats compose, overshooting frames included.
#include "tests/support/Stage.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Runs actions on one node and compares the node's state after chosen frames with values worked
// out by hand. The fixture puts a fresh node with known position, rotation and colour on the
// stage, a test hands it actions through runAction, and frames(n, dt) moves the clock on by n
// frames of dt seconds, 1/60 s when dt is left out. A Look is a snapshot of the node, taken by
// lookOf and compared by expectLook, so a table row also catches an action that changes a property
// it should leave alone.
struct Look {
    float x, y, scaleX, scaleY, rotation;
    int opacity, r, g, b;
};

// The braces fill Look by position, not by name, so this order must follow the order of its
// fields; two swapped float getters would still compile.
Look lookOf(const Node& n)
{
    return {n.getPositionX(), n.getPositionY(), n.getScaleX(),  n.getScaleY(), n.getRotation(),
            n.getOpacity(),   n.getColor().r,   n.getColor().g, n.getColor().b};
}

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others. Floats get a small
// tolerance for rounding over several frames.
void expectLook(const Look& got, const Look& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-4f);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-4f);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3f);
    // Opacity and colour are compared exactly. The tables choose ends whose quarter and half steps
    // are whole: 255 to 55 passes 205 and 155.
    EXPECT_EQ(got.opacity, want.opacity);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
}

class ActionTest : public StageTest {
  protected:
    void SetUp() override
    {
        // The scene used below comes from the base class, so its set-up runs first.
        StageTest::SetUp();
        node = Node::create();
        // A start away from zero tells "to" from "by": given the same numbers, MoveTo ends at x =
        // 100 and MoveBy at x = 120.
        node->setPosition(20, 0);
        node->setRotation(30);
        node->setColor({200, 0, 55});
        scene->addChild(node);
    }
    RefPtr<Node> node;
};

} // namespace

TEST_F(ActionTest, IntervalActionsAtSampleTimes)
{
    // Start: position (20, 0), scale 1, rotation 30, opacity 255, colour (200, 0, 55).
    // Every action lasts 0.4 s and is sampled after 0.1, 0.2 and 0.4 s.
    struct Case {
        const char* what;
        // A factory, not a finished action, so the action is made after the node has been reset
        // for its case.
        std::function<RefPtr<Action>()> make;
        // The states at a quarter, a half and the whole of the duration.
        Look at[3];
    };
    // Plain actions move in a straight line from start to end. At a quarter of the time MoveTo is
    // at 20 + 80/4 = 40, the tint's red at 200 - 200/4 = 150, and the rotation at 30 - 90/4 = 7.5.
    const Case cases[] = {
        {"move to",
         [] {
             return MoveTo::create(0.4f, {100, -40});
         },
         {{40, -10, 1, 1, 30, 255, 200, 0, 55},
          {60, -20, 1, 1, 30, 255, 200, 0, 55},
          {100, -40, 1, 1, 30, 255, 200, 0, 55}}},
        {"move by",
         [] {
             return MoveBy::create(0.4f, {100, -40});
         },
         {{45, -10, 1, 1, 30, 255, 200, 0, 55},
          {70, -20, 1, 1, 30, 255, 200, 0, 55},
          {120, -40, 1, 1, 30, 255, 200, 0, 55}}},
        {"scale to",
         [] { return ScaleTo::create(0.4f, 3); },
         {{20, 0, 1.5f, 1.5f, 30, 255, 200, 0, 55},
          {20, 0, 2, 2, 30, 255, 200, 0, 55},
          {20, 0, 3, 3, 30, 255, 200, 0, 55}}},
        {"scale to per axis",
         [] { return ScaleTo::create(0.4f, 2, 0); },
         {{20, 0, 1.25f, 0.75f, 30, 255, 200, 0, 55},
          {20, 0, 1.5f, 0.5f, 30, 255, 200, 0, 55},
          {20, 0, 2, 0, 30, 255, 200, 0, 55}}},
        {"fade to",
         [] { return FadeTo::create(0.4f, 55); },
         {{20, 0, 1, 1, 30, 205, 200, 0, 55},
          {20, 0, 1, 1, 30, 155, 200, 0, 55},
          {20, 0, 1, 1, 30, 55, 200, 0, 55}}},
        {"tint to",
         [] { return TintTo::create(0.4f, 0, 100, 255); },
         {{20, 0, 1, 1, 30, 255, 150, 25, 105},
          {20, 0, 1, 1, 30, 255, 100, 50, 155},
          {20, 0, 1, 1, 30, 255, 0, 100, 255}}},
        {"rotate by",
         [] { return RotateBy::create(0.4f, -90); },
         {{20, 0, 1, 1, 7.5f, 255, 200, 0, 55},
          {20, 0, 1, 1, -15, 255, 200, 0, 55},
          {20, 0, 1, 1, -60, 255, 200, 0, 55}}},
        {"delay",
         [] { return DelayTime::create(0.4f); },
         {{20, 0, 1, 1, 30, 255, 200, 0, 55},
          {20, 0, 1, 1, 30, 255, 200, 0, 55},
          {20, 0, 1, 1, 30, 255, 200, 0, 55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one node, and an action starts from the state it finds, so leftovers of
        // the previous case would shift the expected values.
        node->stopAllActions();
        node->setPosition(20, 0);
        node->setScale(1);
        node->setRotation(30);
        node->setOpacity(255);
        node->setColor({200, 0, 55});
        node->runAction(c.make());
        // Each sample is reached in several frames of 0.05 s, so the action has to add up its time
        // across frames.
        frames(2, 0.05f);
        expectLook(lookOf(*node), c.at[0]);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        frames(2, 0.05f);
        expectLook(lookOf(*node), c.at[1]);
        frames(4, 0.05f);
        expectLook(lookOf(*node), c.at[2]);
        // The action must be gone in the same frame that reaches 0.4 s, not one frame later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "done at its duration";
    }
}

TEST_F(ActionTest, AnActionFinishesOnTheFrameWhoseClockReachesItsEnd)
{
    node->runAction(MoveTo::create(0.3f, {50, 0}));
    // After 17 frames 0.283 s have passed, so x is near 20 + 30 * 17/18 = 48.3 and the action is
    // still alive.
    frames(17);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_LT(node->getPositionX(), 50);
    frames(1); // 18 frames of 1/60 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // Exact on purpose: the last step must land on the target itself, not on a rounded value
    // beside it.
    EXPECT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionTest, EasingCurves)
{
    // An ease needs an action to wrap, but this test calls ease() directly, so a delay that
    // changes nothing will do.
    auto inner = [] { return DelayTime::create(1); };
    struct Case {
        const char* what;
        RefPtr<ActionEase> ease;
        float t, want;
    };
    // Ease-in raises t to the rate (0.5 cubed is 0.125) and ease-out takes the root (the cube root
    // of 0.125 is 0.5). Sine out is the sine of t quarter turns: a third gives sin 30° = 0.5. The
    // elastic rows fit 1 + 2^(-10t) * sin(2π(t - p/4)/p) with p = 0.3 unless given: t = 0.1 gives
    // 1 + 0.5 * 0.5 = 1.25. At t = 1 that formula alone gives about 1.0005, outside the tolerance,
    // so the end has to be exactly 1.
    const Case cases[] = {
        {"ease-in 2", EaseIn::create(inner(), 2), 0.5f, 0.25f},
        {"ease-in 3", EaseIn::create(inner(), 3), 0.5f, 0.125f},
        {"ease-out 3 (cube root)", EaseOut::create(inner(), 3), 0.125f, 0.5f},
        {"ease-out 3 at half", EaseOut::create(inner(), 3), 0.5f, 0.793700526f},
        {"sine out at a third", EaseSineOut::create(inner()), 1.0f / 3, 0.5f},
        {"sine out at half", EaseSineOut::create(inner()), 0.5f, 0.707106781f},
        {"elastic at 0", EaseElasticOut::create(inner()), 0, 0},
        {"elastic at 0.1", EaseElasticOut::create(inner()), 0.1f, 1.25f},
        {"elastic peak", EaseElasticOut::create(inner()), 0.15f, 1.353553391f},
        {"elastic crossing", EaseElasticOut::create(inner()), 0.225f, 1},
        {"elastic at 1", EaseElasticOut::create(inner()), 1, 1},
        {"elastic period 3", EaseElasticOut::create(inner(), 3), 0.5f, 0.984375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.ease->ease(c.t), c.want, 1e-5f);
    }
    // The casts give the braced list one element type, which the loop needs to deduce it. Both
    // ends are compared exactly, as an eased action must begin where the node is and finish on its
    // target.
    for (auto& e : {RefPtr<ActionEase>(EaseIn::create(inner(), 2.5f)),
                    RefPtr<ActionEase>(EaseOut::create(inner(), 2.5f)),
                    RefPtr<ActionEase>(EaseSineOut::create(inner()))}) {
        EXPECT_EQ(e->ease(0), 0);
        EXPECT_EQ(e->ease(1), 1);
    }
}

TEST_F(ActionTest, EasingsDriveTheirInnerActionAndKeepItsDuration)
{
    node->setPosition(0, 0);
    auto slide = EaseOut::create(MoveTo::create(0.4f, {80, 0}), 3);
    // The wrapper takes over the inner duration unchanged, which lets it stand in a sequence like
    // the plain action.
    EXPECT_EQ(slide->getDuration(), 0.4f);
    node->runAction(slide);
    frames(1, 0.05f); // t = 1/8, eased to 1/2
    // Starting from 0, the eased fraction can be read off the position: 80 * 1/2 = 40.
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    frames(7, 0.05f);
    EXPECT_EQ(node->getPositionX(), 80);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // The elastic swing reaches the inner action unclamped: the scale overshoots 1.
    node->setScale(0);
    // Scaling from 0 to 1 makes the scale equal to the eased value itself, so 0.15 s shows the
    // elastic peak. Clamping the fraction to 1 would flatten it.
    node->runAction(EaseElasticOut::create(ScaleTo::create(1, 1)));
    frames(1, 0.15f);
    EXPECT_NEAR(node->getScale(), 1.353553f, 1e-4f);
    frames(1, 0.85f);
    EXPECT_EQ(node->getScale(), 1);
}

TEST_F(ActionTest, SequenceCarriesEachFramesOvershootIntoTheNextStep)
{
    int calls = 0;
    // Builds a new sequence for both runs below. The steps begin at 0, 0.25 and 0.45 s, and the
    // call-back is due at 0.95 s.
    auto make = [&] {
        return Sequence::create({DelayTime::create(0.25f), MoveBy::create(0.2f, {0, -10}),
                                 MoveTo::create(0.5f, {0, 100}), CallFunc::create([&] { ++calls; })});
    };
    node->setPosition(0, 0);
    node->runAction(make());
    frames(1, 0.3f);
    // 0.3 s is 0.05 s past the delay, a quarter of the 0.2 s dip: -10/4 = -2.5. Dropping the
    // overshoot would leave y at 0.
    EXPECT_NEAR(node->getPositionY(), -2.5f, 1e-3f); // 0.05 s into the dip
    frames(1, 0.3f);
    // 0.6 s is 0.15 s into the 0.5 s rise, so y = -10 + 0.3 * 110 = 23.
    EXPECT_NEAR(node->getPositionY(), 23, 1e-3f); // dip done, 0.15 s into the rise from -10
    EXPECT_EQ(calls, 0);
    frames(1, 0.35f); // exactly at the end
    EXPECT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // One long frame finishes every step in order and calls back exactly once.
    node->setPosition(0, 0);
    calls = 0;
    node->runAction(make());
    frames(1, 5.0f);
    EXPECT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(calls, 1);
    // Further frames would expose a finished sequence that is still being stepped.
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, StepsOfASequenceReadTheTargetWhenTheirTurnComes)
{
    node->setPosition(0, 0);
    // Each step takes its start from the node when it begins: the move by (10, 5) sets out from
    // (50, 0), and the turn from 100 rather than from 30, which would end at 120.
    node->runAction(Sequence::create(
        {MoveTo::create(0.1f, {50, 0}), MoveBy::create(0.1f, {10, 5}), RotateBy::create(0.1f, 90)}));
    node->setRotation(100); // after the run, before the rotation's turn
    // One frame longer than all three steps together, so each hand-over happens inside it.
    frames(1, 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(60, 5));
    EXPECT_EQ(node->getRotation(), 190);
}

TEST_F(ActionTest, ZeroDurationStepsCompleteInOrderOnTheNextFrame)
{
    std::vector<int> seen;
    // A step of no length gives no fraction of time to work with, so it must go straight to its
    // end state and let the next step follow in the same frame.
    node->runAction(Sequence::create({CallFunc::create([&] { seen.push_back(1); }), MoveTo::create(0, {7, 7}),
                                      CallFunc::create([&] { seen.push_back(2); }), DelayTime::create(0),
                                      Hide::create(), CallFunc::create([&] { seen.push_back(3); })}));
    auto call = CallFunc::create([&] { seen.push_back(4); });
    // A second action beside the sequence: its 4 comes after 1, 2, 3 because a node's actions
    // advance in the order they were run.
    node->runAction(call);
    EXPECT_TRUE(seen.empty()) << "nothing happens inside runAction";
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ZeroSecondSlideEndsThroughTheActionSystemOnTheFollowingFrame)
{
    bool done = false;
    node->setPosition(0, 40);
    // The ease inherits the zero duration of its move. It must still reach the target, and the
    // call-back must follow in that same frame.
    node->runAction(Sequence::create(
        {EaseOut::create(MoveTo::create(0, {-320, 40}), 3), CallFunc::create([&] { done = true; })}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 40));
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(-320, 40));
    EXPECT_TRUE(done);
}

TEST_F(ActionTest, SpawnRunsSideBySideForTheLongestDuration)
{
    node->setPosition(0, 0);
    auto spawn = Spawn::create({MoveTo::create(0.2f, {10, 0}), ScaleTo::create(0.4f, 3)});
    EXPECT_EQ(spawn->getDuration(), 0.4f);
    node->runAction(spawn);
    frames(1, 0.3f);
    EXPECT_EQ(node->getPositionX(), 10);
    // At 0.3 s the move has been over for 0.1 s and holds its end, while the scale is three
    // quarters through: 1 + 2 * 0.75 = 2.5.
    EXPECT_NEAR(node->getScale(), 2.5f, 1e-4f);
    // The spawn counts as one running action however many children it steps.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1, 0.1f);
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatCarriesTheOvershootIntoTheNextPass)
{
    int passes = 0;
    node->setPosition(0, 0);
    auto repeat = Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++passes; })}), 3);
    // Three times 0.1 in floats need not be exactly 0.3, hence the tolerance.
    EXPECT_NEAR(repeat->getDuration(), 0.3f, 1e-6f);
    node->runAction(repeat);
    frames(1, 0.25f);
    // 0.25 s holds two whole passes and half of a third: x = 10 + 10 + 5 = 25.
    EXPECT_EQ(passes, 2);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    frames(1, 0.25f);
    EXPECT_EQ(passes, 3);
    // The clock is now at 0.5 s, but the third pass ends at 0.3 s and the surplus must not begin a
    // fourth.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Inside a sequence, a repeat of zero-length passes runs every pass at once.
    passes = 0;
    // With passes of no length the elapsed time cannot tell how many are due, so the repeat has to
    // go by its count.
    node->runAction(Sequence::create({Repeat::create(CallFunc::create([&] { ++passes; }), 4)}));
    frames(1);
    EXPECT_EQ(passes, 4);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAcrossLongFrames)
{
    int passes = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++passes; })})));
    frames(1, 0.25f);
    EXPECT_EQ(passes, 2);
    frames(1, 0.25f);
    // 0.5 s is five passes of 0.1 s. Losing the 0.05 s left over from the first frame would give
    // four.
    EXPECT_EQ(passes, 5);
    frames(1, 0.05f);
    EXPECT_EQ(passes, 5);
    frames(1, 0.05f);
    EXPECT_EQ(passes, 6);
    // A repeat without end stays registered until it is stopped.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    // 60 frames of 1/60 s turn a 1 s revolution exactly once, pass after pass.
    node->stopAllActions();
    node->setRotation(0);
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // 90 frames are 1.5 s, one and a half turns. The angle keeps growing past 360 instead of
    // wrapping.
    frames(90);
    EXPECT_NEAR(node->getRotation(), 360 + 180, 0.05f); // each pass turns on from where the last ended
}

TEST_F(ActionTest, ActionsStartedDuringAFrameFirstAdvanceAtTheNext)
{
    auto other = Node::create();
    scene->addChild(other);
    // The inner run happens while the frame's actions are being stepped, so the new action must
    // neither disturb that walk nor get a share of the current frame.
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.1f, {60, 0})); }));
    frames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1);
    frames(5);
    // Five frames of the six that make 0.1 s: 60 * 5/6 = 50. Counting the frame of the call as
    // well would already give 60.
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3f);
    frames(1);
    EXPECT_EQ(other->getPositionX(), 60);
}

TEST_F(ActionTest, ACallBackThatStopsItsOwnSequenceEndsIt)
{
    node->setPosition(0, 0);
    // The sequence is dropped while its own step is still being called. It has to outlive that
    // call and then leave the move alone; the 1 s frame would otherwise finish it at x = 10.
    node->runAction(
        Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), MoveBy::create(0.1f, {10, 0})}));
    frames(1, 1.0f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Stopping and restarting from the call-back: the new action runs from the next frame.
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          node->stopAllActions();
                                          node->runAction(FadeTo::create(0.1f, 0));
                                      }),
                                      MoveBy::create(0.1f, {10, 0})}));
    frames(1);
    // The fade was started inside this frame, so it has had no time yet; its 0.1 s take the six
    // frames below.
    EXPECT_EQ(node->getOpacity(), 255);
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTest, StoppingOneActionAndFindingActionsByTag)
{
    auto spin = RepeatForever::create(RotateBy::create(1, 360));
    spin->setTag(7);
    node->runAction(spin);
    node->runAction(MoveBy::create(1, {10, 0}));
    // The lookup returns the very object that was run, not a copy.
    EXPECT_EQ(node->getActionByTag(7), spin.get());
    node->stopAction(spin);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(6);
    // Six frames of spinning would have added 36 degrees, so the 30 from SetUp shows that the spin
    // got no step.
    EXPECT_EQ(node->getRotation(), 30);
}
