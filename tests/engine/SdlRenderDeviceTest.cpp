// The SDL render device, offscreen: text in Latin and Hangul with wrapping, spacing and
// alignment, images and screenshots, missing files, and frames drawn from a draw list.
#include "engine/render/SdlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The game's font when the resources are there, else the system's copy of the same family.
std::string hangulFont()
{
    for (std::string p : {std::string(MIRROWEND_SOURCE_DIR) + "/res/fonts/AuctionGothic_Bold.ttf",
                          std::string("/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"),
                          std::string("/usr/share/fonts/truetype/nanum/NanumGothic.ttf")})
        if (fs::exists(p)) return p;
    return "";
}

class SdlRenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setLogToStderr(false);
        setLogSink([this](const std::string& line) { logs_.push_back(line); });
        dir_ = fs::temp_directory_path() / ("mirrowend-render-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        setLogSink(nullptr);
        setLogToStderr(true);
        fs::remove_all(dir_);
    }

    std::unique_ptr<SdlRenderDevice> device(int w = 64, int h = 64)
    {
        auto d = SdlRenderDevice::createOffscreen(w, h);
        EXPECT_TRUE(d) << (logs_.empty() ? "" : logs_.back());
        return d;
    }

    RefPtr<Texture> text(SdlRenderDevice& d, const std::string& s, float maxWidth = 0, float spacing = 0,
                         TextHAlignment align = TextHAlignment::Left, float size = 20)
    {
        TextRequest r;
        r.fontPath = font_;
        r.fontSizePx = size;
        r.text = s;
        r.maxWidthPx = maxWidth;
        r.lineSpacingPx = spacing;
        r.hAlign = align;
        return d.renderText(r);
    }

    int logsNaming(const std::string& what) const
    {
        int n = 0;
        for (const auto& l : logs_)
            n += l.find(what) != std::string::npos;
        return n;
    }

    std::string font_ = hangulFont();
    std::vector<std::string> logs_;
    fs::path dir_;
};

// A view that maps design units one to one onto a frame of w x h pixels.
RefPtr<GLView> pixelView(int w, int h)
{
    auto view = GLView::create("test");
    view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    view->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), ResolutionPolicy::NoBorder);
    return view;
}

void quad(DrawList& list, Texture* t, float x0, float y0, float x1, float y1, Color4B c)
{
    Vertex q[4] = {{x0, y0, 0, 1, c}, {x1, y0, 1, 1, c}, {x1, y1, 1, 0, c}, {x0, y1, 0, 0, c}};
    list.addQuad(t, q);
}

} // namespace

TEST_F(SdlRenderDeviceTest, LatinAndHangulTextGiveTexturesOfOneLine)
{
    if (font_.empty()) GTEST_SKIP() << "no Hangul font installed";
    auto d = device();
    ASSERT_TRUE(d);
    auto latin = text(*d, "Hello");
    auto hangul = text(*d, "안녕하세요");
    ASSERT_TRUE(latin);
    ASSERT_TRUE(hangul);
    EXPECT_GT(latin->getPixelsWide(), 20);
    EXPECT_GT(hangul->getPixelsWide(), 40); // five full-width syllables, not empty boxes of bytes
    EXPECT_EQ(latin->getPixelsHigh(), hangul->getPixelsHigh());
    EXPECT_GE(latin->getPixelsHigh(), 20);
    EXPECT_LT(latin->getPixelsHigh(), 40);
    EXPECT_NE(latin->getHandle(), nullptr);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(SdlRenderDeviceTest, TextWrapsAtTheWidthAtSpacesOrBetweenSyllables)
{
    if (font_.empty()) GTEST_SKIP() << "no Hangul font installed";
    auto d = device();
    ASSERT_TRUE(d);
    const int oneLine = text(*d, "Hello")->getPixelsHigh();
    struct Case {
        const char* text;
        float width;
        int minLines;
    } cases[] = {
        {"one two three four five six", 80, 3},
        {"하늘 바다 구름 바람 햇빛 별빛", 70, 3},
        {"가나다라마바사아자차카타파하", 60, 4}, // no spaces at all: breaks between syllables
        {"Supercalifragilistic", 50, 3},         // a long word breaks too
        {"two\nlines", 0, 2},
    };
    for (const auto& c : cases) {
        auto t = text(*d, c.text, c.width);
        ASSERT_TRUE(t) << c.text;
        if (c.width > 0) {
            EXPECT_LE(t->getPixelsWide(), c.width) << c.text;
        }
        EXPECT_GE(t->getPixelsHigh(), oneLine * c.minLines - 2) << c.text;
    }
    // Wide enough: no wrap.
    EXPECT_EQ(text(*d, "one two", 1000)->getPixelsHigh(), oneLine);
}

TEST_F(SdlRenderDeviceTest, LineSpacingAddsBetweenLinesOnly)
{
    if (font_.empty()) GTEST_SKIP() << "no Hangul font installed";
    auto d = device();
    ASSERT_TRUE(d);
    int tight = text(*d, "a\nb\nc")->getPixelsHigh();
    int loose = text(*d, "a\nb\nc", 0, 7)->getPixelsHigh();
    EXPECT_EQ(loose - tight, 14);
    EXPECT_EQ(text(*d, "a", 0, 7)->getPixelsHigh(), text(*d, "a")->getPixelsHigh());
}

TEST_F(SdlRenderDeviceTest, ShorterLinesAreAlignedWithinTheWidest)
{
    if (font_.empty()) GTEST_SKIP() << "no Hangul font installed";
    // Where the ink of the short first line sits, as a fraction of the block's width.
    auto inkCentre = [&](TextHAlignment align) {
        const char* block = "i\nWWWWWW";
        auto measure = device();
        auto sized = text(*measure, block, 0, 0, align);
        int w = sized->getPixelsWide(), h = sized->getPixelsHigh();
        // Drawn one texel to a pixel into a frame of the block's own size.
        auto frame = SdlRenderDevice::createOffscreen(w, h);
        auto t = text(*frame, block, 0, 0, align);
        auto view = pixelView(w, h);
        DrawList list;
        quad(list, t, 0, 0, static_cast<float>(w), static_cast<float>(h), {255, 255, 255, 255});
        frame->drawFrame(list, *view);
        int fw = 0, fh = 0;
        auto px = frame->readFrame(fw, fh);
        double sum = 0, n = 0;
        for (int y = 0; y < fh / 2; ++y)
            for (int x = 0; x < fw; ++x)
                if (px[static_cast<size_t>(y * fw + x)].r > 128) {
                    sum += x;
                    ++n;
                }
        return n > 0 ? sum / n / fw : -1.0;
    };
    double left = inkCentre(TextHAlignment::Left);
    double centre = inkCentre(TextHAlignment::Center);
    double right = inkCentre(TextHAlignment::Right);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 0.2);
    EXPECT_NEAR(centre, 0.5, 0.1);
    EXPECT_GT(right, 0.8);
}

TEST_F(SdlRenderDeviceTest, EmptyTextGivesNoTextureAndNoLogLine)
{
    auto d = device();
    ASSERT_TRUE(d);
    EXPECT_FALSE(text(*d, ""));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(SdlRenderDeviceTest, MissingFontOrImageIsLoggedOnceByNameAndGivesNoTexture)
{
    auto d = device();
    ASSERT_TRUE(d);
    font_ = (dir_ / "NoSuchFont.ttf").string();
    EXPECT_FALSE(text(*d, "Hello"));
    EXPECT_FALSE(text(*d, "Hello again", 0, 0, TextHAlignment::Left, 31));
    EXPECT_EQ(logsNaming("NoSuchFont.ttf"), 1);

    std::string missing = (dir_ / "nothing.png").string();
    EXPECT_FALSE(d->loadTexture(missing));
    EXPECT_FALSE(d->loadTexture(missing));
    EXPECT_EQ(logsNaming("nothing.png"), 1);

    std::string corrupt = (dir_ / "corrupt.png").string();
    std::ofstream(corrupt) << "\x89PNG but not really an image";
    EXPECT_FALSE(d->loadTexture(corrupt));
    EXPECT_EQ(logsNaming("corrupt.png"), 1);
}

TEST_F(SdlRenderDeviceTest, AScreenshotIsAPngThatLoadsBackWithItsSize)
{
    auto d = device(37, 21);
    ASSERT_TRUE(d);
    auto view = pixelView(37, 21);
    DrawList list;
    quad(list, nullptr, 0, 0, 10, 10, {0, 255, 0, 255});
    d->drawFrame(list, *view);
    std::string path = (dir_ / "shot.png").string();
    ASSERT_TRUE(d->saveScreenshot(path));
    auto back = d->loadTexture(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixelsWide(), 37);
    EXPECT_EQ(back->getPixelsHigh(), 21);

    // Saving where no file can be written fails with a log line, and nothing breaks.
    EXPECT_FALSE(d->saveScreenshot((dir_ / "no-such-dir" / "shot.png").string()));
    EXPECT_EQ(logsNaming("no-such-dir"), 1);
}

TEST_F(SdlRenderDeviceTest, FramesMapDesignSpaceYUpWithTintAndStraightAlpha)
{
    auto d = device(100, 200);
    ASSERT_TRUE(d);
    // Design 50 x 100 onto 100 x 200 pixels: two pixels a unit.
    auto view = GLView::create("test");
    view->setFrameSize(100, 200);
    view->setDesignResolutionSize(50, 100, ResolutionPolicy::NoBorder);
    DrawList list;
    quad(list, nullptr, 0, 0, 10, 10, {255, 0, 0, 255});        // lower-left, opaque red
    quad(list, nullptr, 40, 90, 50, 100, {255, 255, 255, 128}); // upper-right, half white
    d->drawFrame(list, *view);
    int w = 0, h = 0;
    auto px = d->readFrame(w, h);
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 200);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
    EXPECT_EQ(at(5, 195), Color4B(255, 0, 0, 255)); // rows count from the top
    EXPECT_EQ(at(25, 195), Color4B(0, 0, 0, 255));  // beyond 10 units: cleared to black
    EXPECT_EQ(at(5, 5), Color4B(0, 0, 0, 255));
    Color4B half = at(95, 5);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);

    // A texture is tinted by the vertex colour: a white image drawn blue shows blue.
    auto white = SdlRenderDevice::createOffscreen(4, 4);
    auto whiteView = pixelView(4, 4);
    list.clear();
    quad(list, nullptr, 0, 0, 4, 4, {255, 255, 255, 255});
    white->drawFrame(list, *whiteView);
    std::string path = (dir_ / "white.png").string();
    ASSERT_TRUE(white->saveScreenshot(path));
    auto tex = d->loadTexture(path);
    ASSERT_TRUE(tex);
    list.clear();
    quad(list, tex, 20, 40, 30, 50, {0, 0, 255, 255});
    d->drawFrame(list, *view);
    px = d->readFrame(w, h);
    EXPECT_EQ(at(50, 110), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(5, 195), Color4B(0, 0, 0, 255)); // the last frame is gone
}
