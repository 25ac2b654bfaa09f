// Shared set-up of the board tests: a fresh director with a portrait view running one scene, the SD
// atlas, a settings store of its own in a temporary directory, and the trace captured with the game
// clock so the tests can read sounds and events in the order and at the time they happened.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
// Colours read as (r, g, b) in failure messages.
inline void PrintTo(const Color3B& c, std::ostream* os)
{
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace engine

namespace boardstage {

struct TraceLine {
    double time;
    std::string text; // without the time stamp, e.g. "event CLEAR_LEVEL" or "sound res/sounds/linked.wav"
};

class BoardStage : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("mirrowend-board-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::UserDefault::setDataDirectory(dataDir_.string());
        engine::AudioEngine::getInstance()->open(true);

        director()->reset();
        setFrame(320, 480);
        // The tests read the source tree's res/ whether or not MIRROWEND_ROOT reaches them.
        engine::FileUtils::getInstance()->setResourceRoot(MIRROWEND_SOURCE_DIR);
        engine::FileUtils::getInstance()->setSearchPaths({"res/SD"});
        auto* frames = engine::SpriteFrameCache::getInstance();
        if (!frames->hasSpriteFrame("tile_base.png")) frames->addSpriteFramesWithFile("images.plist");
        ASSERT_TRUE(frames->hasSpriteFrame("tile_base.png"))
            << "the SD atlas res/SD/images.plist did not load";

        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(0); // the scene enters the stage

        engine::trace::setClock([] { return director()->getTotalTime(); });
        engine::trace::setCapture([this](const std::string& stamped) {
            size_t space = stamped.find(' ');
            trace_.push_back({std::atof(stamped.substr(0, space).c_str()), stamped.substr(space + 1)});
        });
    }

    void TearDown() override
    {
        engine::trace::setCapture(nullptr);
        engine::trace::setClock(nullptr);
        scene = nullptr;
        director()->reset();
        std::filesystem::remove_all(dataDir_);
    }

    // A view whose frame has this many pixels, the 320 x 480 design space shown without borders.
    static void setFrame(float width, float height)
    {
        auto view = engine::GLView::create("Mirrowend");
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(kFrame);
    }
    // Frames of 1/60 s until the game clock has gone on by this many seconds.
    static void advance(double seconds)
    {
        double until = director()->getTotalTime() + seconds - 1e-6;
        while (director()->getTotalTime() < until)
            director()->mainLoop(kFrame);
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

} // namespace boardstage
