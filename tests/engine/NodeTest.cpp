// The scene graph: drawing order, placement geometry, spaces, stage life and removal.
#include "tests/support/Stage.h"

#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// Records its stage life and its death in a shared log.
class Probe : public Node {
  public:
    explicit Probe(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal)
    {
    }
    ~Probe() override { journal_->push_back(name_ + " dies"); }
    void onEnter() override
    {
        journal_->push_back(name_ + " enters");
        Node::onEnter();
    }
    void onExit() override
    {
        journal_->push_back(name_ + " exits");
        Node::onExit();
    }

  private:
    std::string name_;
    std::vector<std::string>* journal_;
};

RefPtr<Node> named(int tagAsZ) // a plain node whose x remembers its order of creation
{
    auto n = Node::create();
    n->setPositionX(static_cast<float>(tagAsZ));
    return n;
}

std::vector<int> order(const Node& parent)
{
    std::vector<int> xs;
    for (auto& c : parent.getChildren())
        xs.push_back(static_cast<int>(c->getPositionX()));
    return xs;
}

void expectNear(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

void expectRect(const Rect& got, const Rect& want)
{
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3f);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3f);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
}

} // namespace

TEST_F(StageTest, ChildrenSortByZOrderThenArrival)
{
    auto parent = Node::create();
    parent->addChild(named(1), 5);
    parent->addChild(named(2), 0);
    parent->addChild(named(3), 0);
    parent->addChild(named(4), -1);
    parent->addChild(named(5), 5);
    EXPECT_EQ(order(*parent), (std::vector<int>{4, 2, 3, 1, 5}));

    // A node that changes its order arrives anew among the nodes of that order.
    parent->getChildren().at(1)->setLocalZOrder(5); // node 2
    EXPECT_EQ(order(*parent), (std::vector<int>{4, 3, 1, 5, 2}));
}

TEST_F(StageTest, DrawingFollowsChildOrderWithNegativeZBeneathTheParent)
{
    // Each layer's red channel says who it is; the draw list shows the order they were drawn in.
    auto parent = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    parent->addChild(LayerColor::create(Color4B(2, 0, 0, 255), 10, 10), 0);
    parent->addChild(LayerColor::create(Color4B(3, 0, 0, 255), 10, 10), -1);
    parent->addChild(LayerColor::create(Color4B(4, 0, 0, 255), 10, 10), 0);
    auto hidden = LayerColor::create(Color4B(5, 0, 0, 255), 10, 10);
    hidden->setVisible(false);
    parent->addChild(hidden, 9);
    scene->addChild(parent);

    DrawList list = draw();
    std::vector<int> reds;
    for (size_t i = 0; i < list.vertices().size(); i += 4)
        reds.push_back(list.vertices()[i].color.r);
    EXPECT_EQ(reds, (std::vector<int>{3, 1, 2, 4}));
}

TEST_F(StageTest, BoundingBoxFollowsAnchorScaleAndClockwiseRotation)
{
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // A 100 x 50 node placed at (200, 100).
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        // Turning clockwise about the lower-left corner swings the node below its anchor.
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
        {"anticlockwise about the corner", {0, 0}, 1, 1, -90, {150, 100, 50, 100}},
        {"flipped", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->setPosition(200, 100);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.box);
    }

    // The right-hand end of a bar turned 90 degrees clockwise about its left end points down.
    auto bar = Node::create();
    bar->setContentSize({100, 10});
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(20, 30);
    bar->setRotation(90);
    expectNear(bar->convertToWorldSpace({100, 5}), {20, -70});
}

TEST_F(StageTest, ColouredLayerIsPlacedByItsCornerAndTurnsAboutItsAnchor)
{
    // A line from (10, 24) of thickness 8: anchored mid-left, placed half its thickness lower.
    auto line = LayerColor::create(Color4B(255, 255, 255, 255), 100, 8);
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(10, 20);
    expectRect(line->getBoundingBox(), {10, 20, 100, 8});

    line->setRotation(-90); // anticlockwise: the line now runs straight up from (10, 24)
    expectNear(line->convertToWorldSpace({0, 4}), {10, 24});
    expectNear(line->convertToWorldSpace({100, 4}), {10, 124});

    line->setRotation(0);
    line->setScale(0.5f); // shortens towards the pivot, thins about the centre line
    expectRect(line->getBoundingBox(), {10, 22, 50, 4});
}

TEST_F(StageTest, WorldAndNodeSpaceConvertThroughEveryAncestor)
{
    auto outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    auto inner = Node::create();
    inner->setContentSize({20, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 10);
    inner->setRotation(90);
    outer->addChild(inner);
    scene->addChild(outer);

    // inner's centre sits at outer (10, 10), which is world (120, 120).
    expectNear(inner->convertToWorldSpace({10, 10}), {120, 120});
    // inner's +x axis points down after the clockwise quarter turn, doubled by outer.
    expectNear(inner->convertToWorldSpace({20, 10}), {120, 100});
    for (Vec2 p : {Vec2(0, 0), Vec2(123.5f, -7), Vec2(120, 100)})
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(p)), p);
    expectNear(inner->convertToNodeSpace({120, 100}), {20, 10});
}

TEST_F(StageTest, NodesEnterWithTheStageAndLeaveWithTheirParent)
{
    std::vector<std::string> journal;
    auto parent = makeRef<Probe>("parent", &journal);
    parent->addChild(makeRef<Probe>("child", &journal));
    EXPECT_TRUE(journal.empty()) << "nothing enters off the stage";
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent enters", "child enters"}));
    EXPECT_TRUE(parent->getChildren().at(0)->isRunning());

    journal.clear();
    Probe* raw = parent.get();
    parent = nullptr; // the scene holds it now
    raw->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent exits", "child exits", "parent dies", "child dies"}));
}

TEST_F(StageTest, RemovalWithCleanupStopsActionsAndScheduledCalls)
{
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(MoveBy::create(1, {100, 0}));
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    node->scheduleUpdate();
    frames(6);
    float x = node->getPositionX();
    EXPECT_GT(x, 0);

    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(node->isScheduled("later"));
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(node));
    scene->addChild(node); // back on the stage, nothing resumes
    frames(60);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(calls, 0);
}

TEST_F(StageTest, RemovalWithoutCleanupPausesUntilTheNodeIsBack)
{
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(MoveBy::create(0.5f, {60, 0}));
    node->scheduleOnce([&](float) { ++calls; }, 0.25f, "later");
    frames(6); // 0.1 s
    node->removeFromParentAndCleanup(false);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3f);
    EXPECT_EQ(calls, 0);

    scene->addChild(node);
    frames(24); // 0.4 s more: the move and the call are both due
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, ActionsOfANodeOffTheStageWaitForIt)
{
    auto node = Node::create();
    node->runAction(MoveTo::create(0.1f, {10, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);
}

TEST_F(StageTest, NodeRemovingItselfFromItsOwnCallBackStaysAliveUntilTheStepReturns)
{
    std::vector<std::string> journal;
    auto node = makeRef<Probe>("tile", &journal);
    Probe* raw = node.get();
    scene->addChild(node);
    node = nullptr;
    journal.clear();
    bool stillRunningAfter = false;
    raw->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                         raw->removeFromParent();
                                         // Still a valid object here: its step has not returned.
                                         stillRunningAfter = raw->getPosition() == Vec2(0, 0);
                                     }),
                                     MoveBy::create(0.1f, {50, 0})}));
    frames(1, 1.0f); // one long frame passes the call and the move
    EXPECT_TRUE(stillRunningAfter);
    EXPECT_EQ(journal, (std::vector<std::string>{"tile exits", "tile dies"}));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0);
}

TEST_F(StageTest, ParentRemovingAChildFromTheChildsCallBack)
{
    std::vector<std::string> journal;
    auto layer = Node::create();
    scene->addChild(layer);
    auto a = makeRef<Probe>("a", &journal);
    auto b = makeRef<Probe>("b", &journal);
    layer->addChild(a);
    layer->addChild(b);
    // a's call-back has the parent drop both children; b's own pending call must not run.
    int bCalls = 0;
    a->runAction(CallFunc::create([&] { layer->removeAllChildren(); }));
    b->runAction(CallFunc::create([&] { ++bCalls; }));
    a = nullptr;
    b = nullptr;
    frames(1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(layer->getChildrenCount(), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a dies"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b dies"), 1);
}

TEST_F(StageTest, ANodeThatDiesWithActionsLeavesNothingBehind)
{
    {
        auto node = Node::create();
        node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
        node->scheduleOnce([](float) {}, 1, "never");
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1);
    }
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0);
    frames(120); // nothing left to step on a dead node (ASan watches)
}

TEST_F(StageTest, ColourAndOpacityCascadeOnlyWhereSwitchedOn)
{
    auto parent = LayerColor::create(Color4B(255, 255, 255, 128), 10, 10);
    auto child = LayerColor::create(Color4B(200, 100, 50, 255), 10, 10);
    parent->setColor({255, 0, 0});
    parent->addChild(child);
    scene->addChild(parent);

    DrawList list = draw();
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[4].color, Color4B(200, 100, 50, 255)) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    list = draw();
    EXPECT_EQ(list.vertices()[4].color, Color4B(200, 0, 0, 128));
}
