// Input dispatch on a real scene graph run by the director: the node drawn on top is asked
// first, a claimed touch gets its moves and end, swallowing keeps it from the nodes below, and
// listeners that leave the stage or are removed mid-dispatch are not called.
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

#include "tests/support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Feeds touches, keys and text straight into the director's dispatcher and checks who hears them
// and in what order. Each test puts nodes in the running scene, ties listeners to them, dispatches
// input and compares the shared list of calls with the expected one. That list holds the calls of
// all listeners together, so it proves the order across nodes as well as the calls themselves.
// Dispatching is synchronous, which is why the list can be read right after a dispatch. A touch
// has to be ended or cancelled before the next may begin, since any touch that begins while one is
// down is ignored.
class EventDispatcherTest : public testsupport::Stage {
  protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    Node* addNode(Node* parent, int z = 0)
    {
        // The parent's reference keeps the node alive after return, so the raw pointer holds only
        // while the node stays in the tree.
        auto node = Node::create();
        parent->addChild(node, z);
        return node.get();
    }

    // A touch listener on the node that records "NAME began" and so on, claiming when asked to.
    EventListenerTouchOneByOne* touchListener(Node* node, const std::string& name, bool claims = false,
                                              bool swallows = false, bool cancelHandler = true)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name is captured by value because the handler runs long after this call has
        // returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            calls.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        // Left unset on request, to see what a listener without this handler gets when a touch is
        // cancelled.
        if (cancelHandler)
            l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        // The dispatcher holds the listener from here on, so a test may use the returned pointer
        // to swap a handler or disable it.
        return l.get();
    }

    // One whole touch with a single move, ending where the move went.
    void touch(const Vec2& from, const Vec2& to)
    {
        dispatcher()->dispatchTouchBegan(from);
        dispatcher()->dispatchTouchMoved(to);
        dispatcher()->dispatchTouchEnded(to);
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Listeners are asked in the reverse of the drawing order. Children with a negative z are drawn
// before their parent and the others after it; among siblings of equal z the one added later is on
// top, so b comes before a and all that a holds.
TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst)
{
    // Drawing order: c (z -1, under the scene), the scene, e (z -1 under a), a, d (over a), b.
    Node* a = addNode(scene);
    Node* b = addNode(scene);
    Node* c = addNode(scene, -1);
    Node* d = addNode(a, 1);
    Node* e = addNode(a, -1);
    // Registered out of order: the order of registration does not matter across nodes.
    touchListener(e, "e");
    touchListener(scene, "scene");
    touchListener(c, "c");
    touchListener(b, "b");
    touchListener(a, "a");
    touchListener(d, "d");
    touchListener(a, "a2"); // a second listener of one node follows the first
    dispatcher()->dispatchTouchBegan({10, 10});
    EXPECT_EQ(calls,
              (Calls{"b began", "d began", "a began", "a2 began", "e began", "scene began", "c began"}));
    // Ends this touch, as a new one would be ignored while it is still down.
    dispatcher()->dispatchTouchEnded({10, 10});

    // Raising c above its siblings puts it, not its place of registration, first.
    calls.clear();
    c->setLocalZOrder(5);
    // At z 2, e passes d and its parent a but not b: z is compared among siblings only, and b is
    // still drawn after the whole of a.
    e->setLocalZOrder(2);
    dispatcher()->dispatchTouchBegan({10, 10});
    EXPECT_EQ(calls,
              (Calls{"c began", "b began", "e began", "d began", "a began", "a2 began", "scene began"}));
}

// Swallowing counts only together with a claim: in the fourth case the top listener swallows but
// does not claim, and the bottom one gets the whole touch. A listener that does not claim hears
// the beginning and nothing more.
TEST_F(EventDispatcherTest, ClaimingAndSwallowing)
{
    struct Case {
        bool topClaims, topSwallows, bottomClaims;
        Calls expected;
    };
    const Case cases[] = {
        {true, true, true, {"top began", "top moved", "top ended"}},
        {true,
         false,
         true,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {true, false, false, {"top began", "bottom began", "top moved", "top ended"}},
        {false, true, true, {"top began", "bottom began", "bottom moved", "bottom ended"}},
        {false, false, false, {"top began", "bottom began"}},
    };
    for (const auto& c : cases) {
        // Each case starts with no listeners, nodes or recorded calls, so one case cannot add to
        // the next one's list.
        dispatcher()->removeAllEventListeners();
        scene->removeAllChildren();
        calls.clear();
        Node* bottom = addNode(scene);
        // Added second at the same z, and therefore drawn over the bottom node.
        Node* top = addNode(scene);
        touchListener(bottom, "bottom", c.bottomClaims);
        touchListener(top, "top", c.topClaims, c.topSwallows);
        touch({1, 1}, {2, 2});
        EXPECT_EQ(calls, c.expected) << "top claims " << c.topClaims << ", swallows " << c.topSwallows
                                     << ", bottom claims " << c.bottomClaims;
        // The touch is over even in the case where nobody claimed it.
        EXPECT_FALSE(dispatcher()->isTouchDown());
    }
}

// Stopping works without a claim, unlike swallowing: the handler returns false, yet the bottom
// listener, which would have claimed, is never asked. As nobody holds the touch, its move and end
// reach no one.
TEST_F(EventDispatcherTest, StoppingPropagationKeepsTheTouchFromTheNodesBelow)
{
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    touchListener(bottom, "bottom", true);
    auto* l = touchListener(top, "top");
    l->onTouchBegan = [this](Touch*, Event* event) {
        calls.push_back("top stops");
        event->stopPropagation();
        return false;
    };
    touch({1, 1}, {2, 2});
    EXPECT_EQ(calls, Calls{"top stops"});
}

// Four ways not to be asked: never put on the stage, taken off it, disabled, or cleaned up. Every
// listener here would claim, so a wrong call would show up in the list.
TEST_F(EventDispatcherTest, OnlyRunningEnabledListenersAreAsked)
{
    auto offStage = Node::create();
    touchListener(offStage, "off stage", true);
    Node* parked = addNode(scene);
    touchListener(parked, "parked", true);
    Node* disabled = addNode(scene);
    touchListener(disabled, "disabled", true)->setEnabled(false);
    Node* removed = addNode(scene);
    touchListener(removed, "removed", true);

    // The scene's reference goes with removeChild, so the test holds its own in order to add the
    // node again later.
    RefPtr<Node> keepParked = parked;
    scene->removeChild(parked, false); // off the stage, listener kept
    RefPtr<Node> keepRemoved = removed;
    scene->removeChild(removed, true); // cleaned up: its listener is gone
    touch({1, 1}, {2, 2});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(calls.empty()) << calls.front();

    // Back on the stage the parked node hears again; the cleaned-up one does not.
    scene->addChild(parked);
    scene->addChild(removed);
    touch({1, 1}, {2, 2});
    // The disabled listener is still on the stage and stays silent here as well.
    EXPECT_EQ(calls, (Calls{"parked began", "parked moved", "parked ended"}));
}

// Only the finger that began the touch can move or end it. The others leave no trace, and their
// later moves, ends and cancels are dropped along with their beginnings.
TEST_F(EventDispatcherTest, WhileATouchIsDownEveryOtherTouchIsIgnored)
{
    Node* node = addNode(scene);
    touchListener(node, "button", true);
    dispatcher()->dispatchTouchBegan({1, 1}, 0);
    calls.clear();
    // A second finger, all of it; then the first one's down again, as when its end was lost.
    dispatcher()->dispatchTouchBegan({5, 5}, 1);
    dispatcher()->dispatchTouchMoved({6, 6}, 1);
    dispatcher()->dispatchTouchEnded({6, 6}, 1);
    dispatcher()->dispatchTouchBegan({5, 5}, 2);
    dispatcher()->dispatchTouchCancelled({6, 6}, 2);
    // The same id begins again without an end. The running touch goes on as before, and finger 0
    // can still move and end it below.
    dispatcher()->dispatchTouchBegan({7, 7}, 0);
    EXPECT_TRUE(calls.empty()) << "the first touch is neither ended nor begun again";
    EXPECT_EQ(dispatcher()->getTouchId(), 0);
    dispatcher()->dispatchTouchMoved({2, 2}, 0);
    dispatcher()->dispatchTouchEnded({3, 3}, 0);
    EXPECT_EQ(calls, (Calls{"button moved", "button ended"}));
    EXPECT_FALSE(dispatcher()->isTouchDown());
    // An id of -1 stands for no touch, as 0 is a valid finger.
    EXPECT_EQ(dispatcher()->getTouchId(), -1);

    // Once it is up, any finger may begin the next, and only that finger ends it.
    calls.clear();
    dispatcher()->dispatchTouchBegan({4, 4}, 1);
    // Finger 0 held the last touch but not this one, so its end changes nothing and finger 1 stays
    // down.
    dispatcher()->dispatchTouchEnded({4, 4}, 0);
    EXPECT_EQ(dispatcher()->getTouchId(), 1);
    dispatcher()->dispatchTouchCancelled({4, 4}, 1);
    EXPECT_EQ(calls, (Calls{"button began", "button cancelled"}));
}

TEST_F(EventDispatcherTest, TheTouchEndsWhereItsOwnFingerLifts)
{
    Node* node = addNode(scene);
    auto l = EventListenerTouchOneByOne::create();
    Vec2 startedAt, endedAt;
    // Not an id used here, so it would still be -1 if the end handler never ran.
    int endedId = -1;
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        startedAt = t->getStartLocation();
        endedAt = t->getLocation();
        endedId = t->getId();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    dispatcher()->dispatchTouchBegan({10, 10}, 3);
    dispatcher()->dispatchTouchBegan({90, 90}, 4);
    // The second finger lifts first. Were it taken for the end of the touch, the recorded id and
    // place would be 4 and (90, 90).
    dispatcher()->dispatchTouchEnded({90, 90}, 4);
    dispatcher()->dispatchTouchEnded({12, 11}, 3);
    EXPECT_EQ(endedId, 3);
    EXPECT_EQ(startedAt, Vec2(10, 10));
    EXPECT_EQ(endedAt, Vec2(12, 11));
}

// Falling back to the end handler lets a listener that only knows about ends still finish what it
// began. Both listeners claim and neither swallows, so both hold the touch when it is cancelled.
TEST_F(EventDispatcherTest, ACancelReachesAListenerWithoutACancelHandlerAsAnEnd)
{
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    touchListener(bottom, "bottom", true, false, /*cancelHandler=*/false);
    touchListener(top, "top", true);
    dispatcher()->dispatchTouchBegan({1, 1});
    calls.clear();
    dispatcher()->dispatchTouchCancelled({5, 5});
    EXPECT_EQ(calls, (Calls{"top cancelled", "bottom ended"}));
    EXPECT_FALSE(dispatcher()->isTouchDown());
    calls.clear();
    // The cancel closed the touch for both listeners, so a late move or end finds nobody to call.
    dispatcher()->dispatchTouchMoved({6, 6});
    dispatcher()->dispatchTouchEnded({6, 6});
    EXPECT_TRUE(calls.empty()) << "no touch is down";
}

// A removal takes effect within the dispatch that is under way. The bottom listener goes before
// its turn to be asked, so it never hears the beginning; the middle one has already claimed the
// touch, yet gets neither the move nor the end.
TEST_F(EventDispatcherTest, ListenersRemovedDuringADispatchAreNotCalledAfterwards)
{
    Node* bottom = addNode(scene);
    Node* middle = addNode(scene);
    Node* top = addNode(scene);
    auto* lowest = touchListener(bottom, "bottom", true);
    touchListener(middle, "middle", true);
    auto* first = touchListener(top, "top", true);
    // The top one removes the bottom one as the touch begins, and the middle one as it moves.
    first->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("top began");
        dispatcher()->removeEventListener(lowest);
        return true;
    };
    first->onTouchMoved = [&](Touch*, Event*) {
        calls.push_back("top moved");
        // Removes by node and not by listener, the other way a listener can go mid-dispatch.
        dispatcher()->removeEventListenersForTarget(middle);
    };
    touch({1, 1}, {2, 2});
    EXPECT_EQ(calls, (Calls{"top began", "middle began", "top moved", "top ended"}));
}

TEST_F(EventDispatcherTest, ANodeMayRemoveItselfFromItsOwnTouchHandler)
{
    // A button that closes its screen when released: node and listener go mid-call.
    Node* button = addNode(scene);
    Node* below = addNode(scene, -1);
    touchListener(below, "below", true);
    auto* l = touchListener(button, "button", true);
    l->onTouchEnded = [this, button](Touch*, Event*) {
        // The handler still uses its captured fixture pointer after this, so the listener must
        // outlive the removal until the handler returns. The node pointer is not used again.
        button->removeFromParent();
        calls.push_back("button gone");
    };
    touch({1, 1}, {2, 2});
    // The node below still gets its end: losing one listener does not cut the dispatch short.
    EXPECT_EQ(calls, (Calls{"button began", "below began", "button moved", "below moved", "button gone",
                            "below ended"}));
    calls.clear();
    // The second touch shows that the button's listener is gone for good and not just skipped
    // once.
    touch({1, 1}, {2, 2});
    EXPECT_EQ(calls, (Calls{"below began", "below moved", "below ended"}));
}

TEST_F(EventDispatcherTest, TheTouchKnowsWhereItIsWasAndBegan)
{
    Node* node = addNode(scene);
    auto* l = touchListener(node, "n", true);
    std::vector<Vec2> seen;
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Each move adds three points: where the touch is, where it was at the last report, and
        // where it began. The second move gives (15, 30), (12, 24) and (10, 20); the previous
        // point follows along while the start stays put.
        seen.insert(seen.end(), {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
    };
    dispatcher()->dispatchTouchBegan({10, 20});
    dispatcher()->dispatchTouchMoved({12, 24});
    dispatcher()->dispatchTouchMoved({15, 30});
    dispatcher()->dispatchTouchEnded({15, 30});
    EXPECT_EQ(seen, (std::vector<Vec2>{{12, 24}, {10, 20}, {10, 20}, {15, 30}, {12, 24}, {10, 20}}));
}

// Keys are not claimed as touches are: each key listener on the stage hears them unless one stops
// the event. The bottom node registers first and is still called second, so the order comes from
// the drawing here too.
TEST_F(EventDispatcherTest, KeysAndTypedTextReachEveryKeyListenerTopFirst)
{
    // The expected strings below spell the key as 6, so a change of the code fails here at compile
    // time.
    static_assert(static_cast<int>(KeyCode::KEY_BACK) == 6);
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    auto offStage = Node::create();
    for (const auto& listenerOf :
         {std::pair<Node*, std::string>{bottom, "bottom"}, {top, "top"}, {offStage.get(), "off"}}) {
        Node* node = listenerOf.first;
        const std::string name = listenerOf.second;
        auto k = EventListenerKeyboard::create();
        k->onKeyPressed = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " pressed " + std::to_string(static_cast<int>(code)));
        };
        k->onKeyReleased = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " released " + std::to_string(static_cast<int>(code)));
        };
        k->onText = [this, name](const std::string& text, Event*) {
            calls.push_back(name + " typed " + text);
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(k, node);
    }
    // A touch listener that claims has no say over keys, and adds nothing to the list.
    touchListener(top, "touch only", true);
    dispatcher()->dispatchKey(KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKey(KeyCode::KEY_BACK, false);
    // Typed text goes the same way; nothing typed is no event.
    dispatcher()->dispatchText("8c");
    dispatcher()->dispatchText("");
    EXPECT_EQ(calls, (Calls{"top pressed 6", "bottom pressed 6", "top released 6", "bottom released 6",
                            "top typed 8c", "bottom typed 8c"}));
}

TEST_F(EventDispatcherTest, EveryKeyPressComesWithItsRepeatFlag)
{
    auto k = EventListenerKeyboard::create();
    k->onKeyPressed = [this](KeyCode code, Event* e) {
        calls.push_back(std::to_string(static_cast<int>(code)) + (e->isRepeat() ? " again" : " once"));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, addNode(scene));
    dispatcher()->dispatchKey(KeyCode::KEY_R, true);
    dispatcher()->dispatchKey(KeyCode::KEY_R, true, true);
    // Z is sent as a repeat with no press before it and still arrives as one: the flag is passed
    // on as given, not worked out from earlier keys.
    dispatcher()->dispatchKey(KeyCode::KEY_Z, true, true);
    EXPECT_EQ(calls, (Calls{"141 once", "141 again", "149 again"}));
}

TEST_F(EventDispatcherTest, AKeyListenerMayStopTheKeyReachingTheOnesBelow)
{
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    auto low = EventListenerKeyboard::create();
    low->onKeyReleased = [this](KeyCode, Event*) { calls.push_back("bottom"); };
    // Registered before the top one, so being called first cannot be a matter of registration.
    dispatcher()->addEventListenerWithSceneGraphPriority(low, bottom);
    auto high = EventListenerKeyboard::create();
    high->onKeyReleased = [this](KeyCode, Event* e) {
        calls.push_back("top");
        // Without this the list would also hold "bottom", as a key goes on to the listeners below
        // by default.
        e->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(high, top);
    dispatcher()->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, Calls{"top"});
}

} // namespace
