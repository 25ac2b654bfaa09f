// The screen-layer base on the real engine: the eight slides measured from a visible area that
// does not start at zero, the ease of the move, the display flag, the done call-backs and the
// removal events, and the slide of no duration that still ends on the next frame.
#include "tests/scene/SceneFixture.h"

#include <cmath>

namespace {

// A screen that counts its done call-backs, to see that the slides reach overrides.
class ProbeLayer : public BaseLayer {
  public:
    // Null when init fails. The tests use the result unchecked, so such a failure would crash them
    // instead of being reported.
    static engine::RefPtr<ProbeLayer> create()
    {
        auto layer = engine::makeRef<ProbeLayer>();
        return layer->init() ? layer : nullptr;
    }
    void onShowDone() override
    {
        BaseLayer::onShowDone();
        ++shown;
    }
    void onHideDone() override
    {
        // Counted before the base runs, so the count does not depend on what the base does with
        // the layer at the end of a hide.
        ++hidden;
        BaseLayer::onHideDone();
    }
    int shown = 0;
    int hidden = 0;
};

// A 480 x 600 frame shows the 320 x 480 design space as 320 x 400 from (0, 40).
class BaseLayerTest : public scenetest::SceneTest {
  protected:
    void SetUp() override
    {
        // The frame is scaled by the larger of 480 / 320 = 1.5 and 600 / 480 = 1.25. At 1.5 its
        // height shows 400 of the 480 units, which leaves 40 hidden below and 40 above.
        setUpStage(480, 600);
        root_ = engine::Scene::create();
        director()->runWithScene(root_);
        // One frame lets the scene enter the stage before layers are added and slides started on
        // it.
        frames(1);
    }
    // Takes a plain number so that a table can also name types that post no event. The layer
    // starts at its resting place, the visible origin. The returned reference keeps it alive after
    // removeChild, so its counters can still be read.
    engine::RefPtr<ProbeLayer> addLayer(int type)
    {
        auto layer = ProbeLayer::create();
        layer->setAnchorPoint({0, 0});
        layer->setContentSize(director()->getVisibleSize());
        layer->setPosition(director()->getVisibleOrigin());
        layer->setLayerType(static_cast<LayerType>(type));
        root_->addChild(layer);
        return layer;
    }
    engine::RefPtr<engine::Scene> root_;
};

void expectAt(const engine::Node* node, engine::Vec2 p, const std::string& what)
{
    EXPECT_NEAR(node->getPositionX(), p.x, 1e-3) << what;
    EXPECT_NEAR(node->getPositionY(), p.y, 1e-3) << what;
}

TEST_F(BaseLayerTest, SlidesRunBetweenTheVisibleOriginAndOneWholeSideAwayEasedOutAndReportTheirEnd)
{
    // The positions in the table are worked out from these two values, so the test stops here if
    // the stage differs.
    ASSERT_EQ(director()->getVisibleOrigin(), engine::Vec2(0, 40));
    ASSERT_EQ(director()->getVisibleSize(), engine::Size(320, 400));
    using Slide = void (BaseLayer::*)(float);
    struct Case {
        const char* name;
        Slide slide;
        bool showing;
        // The far ends are the visible size itself, not added to the origin: up is y = 400 and
        // down is -400. From the origin at 40 that makes a way of 360 up and 440 down.
        engine::Vec2 from, to;
    } cases[] = {
        {"showLayerFromLeft", &BaseLayer::showLayerFromLeft, true, {-320, 40}, {0, 40}},
        {"showLayerFromRight", &BaseLayer::showLayerFromRight, true, {320, 40}, {0, 40}},
        {"showLayerFromUp", &BaseLayer::showLayerFromUp, true, {0, 400}, {0, 40}},
        {"showLayerFromDown", &BaseLayer::showLayerFromDown, true, {0, -400}, {0, 40}},
        {"hideLayerToLeft", &BaseLayer::hideLayerToLeft, false, {0, 40}, {-320, 40}},
        {"hideLayerToRight", &BaseLayer::hideLayerToRight, false, {0, 40}, {320, 40}},
        {"hideLayerToUp", &BaseLayer::hideLayerToUp, false, {0, 40}, {0, 400}},
        {"hideLayerToDown", &BaseLayer::hideLayerToDown, false, {0, 40}, {0, -400}},
    };
    for (const auto& c : cases) {
        auto layer = addLayer(4);
        if (!c.showing) layer->setDisplay(true); // as a screen that has slid in
        // Drops the events posted so far, so that the check at the end sees only those of this
        // slide.
        takeEvents();
        (layer.get()->*c.slide)(0.3f);
        // No frame has run yet, so the slide must have put the layer at its start inside the call.
        // Otherwise a shown layer would be seen for a moment at its resting place.
        expectAt(layer, c.from, c.name);
        EXPECT_TRUE(layer->getDisplay()) << c.name << ": the flag is set before the layer has moved";

        // Half the time covers 0.5^(1/3) of the way: an ease-out of rate 3.
        frames(9);
        // About 0.794, so showLayerFromLeft has gone from -320 to about -66 by now, where a linear
        // move would be at -160.
        const float eased = std::pow(0.5f, 1.0f / 3);
        expectAt(layer, c.from + (c.to - c.from) * eased, std::string(c.name) + " half way");
        EXPECT_EQ(layer->shown + layer->hidden, 0) << c.name;
        EXPECT_TRUE(layer->getDisplay()) << c.name;

        frames(9);
        expectAt(layer, c.to, std::string(c.name) + " at the end");
        EXPECT_EQ(layer->shown, c.showing ? 1 : 0) << c.name;
        EXPECT_EQ(layer->hidden, c.showing ? 0 : 1) << c.name;
        // A show sets the flag at its start and a hide clears it only at its end, so the layer
        // counts as displayed for the whole of either slide.
        EXPECT_EQ(layer->getDisplay(), c.showing) << c.name;
        EXPECT_EQ(takeEvents(),
                  c.showing ? std::vector<std::string>{} : std::vector<std::string>{"REMOVE_CLEAR"})
            << c.name;
        root_->removeChild(layer, true);
    }
}

TEST_F(BaseLayerTest, SlideOfNoDurationEndsOnTheNextFrameNotInsideTheCall)
{
    auto layer = addLayer(4);
    layer->setDisplay(true);
    takeEvents();
    // With no duration the end still waits for a frame, so the caller's code after the call runs
    // before the call-back and the removal event.
    layer->hideLayerToUp(0);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(layer->hidden, 0);
    EXPECT_TRUE(layer->getDisplay());
    frames(1);
    expectAt(layer, {0, 400}, "after one frame");
    EXPECT_EQ(layer->hidden, 1);
    EXPECT_FALSE(layer->getDisplay());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"REMOVE_CLEAR"});

    // The same layer is shown again after its hide, so this also checks that the flag comes back
    // and that a finished slide leaves nothing behind that disturbs the next.
    layer->showLayerFromLeft(0);
    EXPECT_TRUE(layer->getDisplay());
    EXPECT_EQ(layer->shown, 0);
    frames(1);
    EXPECT_EQ(layer->shown, 1);
    expectAt(layer, {0, 40}, "shown after one frame");
}

TEST_F(BaseLayerTest, EachLayerTypePostsItsOwnRemovalEventAndTheOthersNone)
{
    struct Case {
        int type;
        std::vector<std::string> events;
    } cases[] = {
        {0, {}},
        {1, {}},
        {2, {"REMOVE_LEVELSELECT"}},
        {3, {"REMOVE_PLAY"}},
        {4, {"REMOVE_CLEAR"}},
        {5, {"REMOVE_HUD"}},
        {6, {"REMOVE_OPTION"}},
        {7, {"REMOVE_HELP"}},
        {8, {"REMOVE_MESSAGEBOX"}},
        {9, {"REMOVE_RECORDS"}},
        {10, {"REMOVE_PUZZLE"}},
        {11, {"REMOVE_CALENDAR"}},
        {12, {}},
    };
    for (const auto& c : cases) {
        auto layer = addLayer(c.type);
        layer->setDisplay(true);
        takeEvents();
        layer->hideLayerToDown(0.1f);
        seconds(0.1f);
        EXPECT_EQ(layer->hidden, 1) << "type " << c.type;
        EXPECT_FALSE(layer->getDisplay()) << "type " << c.type;
        // The whole list is compared, so an extra event fails as much as a missing one. Types 0, 1
        // and 12 must post nothing, though their hide still runs its call-back and clears the
        // flag.
        EXPECT_EQ(takeEvents(), c.events) << "type " << c.type;
        root_->removeChild(layer, true);
    }
}

TEST_F(BaseLayerTest, TwoSlidesAtOnceBothEndWithTheirOwnCallBack)
{
    // Type 0 posts no removal event, which leaves only the two call-backs to look at.
    auto layer = addLayer(0);
    layer->showLayerFromRight(0.2f);
    frames(3);
    layer->hideLayerToLeft(0.3f);
    // The show ends at 0.2 s. The hide starts after three frames, at 0.05 s, and ends at 0.35 s.
    // This wait runs to 0.4 s, past both, and for the last 0.15 s of its time the hide moves the
    // layer alone, so its end position stands.
    seconds(0.35f);
    EXPECT_EQ(layer->shown, 1);
    EXPECT_EQ(layer->hidden, 1);
    expectAt(layer, {-320, 40}, "the later slide ends last");
}

} // namespace
