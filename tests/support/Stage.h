// The one stage the tests of the scene graph and everything above it run on: a fresh director with
// a scene on stage and frames advanced by hand, and, as a fixture asks for them, a view of a chosen
// frame over the 320 x 480 design space, a settings store in a directory of the test's own, the
// source tree's SD art, silent audio, and the trace captured with the game clock.
#pragma once

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace testsupport {

// A texture of a size and no pixels, for frames that need no image file.
class SizeOnlyTexture : public engine::Texture {
  public:
    SizeOnlyTexture(int w, int h) : Texture(w, h, nullptr) {}
};

inline engine::RefPtr<engine::Texture> makeTexture(int w, int h)
{
    return engine::makeRef<SizeOnlyTexture>(w, h);
}

// A frame covering the rectangle of a texture of the given size, one pixel per design unit.
inline engine::RefPtr<engine::SpriteFrame> makeFrame(engine::Texture* texture, engine::Rect rectInPixels,
                                                     float contentScale = 1)
{
    return engine::SpriteFrame::create(texture, rectInPixels, contentScale);
}

struct TraceLine {
    double time;
    std::string text; // without the time stamp, e.g. "event CLEAR_LEVEL" or "sound res/sounds/linked.wav"
};

class Stage : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // What a fixture asks of the stage beyond the director and its scene.
    struct Needs {
        bool view = false; // a view of frameWidth x frameHeight pixels, no borders
        float frameWidth = 320, frameHeight = 480;
        bool settings = false; // UserDefault in a directory of the test's own
        bool audio = false;    // the audio engine open, silent
        bool art = false;      // res/ of the source tree with the SD atlas loaded
        bool trace = false;    // trace lines kept in trace_, stamped with the game clock
        bool scene = true;     // an empty scene on stage
    };

    void SetUp() override { startStage({}); }
    void TearDown() override { stopStage(); }

    void startStage(const Needs& needs)
    {
        if (needs.settings) {
            // A parameterised test's name holds '/', which would make a nested directory.
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');
            dataDir_ = std::filesystem::temp_directory_path() /
                       ("mirrowend-stage-" + std::to_string(::getpid()) + "-" + name);
            std::filesystem::remove_all(dataDir_);
            std::filesystem::create_directories(dataDir_);
            engine::UserDefault::setDataDirectory(dataDir_.string());
        }
        if (needs.audio) engine::AudioEngine::getInstance()->open(true);
        director()->reset();
        if (needs.view) setFrame(needs.frameWidth, needs.frameHeight);
        if (needs.art) {
            // The source tree's res/, whether or not MIRROWEND_ROOT reaches the test.
            engine::FileUtils::getInstance()->setResourceRoot(MIRROWEND_SOURCE_DIR);
            engine::FileUtils::getInstance()->setSearchPaths({"res/SD"});
            auto* frames = engine::SpriteFrameCache::getInstance();
            if (!frames->hasSpriteFrame("tile_base.png")) frames->addSpriteFramesWithFile("images.plist");
            ASSERT_TRUE(frames->hasSpriteFrame("tile_base.png"))
                << "the SD atlas res/SD/images.plist did not load";
        }
        if (needs.scene) {
            scene = engine::Scene::create();
            director()->runWithScene(scene);
            director()->mainLoop(0); // the scene enters the stage
        }
        if (needs.trace) {
            engine::trace::setClock([] { return director()->getTotalTime(); });
            engine::trace::setCapture([this](const std::string& stamped) {
                size_t space = stamped.find(' ');
                trace_.push_back({std::atof(stamped.substr(0, space).c_str()), stamped.substr(space + 1)});
            });
        }
    }
    void stopStage()
    {
        engine::trace::setCapture(nullptr);
        engine::trace::setClock(nullptr);
        scene = nullptr;
        director()->reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    // A view whose frame has this many pixels, the 320 x 480 design space shown without borders.
    static void setFrame(float width, float height)
    {
        auto view = engine::GLView::create("test");
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }
    // Frames of 1/60 s until the game clock has gone on by this many seconds.
    static void advance(double seconds)
    {
        double until = director()->getTotalTime() + seconds - 1e-6;
        while (director()->getTotalTime() < until)
            director()->mainLoop(kFrame);
    }
    engine::DrawList draw()
    {
        engine::DrawList list;
        director()->drawScene(list);
        return list;
    }

    // The traced lines that begin with the prefix, in order.
    std::vector<TraceLine> traced(const std::string& prefix) const
    {
        std::vector<TraceLine> out;
        for (const auto& line : trace_)
            if (line.text.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    std::vector<std::string> tracedTexts(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& line : traced(prefix))
            out.push_back(line.text);
        return out;
    }
    void clearTrace() { trace_.clear(); }

    engine::RefPtr<engine::Scene> scene;
    std::vector<TraceLine> trace_;

  private:
    std::filesystem::path dataDir_;
};

} // namespace testsupport
