// The SDL render device, offscreen: text in Latin and Hangul with wrapping, spacing and
// alignment, images and screenshots, missing files, and frames drawn from a draw list.
#include "engine/render/SdlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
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

void quad(DrawList& list, Texture* t, float x0, float y0, float x1, float y1, Color4B c, float u0 = 0,
          float u1 = 1)
{
    Vertex q[4] = {{x0, y0, u0, 1, c}, {x1, y0, u1, 1, c}, {x1, y1, u1, 0, c}, {x0, y1, u0, 0, c}};
    list.addQuad(t, q);
}

// An 8 x 8 picture of one colour, (200, 100, 50), drawn and saved by a device of its own; empty
// when it could not be.
std::string solidPicture(const fs::path& dir)
{
    auto painter = SdlRenderDevice::createOffscreen(8, 8);
    if (!painter) return "";
    DrawList fill;
    quad(fill, nullptr, 0, 0, 8, 8, {200, 100, 50, 255});
    painter->drawFrame(fill, *pixelView(8, 8));
    const std::string path = (dir / "solid.png").string();
    return painter->saveScreenshot(path) ? path : "";
}

// An 8 x 4 picture whose left half is opaque (a different colour in every texel) and whose right
// half lets through three fifths of what is below.
std::string halfOpaquePicture(const fs::path& dir)
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const auto v = static_cast<unsigned char>(30 * x + 50 * y);
            const unsigned char alpha = x < 4 ? 255 : 100;
            rgba.insert(rgba.end(), {v, static_cast<unsigned char>(255 - v), 90, alpha});
        }
    const std::string path = (dir / "half-opaque.png").string();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_RGBA;
    image.width = 8;
    image.height = 4;
    png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    return path;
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

    for (const char* corrupt : {"corrupt.png", "corrupt.jpg"}) {
        std::ofstream(dir_ / corrupt)
            << (corrupt[8] == 'p' ? "\x89PNG\r\n\x1a\n but not an image" : "\xff\xd8\xff but not an image");
        EXPECT_FALSE(d->loadTexture((dir_ / corrupt).string()));
        EXPECT_EQ(logsNaming(corrupt), 1);
    }
}

// PNG files of each colour type load with their colours and their alpha straight (not multiplied
// in), whatever order the file keeps its channels in.
TEST_F(SdlRenderDeviceTest, PngImagesOfEveryKindShowTheirColoursAndStraightAlpha)
{
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<unsigned char> bytes; // one row of pixels in `format`
        std::vector<Color4B> onBlack;     // each pixel drawn over black
    };
    const std::vector<Case> cases = {
        {"rgba.png",
         PNG_FORMAT_RGBA,
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128, 200, 100, 50, 0},
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 255}}},
        {"rgb.png", PNG_FORMAT_RGB, {10, 20, 30, 250, 128, 0}, {{10, 20, 30, 255}, {250, 128, 0, 255}}},
        {"grey-alpha.png", PNG_FORMAT_GA, {200, 255, 100, 0}, {{200, 200, 200, 255}, {0, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_ / c.name).string();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.format = c.format;
        image.width = static_cast<png_uint_32>(c.onBlack.size());
        image.height = 1;
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, c.bytes.data(), 0, nullptr));

        const int w = static_cast<int>(c.onBlack.size());
        auto d = device(w, 1);
        ASSERT_TRUE(d);
        auto tex = d->loadTexture(path);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->getPixelsWide(), w);
        EXPECT_EQ(tex->getPixelsHigh(), 1);
        DrawList list;
        quad(list, tex, 0, 0, static_cast<float>(w), 1, {255, 255, 255, 255});
        d->drawFrame(list, *pixelView(w, 1));
        int fw = 0, fh = 0;
        auto px = d->readFrame(fw, fh);
        ASSERT_EQ(px.size(), c.onBlack.size());
        for (size_t i = 0; i < px.size(); ++i) {
            EXPECT_NEAR(px[i].r, c.onBlack[i].r, 1) << "pixel " << i;
            EXPECT_NEAR(px[i].g, c.onBlack[i].g, 1) << "pixel " << i;
            EXPECT_NEAR(px[i].b, c.onBlack[i].b, 1) << "pixel " << i;
        }
    }
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

// A PNG cut off midway has a sound header and breaks off in its pixels: no texture, and one log
// line names the file.
TEST_F(SdlRenderDeviceTest, APngCutOffMidwayGivesNoTextureAndIsLoggedOnce)
{
    const int side = 64;
    std::vector<unsigned char> grey(static_cast<size_t>(side * side));
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<unsigned char>((i * 7919) % 251); // not much to compress
    const std::string path = (dir_ / "cut.png").string();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_GRAY;
    image.width = image.height = side;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr));
    fs::resize_file(path, fs::file_size(path) / 2);

    auto d = device(side, side);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->loadTexture(path));
    EXPECT_FALSE(d->loadTexture(path));
    EXPECT_EQ(logsNaming("cut.png"), 1);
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

// Redrawing only what changed must give, frame after frame, the very pixels of frames drawn whole:
// a turning piece, a moving one under a half-transparent cover and under an opaque one, a label
// whose texture is replaced, a still frame, and a piece that comes and goes.
TEST_F(SdlRenderDeviceTest, FramesDrawnWhereTheyChangeEqualFramesDrawnWhole)
{
    auto changes = device(405, 720);
    auto whole = device(405, 720);
    ASSERT_TRUE(changes && whole);
    changes->setRedrawChangesOnly(true);
    // 270 x 480 design units on 405 x 720 pixels: a unit and a half to the pixel, as on a phone.
    auto view = GLView::create("test");
    view->setFrameSize(405, 720);
    view->setDesignResolutionSize(270, 480, ResolutionPolicy::NoBorder);
    const std::string atlas = std::string(MIRROWEND_SOURCE_DIR) + "/res/SD/images.png";
    auto texA = changes->loadTexture(atlas);
    auto texB = whole->loadTexture(atlas);
    ASSERT_TRUE(texA && texB);
    const std::string half = halfOpaquePicture(dir_);
    auto opaqueA = changes->loadTexture(half);
    auto opaqueB = whole->loadTexture(half);
    ASSERT_TRUE(opaqueA && opaqueB);

    auto build = [&](DrawList& list, Texture* tex, int frame, Texture* label, Texture* opaque) {
        list.clear();
        Color4B white{255, 255, 255, 255};
        // The backdrop: the atlas stretched over the whole frame.
        quad(list, tex, 0, 0, 270, 480, white);
        for (int i = 0; i < 6; ++i) {
            float x = 20.0f + 40.0f * static_cast<float>(i);
            Vertex q[4] = {{x, 100, 0.1f, 0.3f, white},
                           {x + 30, 100, 0.3f, 0.3f, white},
                           {x + 30, 130, 0.3f, 0.1f, white},
                           {x, 130, 0.1f, 0.1f, white}};
            list.addQuad(tex, q);
        }
        // A ring turning a little each frame.
        const float a = 0.07f * static_cast<float>(frame), cx = 135, cy = 300, r = 31;
        Vertex ring[4];
        for (int k = 0; k < 4; ++k) {
            float t = a + 1.5707964f * static_cast<float>(k);
            ring[k] = {cx + r * std::cos(t),
                       cy + r * std::sin(t),
                       k == 1 || k == 2 ? 0.5f : 0.2f,
                       k >= 2 ? 0.2f : 0.5f,
                       {255, 200, 80, 255}};
        }
        list.addQuad(tex, ring);
        // A bar sliding under a half-transparent cover.
        const float bx = 10.0f + 3.3f * static_cast<float>(frame);
        quad(list, nullptr, bx, 200, bx + 12, 206, {60, 180, 255, 255});
        quad(list, nullptr, 40, 190, 200, 220, {0, 0, 0, 128});
        quad(list, opaque, 25, 196, 45, 212, {255, 255, 255, 255}, 0, 0.5f);
        if (label)
            quad(list, label, 30, 400, 30 + static_cast<float>(label->getPixelsWide()) / 1.5f,
                 400 + static_cast<float>(label->getPixelsHigh()) / 1.5f, white);
        // A piece that is there only on some frames.
        if (frame >= 8 && frame < 11) quad(list, nullptr, 200, 40, 260, 80, {255, 0, 0, 200});
    };

    DrawList a, b;
    RefPtr<Texture> labelA, labelB;
    for (int frame = 0; frame < 16; ++frame) {
        // Frame 6 repeats frame 5; the label's text changes every fourth frame, into a new texture.
        const int pose = frame == 6 ? 5 : frame;
        if (!font_.empty() && pose % 4 == 0) {
            labelA = text(*changes, "Level " + std::to_string(pose / 4));
            labelB = text(*whole, "Level " + std::to_string(pose / 4));
        }
        build(a, texA.get(), pose, labelA.get(), opaqueA.get());
        build(b, texB.get(), pose, labelB.get(), opaqueB.get());
        changes->drawFrame(a, *view);
        whole->drawFrame(b, *view);
        int w = 0, h = 0, w2 = 0, h2 = 0;
        auto pa = changes->readFrame(w, h);
        auto pb = whole->readFrame(w2, h2);
        ASSERT_EQ(w, w2);
        ASSERT_EQ(h, h2);
        size_t differing = 0;
        for (size_t i = 0; i < pa.size(); ++i)
            differing += !(pa[i] == pb[i]);
        EXPECT_EQ(differing, 0u) << "frame " << frame;
        EXPECT_EQ(changes->lastFrameDrew(), frame != 6) << "frame " << frame;
    }
}
// What an opaque piece covers is not drawn below it, and the frame is the same pixel for pixel:
// inside the cover it is the cover's own picture, elsewhere the frame without it. Below are pieces
// wholly and partly covered (flat, stretched, turned), a translucent picture beside, a piece above
// the cover; in a wide frame the cover is cut to the visible area while what fills the frame is not.
TEST_F(SdlRenderDeviceTest, WhatAnOpaquePieceCoversIsNotDrawnAndTheFrameStaysTheSame)
{
    struct Case {
        const char* name;
        int width, height;
        float widestAspect; // 0: the frame's own
    } cases[] = {{"portrait", 100, 120, 0}, {"wide", 200, 100, 1}};
    const std::string path = halfOpaquePicture(dir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = device(c.width, c.height);
        ASSERT_TRUE(d);
        auto picture = d->loadTexture(path);
        ASSERT_TRUE(picture);
        auto view = GLView::create("test");
        view->setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
        if (c.widestAspect > 0) view->setWidestVisibleAspect(c.widestAspect);
        view->setDesignResolutionSize(100, 100, ResolutionPolicy::NoBorder);
        Texture* t = picture.get();
        const Color4B white{255, 255, 255, 255};
        // The cover: the picture's opaque half, tinted, stretched over design (-20, 25)-(70, 75).
        auto cover = [&](DrawList& list) { quad(list, t, -20, 25, 70, 75, {200, 255, 230, 255}, 0, 0.5f); };
        auto above = [&](DrawList& list) { quad(list, nullptr, 40, 40, 50, 50, {255, 255, 0, 128}); };
        auto scene = [&](DrawList& list, bool withCover) {
            list.clear();
            list.setClipped(false);
            quad(list, nullptr, -60, 0, 160, 100, {40, 80, 120, 255}); // fills the frame
            quad(list, nullptr, -60, 45, 160, 55, {255, 0, 0, 128});   // a band across, partly covered
            list.setClipped(true);
            quad(list, nullptr, 30, 30, 60, 60, {0, 255, 0, 128}); // wholly covered
            quad(list, t, 55, 10, 85, 40, white, 0.5f, 1);         // stretched, partly covered
            Vertex turned[4];
            for (int k = 0; k < 4; ++k) {
                const float a = 0.5f + 1.5707964f * static_cast<float>(k);
                turned[k] = {25 + 12 * std::cos(a), 70 + 12 * std::sin(a), k == 1 || k == 2 ? 1.0f : 0.0f,
                             k >= 2 ? 0.0f : 1.0f, white};
            }
            list.addQuad(t, turned);             // turned, partly covered
            quad(list, t, 5, 85, 45, 95, white); // the whole picture: its translucent half covers nothing
            if (withCover) cover(list);
            above(list);
        };
        DrawList list;
        scene(list, false);
        d->drawFrame(list, *view);
        int w = 0, h = 0;
        const auto without = d->readFrame(w, h);
        list.clear();
        cover(list);
        above(list);
        d->drawFrame(list, *view);
        const auto alone = d->readFrame(w, h);
        // The picture's translucent half shows what is below (the blue of the frame's fill).
        list.clear();
        quad(list, t, 5, 85, 45, 95, white);
        d->drawFrame(list, *view);
        const auto pictureAlone = d->readFrame(w, h);
        const Vec2 translucent = view->designToFrame(Vec2(35, 90));
        const size_t at =
            static_cast<size_t>(static_cast<int>(translucent.y) * w + static_cast<int>(translucent.x));
        EXPECT_NEAR(without[at].b - pictureAlone[at].b, 120 * 155 / 255, 3);
        // Where the cover shows: its rectangle in the frame, cut to the visible area.
        const Rect visible = view->getVisibleRectInFrame();
        const Vec2 topLeft = view->designToFrame(Vec2(-20, 75)),
                   bottomRight = view->designToFrame(Vec2(70, 25));
        const int x0 =
                      std::max(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(visible.getMinX())),
                  x1 = static_cast<int>(std::lround(bottomRight.x)),
                  y0 = static_cast<int>(std::lround(topLeft.y)),
                  y1 = static_cast<int>(std::lround(bottomRight.y));
        // Twice: the first frame stretches pictures as it goes, the next one draws those kept.
        for (int round = 0; round < 2; ++round) {
            scene(list, true);
            d->drawFrame(list, *view);
            const auto px = d->readFrame(w, h);
            ASSERT_EQ(px.size(), without.size());
            size_t inside = 0, outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = static_cast<size_t>(y * w + x);
                    if (x >= x0 && x < x1 && y >= y0 && y < y1)
                        inside += !(px[i] == alone[i]);
                    else
                        outside += !(px[i] == without[i]);
                }
            EXPECT_EQ(inside, 0u) << "round " << round;
            EXPECT_EQ(outside, 0u) << "round " << round;
        }
    }
}

// Quads that are rectangles on screen are image copies; the picture keeps its orientation
// whichever corner of the texture each vertex names.
TEST_F(SdlRenderDeviceTest, RectanglesShowThePictureTurnedOrMirroredAsTheirCornersSay)
{
    // A 4 x 4 picture of four 2 x 2 blocks: red top-left, green top-right, blue bottom-left,
    // white bottom-right.
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    auto painter = device(4, 4);
    ASSERT_TRUE(painter);
    DrawList blocks;
    quad(blocks, nullptr, 0, 2, 2, 4, red);
    quad(blocks, nullptr, 2, 2, 4, 4, green);
    quad(blocks, nullptr, 0, 0, 2, 2, blue);
    quad(blocks, nullptr, 2, 0, 4, 2, white);
    painter->drawFrame(blocks, *pixelView(4, 4));
    std::string path = (dir_ / "blocks.png").string();
    ASSERT_TRUE(painter->saveScreenshot(path));

    auto d = device(40, 40);
    ASSERT_TRUE(d);
    auto picture = d->loadTexture(path);
    ASSERT_TRUE(picture);
    auto view = pixelView(40, 40);
    struct Case {
        const char* name;
        float uv[4][2]; // bottom-left, bottom-right, top-right, top-left
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"upright", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, red, green, blue, white},
        {"quarter turn", {{1, 1}, {1, 0}, {0, 0}, {0, 1}}, blue, red, white, green},
        {"half turn", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, white, blue, green, red},
        {"mirrored", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, green, red, white, blue},
        {"transposed", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, red, blue, green, white},
    };
    for (const auto& c : cases) {
        const float xy[4][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        Vertex q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = {xy[i][0], xy[i][1], c.uv[i][0], c.uv[i][1], {255, 255, 255, 255}};
        DrawList list;
        list.addQuad(picture.get(), q);
        d->drawFrame(list, *view);
        int w = 0, h = 0;
        auto px = d->readFrame(w, h);
        auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
        EXPECT_EQ(at(8, 8), c.topLeft) << c.name;
        EXPECT_EQ(at(31, 8), c.topRight) << c.name;
        EXPECT_EQ(at(8, 31), c.bottomLeft) << c.name;
        EXPECT_EQ(at(31, 31), c.bottomRight) << c.name;
    }
}

// A few texels stretched over most of a large frame once crashed SDL's software renderer; the
// quad must draw, and a skewed quad (left to the triangles) must draw too.
TEST_F(SdlRenderDeviceTest, ASmallRegionStretchedOverALargeFrameDraws)
{
    const Color4B orange{240, 160, 20, 255};
    auto painter = device(4096, 2656);
    ASSERT_TRUE(painter);
    DrawList fill;
    quad(fill, nullptr, 0, 0, 4096, 2656, orange);
    painter->drawFrame(fill, *pixelView(4096, 2656));
    std::string path = (dir_ / "atlas.png").string();
    ASSERT_TRUE(painter->saveScreenshot(path));
    painter.reset();

    auto d = device(1080, 1920);
    ASSERT_TRUE(d);
    auto atlas = d->loadTexture(path);
    ASSERT_TRUE(atlas);
    // Frame pixels (182.8, 440.8)-(897.2, 1479.2) from the top, as design points y up.
    const float x0 = 182.8f, x1 = 897.2f, yTop = 1920 - 440.8f, yBottom = 1920 - 1479.2f;
    const float u0 = 0.48877f, u1 = 0.50122f, v0 = 0.92771f, v1 = 0.94691f;
    const Color4B c{255, 255, 255, 255};
    Vertex q[4] = {
        {x0, yBottom, u0, v1, c}, {x1, yBottom, u1, v1, c}, {x1, yTop, u1, v0, c}, {x0, yTop, u0, v0, c}};
    DrawList list;
    list.addQuad(atlas.get(), q);
    // Skewed: the top edge shifted right by a quarter of the width.
    Vertex skew[4] = {{0, 0, u0, v1, c}, {100, 0, u1, v1, c}, {125, 100, u1, v0, c}, {25, 100, u0, v0, c}};
    list.addQuad(atlas.get(), skew);
    auto view = pixelView(1080, 1920);
    d->drawFrame(list, *view);
    int w = 0, h = 0;
    auto px = d->readFrame(w, h);
    ASSERT_EQ(w, 1080);
    EXPECT_EQ(px[static_cast<size_t>(960 * w + 540)], orange);
    EXPECT_EQ(px[static_cast<size_t>(183 * w + 100)], Color4B(0, 0, 0, 255)) << "outside the quad";
    EXPECT_EQ(px[static_cast<size_t>((1920 - 50) * w + 62)], orange) << "inside the skewed quad";
    EXPECT_EQ(px[static_cast<size_t>((1920 - 90) * w + 5)], Color4B(0, 0, 0, 255)) << "left of the skew";
}

// In a frame wider than the widest shape, drawing is cut to the visible area, except what the
// list marks as filling the frame.
TEST_F(SdlRenderDeviceTest, AWideFrameCutsDrawingToTheVisibleAreaSaveWhatFillsTheFrame)
{
    auto d = device(200, 100);
    ASSERT_TRUE(d);
    auto view = GLView::create("test");
    view->setFrameSize(200, 100);
    view->setWidestVisibleAspect(1); // a square visible area, 100 x 100 pixels in the middle
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::NoBorder);
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    DrawList list;
    list.setClipped(false);
    quad(list, nullptr, -50, 0, 150, 50, green); // lower half of the whole frame
    list.setClipped(true);
    quad(list, nullptr, -50, 50, 150, 100, red); // upper half, cut to the middle
    d->drawFrame(list, *view);
    int w = 0, h = 0;
    auto px = d->readFrame(w, h);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
    EXPECT_EQ(at(10, 75), green) << "the strip shows what fills the frame";
    EXPECT_EQ(at(190, 75), green);
    EXPECT_EQ(at(100, 25), red);
    EXPECT_EQ(at(10, 25), Color4B(0, 0, 0, 255)) << "the rest stays out of the strips";
    EXPECT_EQ(at(190, 25), Color4B(0, 0, 0, 255));
}

// Where pictures are stretched once, a big JPEG is read only when drawn, stretched as it is
// decoded: its pixels are those SDL's stretch gives within a level or two, at every size it is
// drawn at; drawn turned it is read whole, as anywhere else; a file gone by then is named once.
TEST_F(SdlRenderDeviceTest, ABigPictureReadWhenDrawnLooksAsOneReadAtOnce)
{
    const fs::path original = fs::path(MIRROWEND_SOURCE_DIR) / "res/HDR/background.jpg";
    const fs::path picture = dir_ / "big.jpg";
    fs::copy_file(original, picture);
    // The same pixels as a PNG, which is read whole and stretched by SDL: what both ways must match.
    const fs::path reference = dir_ / "big.png";
    {
        ImageFile jpeg(picture.string());
        ASSERT_TRUE(jpeg.open());
        std::vector<unsigned char> bgra(static_cast<size_t>(jpeg.width()) * 4 *
                                        static_cast<size_t>(jpeg.height()));
        ASSERT_TRUE(jpeg.decode(bgra.data(), static_cast<size_t>(jpeg.width()) * 4));
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(jpeg.width());
        image.height = static_cast<png_uint_32>(jpeg.height());
        image.format = PNG_FORMAT_BGRA;
        ASSERT_TRUE(png_image_write_to_file(&image, reference.c_str(), 0, bgra.data(), 0, nullptr));
    }
    // A window's frame (pictures stretched once) and an offscreen one drawn whole, which
    // stretches the picture straight into its pixels the first time.
    auto waiting = device(300, 400);
    auto streamed = device(300, 400);
    auto whole = device(300, 400);
    ASSERT_TRUE(waiting && streamed && whole);
    waiting->setRedrawChangesOnly(true);
    auto texA = waiting->loadTexture(picture.string());
    auto texS = streamed->loadTexture(picture.string());
    auto texB = whole->loadTexture(reference.string());
    ASSERT_TRUE(texA && texS && texB);
    EXPECT_EQ(texA->getHandle(), nullptr); // not read yet
    EXPECT_EQ(texS->getHandle(), nullptr);
    EXPECT_EQ(texA->getPixelsWide(), texB->getPixelsWide());
    EXPECT_EQ(texA->getPixelsHigh(), texB->getPixelsHigh());
    EXPECT_TRUE(texA->isOpaque());

    auto view = pixelView(300, 400);
    const Color4B white{255, 255, 255, 255};
    auto largestDifference = [&](float x0, float y0, float x1, float y1, bool turned) {
        DrawList a, b;
        for (auto [list, tex] : {std::pair{&a, texA.get()}, std::pair{&b, texB.get()}}) {
            if (!turned) {
                quad(*list, tex, x0, y0, x1, y1, white);
                continue;
            }
            // A quarter turn: the picture's u edge runs up the frame.
            Vertex q[4] = {
                {x1, y0, 0, 1, white}, {x1, y1, 1, 1, white}, {x0, y1, 1, 0, white}, {x0, y0, 0, 0, white}};
            list->addQuad(tex, q);
        }
        // The streamed frame draws the same places with its own texture.
        DrawList s;
        if (!turned)
            quad(s, texS.get(), x0, y0, x1, y1, white);
        else {
            Vertex q[4] = {
                {x1, y0, 0, 1, white}, {x1, y1, 1, 1, white}, {x0, y1, 1, 0, white}, {x0, y0, 0, 0, white}};
            s.addQuad(texS.get(), q);
        }
        waiting->redrawWhole();
        waiting->drawFrame(a, *view);
        streamed->drawFrame(s, *view);
        whole->drawFrame(b, *view);
        int w = 0, h = 0;
        const auto pa = waiting->readFrame(w, h), ps = streamed->readFrame(w, h), pb = whole->readFrame(w, h);
        int most = 0;
        for (size_t i = 0; i < pa.size(); ++i)
            for (const auto* p : {&pa[i], &ps[i]})
                most = std::max({most, std::abs(p->r - pb[i].r), std::abs(p->g - pb[i].g),
                                 std::abs(p->b - pb[i].b), std::abs(p->a - pb[i].a)});
        return most;
    };
    // Smaller than the picture, larger than it (past the frame's edges), then another size.
    EXPECT_LE(largestDifference(0, 0, 300, 400, false), 2);
    EXPECT_LE(largestDifference(-500, -600, 800, 1000, false), 2);
    EXPECT_LE(largestDifference(20, 30, 250, 390, false), 2);
    EXPECT_EQ(texA->getHandle(), nullptr);
    EXPECT_EQ(largestDifference(10, 10, 290, 390, true), 0);
    EXPECT_NE(texA->getHandle(), nullptr);
    EXPECT_TRUE(logs_.empty()) << logs_.front();

    // Gone before it is drawn: named once, drawn as nothing, frame after frame.
    auto late = waiting->loadTexture(picture.string());
    ASSERT_TRUE(late);
    fs::remove(picture);
    DrawList list;
    quad(list, late.get(), 0, 0, 300, 400, white);
    for (int i = 0; i < 3; ++i) {
        waiting->redrawWhole();
        waiting->drawFrame(list, *view);
    }
    EXPECT_EQ(logsNaming("big.jpg"), 1);
    int w = 0, h = 0;
    EXPECT_EQ(waiting->readFrame(w, h)[200 * 300 + 150], Color4B(0, 0, 0, 255));
}

// A picture drawn turned or mirrored at the same angle again is turned once and kept: frames drawn
// from the kept copy are, pixel for pixel, those SDL draws turning it anew, tinted and translucent,
// over a backdrop, partly beyond the frame's edge too.
TEST_F(SdlRenderDeviceTest, APictureTurnedAgainIsDrawnFromAKeptCopyWithTheSamePixels)
{
    const std::string atlas = std::string(MIRROWEND_SOURCE_DIR) + "/res/SD/images.png";
    auto build = [&](DrawList& list, Texture* tex) {
        list.clear();
        quad(list, tex, 0, 0, 200, 200, {255, 255, 255, 255}, 0, 0.3f);
        struct Turned {
            float cx, cy, r, angle;
            bool mirrored;
            Color4B c;
        } turned[] = {{100, 100, 45, 0.52f, false, {255, 200, 80, 255}},
                      {150, 60, 30, 2.1f, true, {90, 255, 255, 170}},
                      {5, 190, 25, 0.3f, false, {255, 255, 255, 255}}};
        for (const Turned& t : turned) {
            Vertex q[4];
            for (int k = 0; k < 4; ++k) {
                const float a =
                    t.angle + (t.mirrored ? -1.0f : 1.0f) * 1.5707964f * static_cast<float>(k) + 0.7853982f;
                q[k] = {t.cx + t.r * std::cos(a), t.cy + t.r * std::sin(a), k == 1 || k == 2 ? 0.5f : 0.2f,
                        k >= 2 ? 0.2f : 0.5f, t.c};
            }
            list.addQuad(tex, q);
        }
    };
    auto view = pixelView(200, 200);
    auto again = device(200, 200);
    auto once = device(200, 200);
    ASSERT_TRUE(again && once);
    auto texAgain = again->loadTexture(atlas);
    auto texOnce = once->loadTexture(atlas);
    ASSERT_TRUE(texAgain && texOnce);
    DrawList list;
    build(list, texOnce.get());
    once->drawFrame(list, *view);
    build(list, texAgain.get());
    for (int frame = 0; frame < 3; ++frame)
        again->drawFrame(list, *view);
    EXPECT_EQ(once->keptTurnedPictures(), 0) << "drawn once, nothing is kept";
    EXPECT_EQ(again->keptTurnedPictures(), 3);
    int w = 0, h = 0, w2 = 0, h2 = 0;
    auto pa = again->readFrame(w, h);
    auto pb = once->readFrame(w2, h2);
    ASSERT_EQ(pa.size(), pb.size());
    size_t differing = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        differing += !(pa[i] == pb[i]);
    EXPECT_EQ(differing, 0u);
}

// A tinted picture is kept with its tint, and with its translucency once that holds from one
// frame to the next: the first frames and those after show the picture's colour times the tint,
// blended by the tint's alpha, whether it is stretched or copied at its own size.
TEST_F(SdlRenderDeviceTest, ATintedTranslucentPictureShowsItsColourTimesTheTintEveryFrame)
{
    const std::string path = solidPicture(dir_);
    ASSERT_FALSE(path.empty()) << "the solid picture could not be drawn and saved";

    auto d = device(40, 20);
    ASSERT_TRUE(d);
    auto solid = d->loadTexture(path);
    ASSERT_TRUE(solid);
    auto view = pixelView(40, 20);
    const Color4B tint{128, 255, 64, 150};
    DrawList list;
    quad(list, nullptr, 0, 0, 40, 20, {255, 255, 255, 255});
    quad(list, solid.get(), 0, 0, 8, 8, tint);    // its own size
    quad(list, solid.get(), 20, 0, 36, 16, tint); // stretched twice
    const int picture[3] = {200, 100, 50}, by[3] = {tint.r, tint.g, tint.b};
    for (int frame = 0; frame < 4; ++frame) {
        d->drawFrame(list, *view);
        int w = 0, h = 0;
        auto px = d->readFrame(w, h);
        for (int x : {4, 28}) {
            const Color4B got = px[static_cast<size_t>((h - 4) * w + x)];
            const int channels[3] = {got.r, got.g, got.b};
            for (int k = 0; k < 3; ++k) {
                const double shown = picture[k] * by[k] / 255.0, a = tint.a / 255.0;
                // SDL's blends (the multiplying one and the plain one) round differently, by up to
                // three levels of 255; a tint or alpha applied twice would be off by tens.
                EXPECT_NEAR(channels[k], shown * a + 255 * (1 - a), 3) << "frame " << frame << ", x " << x;
            }
        }
    }
}

TEST_F(SdlRenderDeviceTest, APictureWhoseTintChangesEveryFrameShowsItWithoutACopyAFrame)
{
    const std::string path = solidPicture(dir_);
    ASSERT_FALSE(path.empty()) << "the solid picture could not be drawn and saved";

    auto d = device(40, 20);
    ASSERT_TRUE(d);
    auto solid = d->loadTexture(path);
    ASSERT_TRUE(solid);
    auto view = pixelView(40, 20);
    const int picture[3] = {200, 100, 50};
    constexpr int kFrames = 40;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A glow: the colour is another every frame, the alpha stays.
        const Color4B tint{static_cast<unsigned char>(100 + 3 * frame), 255,
                           static_cast<unsigned char>(250 - 4 * frame), 255};
        DrawList list;
        quad(list, nullptr, 0, 0, 40, 20, {255, 255, 255, 255});
        quad(list, solid.get(), 20, 0, 36, 16, tint); // stretched twice
        d->drawFrame(list, *view);
        int w = 0, h = 0;
        auto px = d->readFrame(w, h);
        const Color4B got = px[static_cast<size_t>((h - 4) * w + 28)];
        const int channels[3] = {got.r, got.g, got.b}, by[3] = {tint.r, tint.g, tint.b};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(channels[k], picture[k] * by[k] / 255.0, 1) << "frame " << frame << ", channel " << k;
    }
    // A few tinted copies at first, then one left white that each frame tints as it copies it.
    EXPECT_LT(d->stretchedCopiesMade(), 16u);
}
