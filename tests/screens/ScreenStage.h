// Shared set-up of the screen tests: a director with a view of a chosen frame size, the SD atlas,
// a running scene, a settings store of its own, and the trace captured so tests can read the
// events posted and the sounds played, in order.
#pragma once

#include "app/GameManager.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace screens_test {

class ScreenStage : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        // A parameterised test's name holds '/', which would make a nested directory that
        // TearDown's remove_all would leave behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("mirrowend-screens-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::UserDefault::setDataDirectory(dataDir_.string());

        director()->reset();
        view_ = engine::GLView::create("screens");
        view_->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        view_->setFrameSize(320, 480);
        director()->setOpenGLView(view_);
        // The source tree holds res/, whatever the test's environment says.
        engine::FileUtils::getInstance()->setResourceRoot(MIRROWEND_SOURCE_DIR);
        engine::FileUtils::getInstance()->setSearchPaths({"res/SD"});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images.plist"));

        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(0); // the scene enters the stage

        GameManager::getInstance()->setSelectLevel(1);
        engine::trace::setCapture(
            [this](const std::string& line) { trace_.push_back(line.substr(line.find(' ') + 1)); });
    }
    void TearDown() override
    {
        engine::trace::setCapture(nullptr);
        scene = nullptr;
        director()->reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The device's drawable in pixels; the visible area follows under the no-border policy.
    void useFrame(float width, float height) { view_->setFrameSize(width, height); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(kFrame);
    }
    // Whole frames covering the given seconds of game time.
    static void advance(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // What was traced since the last clearTrace(), without the time stamps.
    const std::vector<std::string>& traced() const { return trace_; }
    int count(const std::string& line) const
    {
        return static_cast<int>(std::count(trace_.begin(), trace_.end(), line));
    }
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (const auto& l : trace_)
            if (l.rfind("event ", 0) == 0) out.push_back(l);
        return out;
    }
    void clearTrace() { trace_.clear(); }

    static engine::RefPtr<engine::Touch> touchAt(float x, float y)
    {
        auto touch = engine::makeRef<engine::Touch>();
        touch->setTouchInfo(1, {x, y});
        return touch;
    }
    static void moveTouch(engine::Touch* touch, float x, float y) { touch->setTouchInfo(1, {x, y}); }

    engine::RefPtr<engine::Scene> scene;

  private:
    std::filesystem::path dataDir_;
    engine::RefPtr<engine::GLView> view_;
    std::vector<std::string> trace_;
};

inline constexpr const char* kClick = "sound res/sounds/button.wav";
inline constexpr const char* kBlindSound = "sound res/sounds/blind.wav";

} // namespace screens_test
