// The scheduler: per-frame updates and timed calls, their order within a frame, their end with
// the node's clean-up, and (un)scheduling from inside a call.
#include "tests/support/Stage.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Counts its updates and notes where its moving sibling stood at each.
class Stepper : public Node {
  public:
    std::vector<float> dts;
    // Borrowed from the test and shared by several steppers, which is how the order between nodes
    // is recorded. Null means no journal is kept.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    const Node* watched = nullptr;
    std::vector<float> watchedX;
    void update(float dt) override
    {
        dts.push_back(dt);
        if (journal) journal->push_back(name);
        if (watched) watchedX.push_back(watched->getPositionX());
    }
};

} // namespace

TEST_F(StageTest, OneShotCallFiresOnceWhenItsDelayIsReached)
{
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.3f, "blind");
    // 17 frames are 0.283 s, just short of the delay.
    frames(17);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->isScheduled("blind"));
    frames(1); // 18 frames of 1/60 s
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("blind"));
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, UpdatesRunEveryFrameAfterTheActionsInSchedulingOrder)
{
    std::vector<std::string> journal;
    auto mover = Node::create();
    scene->addChild(mover);
    auto b = makeRef<Stepper>();
    auto a = makeRef<Stepper>();
    for (auto [s, name] : {std::pair{b.get(), "b"}, std::pair{a.get(), "a"}}) {
        s->journal = &journal;
        s->name = name;
        scene->addChild(s);
    }
    b->watched = mover;
    b->scheduleUpdate();
    a->scheduleUpdate();
    // 60 units over 0.1 s, or 6 frames, is 10 units a frame.
    mover->runAction(MoveBy::create(0.1f, {60, 0}));
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "b", "a", "b", "a"}));
    EXPECT_EQ(b->dts, (std::vector<float>{kFrame, kFrame, kFrame}));
    // The action system steps first, so an update already sees this frame's movement.
    ASSERT_EQ(b->watchedX.size(), 3u);
    EXPECT_NEAR(b->watchedX[0], 10, 1e-3f);

    a->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(a->dts.size(), 3u);
    EXPECT_EQ(b->dts.size(), 4u);
}

TEST_F(StageTest, UpdateAndOneShotCallEndWithTheNodesCleanup)
{
    auto node = makeRef<Stepper>();
    scene->addChild(node);
    int calls = 0;
    node->scheduleUpdate();
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    frames(2);
    // The test's own reference keeps the node alive after its removal, so its counts can still be
    // read below.
    node->removeFromParent();
    // A whole second, well past the 0.5 s at which the one-shot call would have been due.
    frames(60);
    EXPECT_EQ(node->dts.size(), 2u);
    EXPECT_EQ(calls, 0);
}

TEST_F(StageTest, CallsMayScheduleAndUnscheduleFromInsideACall)
{
    auto node = Node::create();
    scene->addChild(node);
    std::vector<std::string> seen;
    // "first" cancels "second" (due the same frame), re-arms itself and adds "third".
    node->scheduleOnce(
        [&](float) {
            seen.push_back("first");
            node->unschedule("second");
            // The name is free again while its own call is running. Scheduled in frame 6, the new
            // call counts frames 7 to 12 and so fires in the twelfth.
            node->scheduleOnce([&](float) { seen.push_back("first again"); }, 0.1f, "first");
            // A delay of 0 means the next frame, not later in this one.
            node->scheduleOnce([&](float) { seen.push_back("third"); }, 0, "third");
        },
        0.1f, "first");
    node->scheduleOnce([&](float) { seen.push_back("second"); }, 0.1f, "second");
    frames(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"})) << "what a call schedules waits for the next frame";
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "first again"}));

    // Unscheduling everything of the node from its own call.
    int ticks = 0;
    node->schedule(
        [&](float) {
            ++ticks;
            // This removes "tock" before its turn in the same frame as well as "tick" itself, so
            // the count stops at 1.
            node->unscheduleAllCallbacks();
        },
        0, "tick");
    node->schedule([&](float) { ++ticks; }, 0, "tock");
    frames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(StageTest, RepeatingCallsCatchUpAcrossALongFrame)
{
    auto node = Node::create();
    scene->addChild(node);
    std::vector<float> gaps;
    // The 2 is the number of repeats after the first call, which makes three calls in all.
    node->schedule([&](float dt) { gaps.push_back(dt); }, 0.1f, 2, 0.05f, "pulse"); // at 0.05, 0.15, 0.25
    // One frame of 0.2 s passes the times 0.05 and 0.15, so two calls are made in it.
    frames(1, 0.2f);
    ASSERT_EQ(gaps.size(), 2u);
    // The first call is handed the whole 0.2 s that has gone by, not the 0.05 s it was scheduled
    // for.
    EXPECT_NEAR(gaps[0], 0.2f, 1e-5f);
    // A second would hold ten more intervals, but only one call is left, and after it the name is
    // no longer scheduled.
    frames(1, 1.0f);
    EXPECT_EQ(gaps.size(), 3u);
    EXPECT_FALSE(node->isScheduled("pulse"));
}

TEST_F(StageTest, ScheduledCallsOfANodeOffTheStageWait)
{
    auto node = makeRef<Stepper>();
    int calls = 0;
    node->scheduleUpdate();
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "soon");
    // Half a second, five times the delay. None of it counts, because the node is not on the stage
    // yet.
    frames(30);
    EXPECT_TRUE(node->dts.empty());
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    // The delay runs from the node's arrival: 6 frames make the 0.1 s.
    frames(6);
    EXPECT_EQ(node->dts.size(), 6u);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, ANodeWhoseUpdateRemovesItStaysAliveThroughTheCall)
{
    class SelfRemover : public Node {
      public:
        // Points at a flag of the test, which outlives the node and can be read after the
        // destructor has run.
        bool* died;
        explicit SelfRemover(bool* d) : died(d) {}
        ~SelfRemover() override { *died = true; }
        void update(float) override
        {
            removeFromParent();
            setPosition(1, 1); // still a live object
        }
    };
    bool died = false;
    auto node = makeRef<SelfRemover>(&died);
    scene->addChild(node);
    node->scheduleUpdate();
    // Drops the test's reference, so that removeFromParent() inside the update takes away the
    // parent's hold while the call is still running.
    node = nullptr;
    frames(1);
    EXPECT_TRUE(died);
    // Further frames run with the node gone, to show that nothing still calls it.
    frames(2);
}

TEST_F(StageTest, ACallScheduledFromAnActionCallBackCountsFromTheNextFrame)
{
    // The head-up display closes its blind with an action and schedules the opening from the
    // action's call-back: "0.3 s later" must be 18 frames after the call-back's frame.
    auto node = Node::create();
    scene->addChild(node);
    int framesToCall = -1;
    // Captured by reference and used as the loop counter below, so the call notes the number of
    // the frame it runs in.
    int frame = 0;
    node->runAction(
        CallFunc::create([&] { node->scheduleOnce([&](float) { framesToCall = frame; }, 0.3f, "open"); }));
    for (frame = 1; frame <= 30 && framesToCall < 0; ++frame)
        frames(1);
    // The action's call-back runs in frame 1, before the timed calls of that frame. Were frame 1
    // counted towards the delay, the result would be 18 instead of 19.
    EXPECT_EQ(framesToCall, 1 + 18);
}
