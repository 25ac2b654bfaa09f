// The view: visible size and origin of the design space under each policy, and the mapping
// between frame pixels and design points.
#include "engine/render/GLView.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

} // namespace

TEST(GLViewTest, NoBorderShowsThePartOfTheDesignThatFillsTheFrame)
{
    struct Case {
        float frameW, frameH;
        float scale;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {1080, 1920, 4, {270, 480}, {25, 0}},               // 9:16: the sides fall off
        {768, 1024, 2.4f, {320, 426.6667f}, {0, 26.6667f}}, // 3:4: top and bottom fall off
        {320, 480, 1, {320, 480}, {0, 0}},
        {2048, 1536, 6.4f, {320, 240}, {0, 120}}, // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << " x " << c.frameH);
        auto view = GLView::create("test");
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-4f);
        EXPECT_EQ(view->getScaleX(), view->getScaleY());
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3f);
        expectNear(view->getVisibleOrigin(), c.origin);
        // The frame's lower-left pixel is the visible origin; its top-right the far corner.
        expectNear(view->frameToDesign({0, c.frameH}), c.origin);
        expectNear(view->frameToDesign({c.frameW, 0}), c.origin + Vec2(c.visible.width, c.visible.height));
    }
}

TEST(GLViewTest, ShowAllKeepsTheWholeDesignWithBarsBesideIt)
{
    auto view = GLView::create("test");
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(view->getScaleX(), 3.375f);
    EXPECT_EQ(view->getVisibleSize(), Size(320, 480));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    // The design space is centred: 150 pixels of bar above and below.
    expectNear(view->designToFrame({0, 0}), {0, 1770});
    expectNear(view->frameToDesign({540, 960}), {160, 240});
    for (Vec2 p : {Vec2(0, 0), Vec2(17.5f, 300), Vec2(320, 480)})
        expectNear(view->frameToDesign(view->designToFrame(p)), p);
}

TEST(GLViewTest, CreateTakesTheFrameAndTitleFromThePlatform)
{
    auto plain = GLView::create("no platform");
    EXPECT_EQ(plain->getFrameSize(), Size(320, 480));

    std::string title;
    GLView::setPlatformHooks([] { return Size(1080, 1920); }, [&](const std::string& t) { title = t; });
    auto view = GLView::create("Mirrowend");
    GLView::setPlatformHooks(nullptr, nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(view->getTitle(), "Mirrowend");
    EXPECT_EQ(title, "Mirrowend");

    GLContextAttrs attrs;
    attrs.depthBits = 16;
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 16);
    GLView::setGLContextAttrs(GLContextAttrs());
}

TEST(GLViewTest, AFrameWiderThanTheWidestShapeShowsThatShapeCentredWithStripsBeside)
{
    struct Case {
        float frameW, frameH;
        Size visible;
        Rect inFrame; // the visible area in pixels, y down
    };
    const Case cases[] = {
        {1920, 1080, {320, 336}, {445.7143f, 0, 1028.5714f, 1080}}, // 16:9: strips each side
        {800, 800, {320, 336}, {19.0476f, 0, 761.9048f, 800}},      // square is a little too wide
        {1080, 1920, {270, 480}, {0, 0, 1080, 1920}},               // portrait: as before
        {768, 1024, {320, 426.6667f}, {0, 0, 768, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << " x " << c.frameH);
        auto view = GLView::create("test");
        view->setFrameSize(c.frameW, c.frameH);
        view->setWidestVisibleAspect(320.0f / 336.0f);
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3f);
        Rect r = view->getVisibleRectInFrame();
        EXPECT_NEAR(r.getMinX(), c.inFrame.getMinX(), 1e-2f);
        EXPECT_NEAR(r.size.width, c.inFrame.size.width, 1e-2f);
        EXPECT_NEAR(r.size.height, c.inFrame.size.height, 1e-2f);
        // The visible area's corners are where its pixel rectangle's corners map, both ways.
        Vec2 origin = view->getVisibleOrigin();
        expectNear(view->frameToDesign({r.getMinX(), r.getMaxY()}), origin);
        expectNear(view->designToFrame(origin + Vec2(c.visible.width, c.visible.height)),
                   {r.getMaxX(), r.getMinY()});
        // A pixel in a strip is outside; one just inside the edge is in.
        EXPECT_TRUE(view->isInsideVisibleArea({r.getMinX() + 1, c.frameH / 2}));
        if (r.getMinX() > 2) {
            EXPECT_FALSE(view->isInsideVisibleArea({r.getMinX() - 2, c.frameH / 2}));
        }
        Rect frame = view->getFrameRectInDesign();
        EXPECT_NEAR(frame.size.width, c.frameW / view->getScaleX(), 1e-2f);
    }
}

TEST(GLViewTest, RefittingKeepsTheVisibleAreaAndCentresItInTheNewFrame)
{
    auto view = GLView::create("test");
    view->setFrameSize(540, 960);
    view->setWidestVisibleAspect(320.0f / 336.0f);
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    const Size laidOut = view->getVisibleSize();
    const Vec2 origin = view->getVisibleOrigin();
    view->refitFrameSize(1920, 1080); // the window dragged to landscape
    EXPECT_EQ(view->getVisibleSize(), laidOut);
    EXPECT_EQ(view->getVisibleOrigin(), origin);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1080.0f / 480.0f);
    expectNear(view->designToFrame(origin), {960 - 270 * 2.25f / 2, 1080});
    expectNear(view->frameToDesign({960, 540}), origin + Vec2(135, 240));
    EXPECT_FALSE(view->isInsideVisibleArea({100, 540}));
}
