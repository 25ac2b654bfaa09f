// The notification centre: delivery order, the sender filter, observers added and removed while a
// post is delivering (nested posts too), and the trace line of each post with its payload.
#include "engine/core/NotificationCenter.h"
#include "engine/core/Boxed.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

using engine::NotificationCenter;
using engine::Ref;

namespace {

// An empty Ref of its own kind, so that its address can stand for an observer or a sender. Being
// none of the boxed kinds, it is also the payload in the last test whose trace line ends after the
// event's name.
struct Target : Ref {};

// GoogleTest builds a new fixture for each test, so the observers and the log of one test never
// reach another.
class NotificationCenterTest : public ::testing::Test {
  protected:
    // Adds an observer that records `tag` when it hears `name`.
    void listen(Ref* target, const std::string& name, const std::string& tag, Ref* sender = nullptr)
    {
        // The tag is captured by copy because the parameter is gone by the time a post calls the
        // lambda; heard is reached through this. A null sender means the observer hears the name
        // from anybody.
        center.addObserver(
            target, [this, tag](Ref*) { heard.push_back(tag); }, name, sender);
    }

    NotificationCenter center;
    Target a, b, c;
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderToObserversOfTheName)
{
    // The targets are interleaved, b, a, b, so that an order grouped by target would give b1, b2,
    // a1 and fail.
    listen(&b, "SHOW_GAME", "b1");
    listen(&a, "SHOW_GAME", "a1");
    listen(&a, "CLEAR_LEVEL", "a-clear");
    listen(&b, "SHOW_GAME", "b2");
    center.postNotification("SHOW_GAME");
    EXPECT_EQ(heard, (std::vector<std::string>{"b1", "a1", "b2"}));
    heard.clear();
    // A name without observers is no error. The log was cleared first, so an empty one proves that
    // this post called nobody.
    center.postNotification("NOBODY_LISTENS");
    EXPECT_TRUE(heard.empty());
}

TEST_F(NotificationCenterTest, TheObjectReachesTheObserver)
{
    auto value = engine::Float::create(37.5f);
    Ref* got = nullptr;
    center.addObserver(
        &a, [&](Ref* object) { got = object; }, "UPDATE_PROCESS");
    // The local RefPtr keeps the boxed float alive through the post, which is given only the raw
    // pointer.
    center.postNotification("UPDATE_PROCESS", value.get());
    EXPECT_EQ(got, value.get());
    // A post without an object hands over null. got still held the float from the post before, so
    // null here shows that the observer was called again.
    center.postNotification("UPDATE_PROCESS");
    EXPECT_EQ(got, nullptr);
}

TEST_F(NotificationCenterTest, ASenderFilterPassesOnlyThatSender)
{
    listen(&a, "E", "from-b only", &b);
    listen(&c, "E", "anyone");
    // The posted object is what the sender filter compares. The post with b reaches both
    // observers, while those with c and with null reach only the unfiltered one: 2 + 1 + 1 = 4
    // entries.
    center.postNotification("E", &b);
    center.postNotification("E", &c);
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"from-b only", "anyone", "anyone", "anyone"}));
}

TEST_F(NotificationCenterTest, RemovingByTargetAndByName)
{
    listen(&a, "E", "a-e");
    listen(&a, "F", "a-f");
    listen(&b, "E", "b-e");
    // Target and name must both match: a's observer of F and b's observer of E stay, 2 of the 3.
    center.removeObserver(&a, "E");
    EXPECT_EQ(center.getObserverCount(), 2);
    center.postNotification("E");
    center.postNotification("F");
    EXPECT_EQ(heard, (std::vector<std::string>{"b-e", "a-f"}));
    // The return value is the number of observers removed: 1 for a's remaining F, 0 once a has
    // none, and 0 for c, which never registered.
    EXPECT_EQ(center.removeAllObservers(&a), 1);
    EXPECT_EQ(center.removeAllObservers(&a), 0);
    EXPECT_EQ(center.removeAllObservers(&c), 0);
    EXPECT_EQ(center.getObserverCount(), 1);
    EXPECT_TRUE(center.hasObserver("E"));
    EXPECT_FALSE(center.hasObserver("F")) << "its one observer is gone";
    EXPECT_FALSE(center.hasObserver("G"));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostFirstHearsTheNextPost)
{
    center.addObserver(
        &a,
        [&](Ref*) {
            heard.push_back("a");
            // Runs in every post, so the b observers grow by one each time, and each new one waits
            // a post: the three posts call 0, 1 and 2 of them.
            listen(&b, "E", "b");
        },
        "E");
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    center.postNotification("E"); // hears the b of the first post; adds a second b
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards)
{
    // No count can be -1, so the check further down also fails if the removing call-back never
    // ran.
    int removed = -1;
    listen(&a, "E", "a1");
    center.addObserver(
        &b,
        [&](Ref*) {
            heard.push_back("b removes c");
            removed = center.removeAllObservers(&c);
        },
        "E");
    // c gets two observers behind the one that removes it, with a2 between them. The delivery must
    // skip both and still reach a2, and the count falls from 5 to 3.
    listen(&c, "E", "c1");
    listen(&a, "E", "a2");
    listen(&c, "E", "c2");
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b removes c", "a2"}));
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(center.getObserverCount(), 3);
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfAndTheRestStillHear)
{
    // As a screen does when its removal event makes the main scene release it.
    center.addObserver(
        &a,
        [&](Ref*) {
            heard.push_back("a leaves");
            // The observer goes while its own call-back is still running. The second post shows
            // that it is really gone, and b, next in line, is heard both times.
            center.removeAllObservers(&a);
        },
        "E");
    listen(&b, "E", "b");
    center.postNotification("E");
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a leaves", "b", "b"}));
}

TEST_F(NotificationCenterTest, RemovedAndAddedAgainDuringAPostWaitsForTheNextPost)
{
    center.addObserver(
        &a,
        [&](Ref*) {
            heard.push_back("a re-registers c");
            // The removal has to come before the new registration, or it would take the new
            // observer away too. What listen adds counts as a newcomer, although target and name
            // are the same as before.
            center.removeAllObservers(&c);
            listen(&c, "E", "new c");
        },
        "E");
    listen(&c, "E", "old c");
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a re-registers c"}));
    heard.clear();
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a re-registers c"}))
        << "each post re-registers before c is reached";
}

TEST_F(NotificationCenterTest, NestedPostsDeliverAndRemovalHoldsAcrossThem)
{
    // Outer E: a posts F, whose observer removes c's E observer; c must not hear the outer E.
    center.addObserver(
        &a,
        [&](Ref*) {
            heard.push_back("a posts F");
            // The inner post runs to its end before this call returns, which is why "b hears F"
            // stands between "a posts F" and "F done".
            center.postNotification("F");
            heard.push_back("F done");
        },
        "E");
    center.addObserver(
        &b,
        [&](Ref*) {
            heard.push_back("b hears F");
            // Both changes concern E, whose delivery is still under way further up the call stack.
            // The outer post must neither call the removed observer nor pick up the added one.
            // Three remain: a on E, b on F and the new c on E.
            center.removeObserver(&c, "E");
            listen(&c, "E", "c added in F");
        },
        "F");
    listen(&c, "E", "c hears E");
    center.postNotification("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a posts F", "b hears F", "F done"}));
    EXPECT_EQ(center.getObserverCount(), 3);
}

TEST_F(NotificationCenterTest, ACallbackSurvivesTheListGrowingUnderIt)
{
    // Adding many observers moves the list. A small call-back lives inside the list's element,
    // so reading its capture after the move is a use after free unless the call runs on a copy.
    center.addObserver(
        &a,
        [this](Ref*) {
            // The additions use another name, so none of them is called by this post; they only
            // make the list grow. The line after the loop then needs the captured this to find the
            // log.
            for (int i = 0; i < 200; ++i)
                listen(&b, "other", "x");
            heard.push_back("still here");
        },
        "E");
    center.postNotification("E");
    EXPECT_EQ(heard, std::vector<std::string>{"still here"});
}

TEST_F(NotificationCenterTest, EachPostIsTracedWithItsPayload)
{
    std::vector<std::string> lines;
    // Drops the text up to and including the first space, so that the cases state only the event
    // part. In a line without a space find gives npos, and npos + 1 is 0, which keeps the whole
    // line.
    engine::trace::setCapture(
        [&](const std::string& line) { lines.push_back(line.substr(line.find(' ') + 1)); });
    struct Case {
        const char* name;
        engine::RefPtr<Ref> object;
        const char* line;
    };
    // The RefPtrs keep the payloads alive for the loop below. Floats are traced with one decimal,
    // 12.34 as 12.3 and 100 as 100.0, and a line break in a text becomes a space, so that a post
    // stays on one line.
    const Case cases[] = {
        {"SHOW_GAME", nullptr, "event SHOW_GAME"},
        {"UPDATE_BACKGROUND", engine::Integer::create(3), "event UPDATE_BACKGROUND int 3"},
        {"UPDATE_PROCESS", engine::Float::create(37.5f), "event UPDATE_PROCESS float 37.5"},
        {"UPDATE_PROCESS", engine::Float::create(12.34f), "event UPDATE_PROCESS float 12.3"},
        {"UPDATE_PROCESS", engine::Float::create(100.0f), "event UPDATE_PROCESS float 100.0"},
        {"SHOW_HELP", engine::String::create("1"), "event SHOW_HELP text 1"},
        {"SHARE", engine::String::create("two\nlines"), "event SHARE text two lines"},
        {"OTHER", engine::makeRef<Target>(), "event OTHER"},
    };
    for (const auto& c : cases)
        center.postNotification(c.name, c.object.get());
    // Must come before the assertions: ASSERT_EQ returns from the test when it fails, and the
    // capture would then go on pointing at the local vector.
    engine::trace::setCapture(nullptr);
    // The loop pairs lines with cases by index, so a differing count has to end the test here.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], cases[i].line);
}

} // namespace
