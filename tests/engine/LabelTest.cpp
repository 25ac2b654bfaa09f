// Text labels on the null render device: content size with and without dimensions, the
// on-screen pixel size, alignment inside the dimensions, wrapping, colour and a missing font.
// The device itself says how large a text is; the label must size and place it from that.
#include "tests/support/Stage.h"

#include "engine/core/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using StageTest = testsupport::Stage;

namespace {

// The size in pixels the null device gives the text.
Size textPixels(const std::string& text, float fontPx, float maxWidthPx = 0, float spacingPx = 0)
{
    // A separate device works out the expected size, so the tests hold no fixed text measurements
    // and keep working if the null device changes its metrics. All arguments are in pixels, so
    // callers multiply by the view scale themselves.
    NullRenderDevice device;
    TextRequest r;
    r.text = text;
    r.fontSizePx = fontPx;
    r.maxWidthPx = maxWidthPx;
    r.lineSpacingPx = spacingPx;
    auto t = device.renderText(r);
    return t ? Size(static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh())) : Size();
}

class LabelTest : public StageTest {
  protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the stage exists for as long as
        // this class uses it.
        StageTest::SetUp();
        // The null device never opens the font; the file only has to be found.
        font = (std::filesystem::temp_directory_path() / "mirrowend-label-test.ttf").string();
        std::ofstream(font) << "not a real font";
    }
    void TearDown() override
    {
        std::filesystem::remove(font);
        StageTest::TearDown();
    }

    // The label's quad, in scene coordinates, with the label's lower-left corner at the origin.
    Rect quadOf(Label* label)
    {
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        scene->addChild(label);
        // The label must be the only thing in the scene that draws, since the result is read from
        // the first four vertices and any other count gives an empty rectangle.
        DrawList list = draw();
        label->removeFromParent();
        if (list.vertices().size() != 4) return {};
        const auto& v = list.vertices();
        // Vertices 0 and 2 are opposite corners, lower-left and upper-right, so their difference
        // is the size.
        return {v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y};
    }

    std::string font;
};

void expectSize(Size got, Size want)
{
    // Sizes divided by a view scale of 2 or 3 need not come out exact in floating point, hence the
    // tolerance.
    EXPECT_NEAR(got.width, want.width, 1e-4f);
    EXPECT_NEAR(got.height, want.height, 1e-4f);
}

void expectRect(const Rect& got, const Rect& want)
{
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-4f);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-4f);
    expectSize(got.size, want.size);
}

} // namespace

TEST_F(LabelTest, WithoutDimensionsTheContentIsTheTextsSize)
{
    auto label = Label::createWithTTF("Hello", font, 20);
    ASSERT_TRUE(label);
    Size hello = textPixels("Hello", 20);
    // textPixels gives a zero size when there is no texture; this guard keeps the comparison below
    // from passing on two empty sizes.
    ASSERT_GT(hello.width, 50);
    EXPECT_EQ(label->getContentSize(), hello);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("Hi");
    EXPECT_EQ(label->getContentSize(), textPixels("Hi", 20));
    label->setString("안녕하세요"); // five syllables, as wide as five letters
    EXPECT_EQ(label->getContentSize(), hello);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(quadOf(label), Rect());
}

TEST_F(LabelTest, TextIsRenderedAtTheOnScreenPixelSize)
{
    auto view = GLView::create("test");
    // 640 pixels over 320 design points is a scale of 2, so a 20-point font must be rendered at 40
    // pixels and its content size is half the texture's.
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);

    auto label = Label::createWithTTF("Hello", font, 20);
    ASSERT_TRUE(label->getTexture());
    Size pixels = textPixels("Hello", 40);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), pixels.width);
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), pixels.height);
    expectSize(label->getContentSize(), pixels * 0.5f);
    expectRect(quadOf(label), {0, 0, pixels.width / 2, pixels.height / 2});

    // A new view scale renders the text again at the new pixel size.
    view->setFrameSize(960, 1440);
    // 960 / 320 is a scale of 3, and 20 points become 60 pixels. The label itself is not touched
    // after the change, so it has to notice the new scale on its own.
    pixels = textPixels("Hello", 60);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), pixels.width);
    expectRect(quadOf(label), {0, 0, pixels.width / 3, pixels.height / 3});
}

TEST_F(LabelTest, WithDimensionsTheTextIsAlignedInsideThem)
{
    Size t = textPixels("Hello", 20);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 corner;
    };
    // Corners are the text's lower-left with y pointing up, so Top means 50 minus the text's
    // height: a text 20 high would start at y = 30. The three rows cover each horizontal and each
    // vertical value once.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 50 - t.height}},
        {TextHAlignment::Center, TextVAlignment::Center, {(100 - t.width) / 2, (50 - t.height) / 2}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {100 - t.width, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        auto label = Label::createWithTTF("Hello", font, 20, {100, 50}, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(100, 50));
        expectRect(quadOf(label), {c.corner, t});
    }

    auto label = Label::createWithTTF("Hello", font, 20, {100, 50});
    // Alignment changed after creation must move the quad just as the creation arguments do.
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Bottom);
    expectRect(quadOf(label), {{(100 - t.width) / 2, 0}, t});
    // Zero dimensions remove the box, and the content goes back to the text's own size.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), t);
}

TEST_F(LabelTest, TextWrapsAtTheDimensionsWidth)
{
    // A width of 40 with height 0 limits the line length but leaves the height to the wrapped
    // text.
    auto label = Label::createWithTTF("Hello world", font, 20, {40, 0});
    Size wrapped = textPixels("Hello world", 20, 40);
    ASSERT_GT(wrapped.height, textPixels("Hello world", 20).height) << "the device wraps it";
    EXPECT_EQ(label->getContentSize(), Size(40, wrapped.height)) << "a zero height takes the text's";
    label->setLineSpacing(5);
    EXPECT_EQ(label->getContentSize(), Size(40, textPixels("Hello world", 20, 40, 5).height));
    // The spacing of 5 set above still applies, and the width stays 40 although the smaller text
    // may need less.
    label->setFontSize(5);
    EXPECT_EQ(label->getContentSize(), Size(40, textPixels("Hello world", 5, 40, 5).height));
}

TEST_F(LabelTest, TextColourMultipliesTheNodesColourAndOpacity)
{
    auto label = Label::createWithTTF("17", font, 32);
    label->setTextColor(Color4B(184, 33, 49, 255));
    label->setOpacity(128);
    scene->addChild(label);
    DrawList list = draw();
    ASSERT_EQ(list.vertices().size(), 4u);
    // The node's colour has not been set, so the text colour passes through unchanged and the
    // opacity supplies the alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(list.vertices()[0].color, Color4B(184, 33, 49, 128));
    EXPECT_EQ(list.batches()[0].texture, label->getTexture());

    label->setColor({0, 255, 255});
    list = draw();
    // Channels multiply as fractions of 255: red 184 * 0 / 255 = 0, while green and blue keep 33
    // and 49. The alpha still comes from the opacity.
    EXPECT_EQ(list.vertices()[0].color, Color4B(0, 33, 49, 128));
}

TEST_F(LabelTest, AMissingFontIsLoggedByName)
{
    std::vector<std::string> lines;
    setLogToStderr(false);
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto label = Label::createWithTTF("x", "res/fonts/NoSuchFont.ttf", 12);
    // The sink refers to the local list of lines, so it is removed before the ASSERT below can
    // leave the function early.
    setLogSink(nullptr);
    setLogToStderr(true);
    ASSERT_TRUE(label);
    // Other messages may be logged as well, so one line holding both the word and the path is
    // enough.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("font") != std::string::npos &&
               line.find("res/fonts/NoSuchFont.ttf") != std::string::npos;
    }));
}
