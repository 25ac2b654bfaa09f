// The director: the scene's arrival on the stage, the frame clock, drawing, and reset.
#include "engine/director/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Steps the shared Director by hand, calling mainLoop with a chosen frame time, and checks scene
// changes, clock, drawing and reset. The probe layer writes to a journal when it enters and
// leaves, which shows the order in which scenes are exchanged. runWithScene hands over a scene and
// the next mainLoop puts it on the stage, so tests step a frame before they look at it. The
// fixture resets the director before and after each test because its state would carry over.
class EnterProbe : public Layer {
  public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void onEnter() override
    {
        // The base call comes first here and last in onExit, so both journal lines are written
        // while the layer counts as entered.
        Layer::onEnter();
        journal->push_back(name + " enters");
    }
    void onExit() override
    {
        journal->push_back(name + " exits");
        Layer::onExit();
    }
};

class DirectorTest : public ::testing::Test {
  protected:
    // Resetting here as well covers a director left in use by an earlier test of the same program.
    void SetUp() override { director->reset(); }
    void TearDown() override { director->reset(); }
    Director* director = Director::getInstance();
    std::vector<std::string> journal; // outlives the scenes, which leave at the tear-down
};

// The journal pointer is set before the scene can enter, since the probe uses it unchecked. The
// journal must outlive the scene, which writes to it on leaving.
RefPtr<Scene> sceneWithProbe(const std::string& name, std::vector<std::string>* journal)
{
    auto scene = Scene::create();
    auto probe = makeRef<EnterProbe>();
    // makeRef only constructs the probe, so init is called by hand.
    probe->init();
    probe->journal = journal;
    probe->name = name;
    scene->addChild(probe);
    return scene;
}

} // namespace

TEST_F(DirectorTest, TheSceneEntersOnTheNextFrameAndAReplacedSceneLeaves)
{
    auto first = sceneWithProbe("first", &journal);
    director->runWithScene(first);
    // Handing over the scene changes nothing yet; the exchange waits for the frame.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"first enters"}));

    director->runWithScene(sceneWithProbe("second", &journal));
    director->mainLoop(1.0f / 60);
    // The old scene leaves before the new one enters, so the two are not on the stage together.
    EXPECT_EQ(journal, (std::vector<std::string>{"first enters", "first exits", "second enters"}));
    // The test's own reference keeps the replaced scene alive to be asked.
    EXPECT_FALSE(first->isRunning());
}

TEST_F(DirectorTest, SceneActionsStartWithTheFirstFrame)
{
    // Start-up builds the scene before any frame; its actions count time from the first frame.
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    layer->runAction(MoveBy::create(0.3f, {30, 0}));
    director->runWithScene(scene);
    // The first of these nine frames both brings the scene in and gives its actions a full step:
    // 9/60 s is half of 0.3 s, so x is 15. Losing that step would give about 13.3.
    for (int i = 0; i < 9; ++i)
        director->mainLoop(1.0f / 60);
    EXPECT_NEAR(layer->getPositionX(), 15, 1e-3f);
    for (int i = 0; i < 9; ++i)
        director->mainLoop(1.0f / 60);
    EXPECT_EQ(layer->getPositionX(), 30);
    EXPECT_NEAR(director->getTotalTime(), 0.3, 1e-6);
    EXPECT_EQ(director->getTotalFrames(), 18u);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
}

TEST_F(DirectorTest, DrawSceneAddsTheRunningScenesTriangles)
{
    DrawList empty;
    // With no scene running, drawing must leave the list empty rather than fail.
    director->drawScene(empty);
    EXPECT_TRUE(empty.vertices().empty());

    auto scene = Scene::create();
    auto overlay = LayerColor::create(Color4B(34, 37, 46, 200));
    overlay->setPosition(0, 40);
    scene->addChild(overlay);
    director->runWithScene(scene);
    // A frame of no length brings the scene in without moving the clock.
    director->mainLoop(0);
    DrawList list;
    director->drawScene(list);
    // A plain colour layer is one rectangle: one batch without a texture and four corners.
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, nullptr);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].color, Color4B(34, 37, 46, 200));
    EXPECT_EQ(list.vertices()[0].y, 40);
    EXPECT_EQ(list.vertices()[2].x, 320); // the design width, without a view
    // Corner 2 lies opposite corner 0, so its y is the offset of 40 plus the design height of 480.
    EXPECT_EQ(list.vertices()[2].y, 520);
}

TEST_F(DirectorTest, VisibleAreaComesFromTheView)
{
    EXPECT_EQ(director->getWinSize(), Size(320, 480));
    EXPECT_EQ(director->getVisibleSize(), Size(320, 480));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));

    auto view = GLView::create("Mirrowend");
    view->setFrameSize(1080, 1920);
    // NoBorder fills the frame with the larger of the scales 1080/320 = 3.375 and 1920/480 = 4. At
    // 4 the frame shows 1080/4 = 270 units of the 320, and the hidden 50 are split evenly, which
    // puts the left edge at 25.
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    EXPECT_EQ(director->getOpenGLView(), view.get());
    EXPECT_EQ(director->getVisibleSize(), Size(270, 480));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(25, 0));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(320, 480)) << "layers start at the design size";
}

TEST_F(DirectorTest, ResetClearsEverything)
{
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Due after 5 s, so it is still waiting when the reset comes; the endless action above is
    // likewise unfinished.
    node->scheduleOnce([](float) {}, 5, "later");
    director->runWithScene(scene);
    // The settings are moved off their defaults, so the checks below can tell a reset from a value
    // that was not touched.
    director->setContentScaleFactor(2);
    director->setAnimationInterval(1.0 / 30);
    director->setDisplayStats(true);
    director->stopAnimation();
    director->end();
    director->mainLoop(0.5f);

    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    // The node is still held by the test, so it can be asked whether it left the stage.
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(director->getScheduler()->isScheduled("later", node));
    EXPECT_EQ(director->getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isEnding());
    EXPECT_EQ(director->getTotalTime(), 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
}
