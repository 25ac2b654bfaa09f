// Shared set-up of the scene-flow tests: a fresh director with a view of a chosen frame size, the
// SD art, the level catalogue and the texts, a settings store of the test's own, and the trace
// captured so the named events can be read back in order.
#pragma once

#include "app/GameManager.h"
#include "app/StringManager.h"
#include "board/PlayLayer.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "levels/PatternManager.h"
#include "scene/MainScene.h"
#include "screens/HelpLayer.h"
#include "screens/HudButtonNode.h"
#include "screens/OptionButtonNode.h"
#include "screens/OptionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace scenetest {

class SizeOnlyTexture : public engine::Texture {
  public:
    SizeOnlyTexture(int w, int h) : Texture(w, h, nullptr) {}
};

class SceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // The frame is in device pixels; the design space is 320 x 480 with no border.
    void setUpStage(float frameWidth = 320, float frameHeight = 480)
    {
        director()->reset();
        auto view = engine::GLView::create("scene test");
        view->setFrameSize(frameWidth, frameHeight);
        view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);

        dir_ = std::filesystem::temp_directory_path() /
               ("mirrowend-scene-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::UserDefault::setDataDirectory(dir_.string());
        engine::AudioEngine::getInstance()->open(true);
        engine::trace::setCapture(
            [this](const std::string& line) { trace_.push_back(line.substr(line.find(' ') + 1)); });

        loadSharedResources();
        GameManager::getInstance()->setSelectLevel(0);
        GameManager::getInstance()->setGameMode(0);
    }

    void TearDown() override
    {
        scene_ = nullptr;
        director()->reset();
        engine::trace::setCapture(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Loaded once per process, as start-up does. The two message-box frames get size-only
    // stand-ins when the atlas lacks them, so the boxes have their buttons in every checkout.
    static void loadSharedResources()
    {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        engine::FileUtils::getInstance()->setSearchPaths({"res/SD"});
        auto* frames = engine::SpriteFrameCache::getInstance();
        if (engine::FileUtils::getInstance()->isFileExist("images.plist"))
            frames->addSpriteFramesWithFile("images.plist");
        static engine::RefPtr<engine::Texture> texture = engine::makeRef<SizeOnlyTexture>(64, 64);
        for (const char* name : {"frame_messagebox.png", "button_messagebox.png"})
            if (!frames->hasSpriteFrame(name))
                frames->addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 64, 64}, 1), name);
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
    }

    // The game's scene, on the stage, with its start-up slides over.
    void startMainScene()
    {
        scene_ = MainScene::createScene();
        ASSERT_TRUE(scene_);
        main_ = dynamic_cast<MainScene*>(scene_->getChildren().at(0));
        ASSERT_NE(main_, nullptr);
        director()->runWithScene(scene_);
        seconds(0.5f);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* input() { return director()->getEventDispatcher(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(kFrame);
    }
    // Whole frames covering at least the given time.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.999f)); }

    static void tap(engine::Vec2 p)
    {
        input()->dispatchTouchBegan(p);
        frames(1);
        input()->dispatchTouchEnded(p);
    }
    static void backKey()
    {
        input()->dispatchKey(engine::KeyCode::KEY_BACK, true);
        input()->dispatchKey(engine::KeyCode::KEY_BACK, false);
    }
    static void post(const std::string& name, engine::Ref* object = nullptr)
    {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }

    // The names of the events posted since the last call, in order.
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> names;
        for (const auto& l : trace_)
            if (l.rfind("event ", 0) == 0) {
                std::string rest = l.substr(6);
                names.push_back(rest.substr(0, rest.find(' ')));
            }
        trace_.clear();
        return names;
    }
    static bool has(const std::vector<std::string>& events, const std::string& name)
    {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    bool traced(const std::string& line) const
    {
        return std::find(trace_.begin(), trace_.end(), line) != trace_.end();
    }

    // How many direct children of the main scene are of this screen class.
    template <class T> int countLayers() const
    {
        int n = 0;
        for (const auto& child : main_->getChildren())
            if (dynamic_cast<T*>(child.get())) ++n;
        return n;
    }
    static int runningActionsIn(engine::Node* node)
    {
        if (!node) return 0;
        int n = node->getNumberOfRunningActions();
        for (const auto& child : node->getChildren())
            n += runningActionsIn(child.get());
        return n;
    }

    // A level starts as from the map: the level is selected and the blind closes over the map.
    void startLevel(int level)
    {
        GameManager::getInstance()->setSelectLevel(level);
        post("SHOW_GAME");
        seconds(0.4f); // the map has slid out and gone, the board has arrived
    }

    // The world position of a node's centre.
    static engine::Vec2 centreOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Closes the help screen through its start button.
    void tapHelpStart()
    {
        ASSERT_NE(main_->getHelpLayer(), nullptr);
        ASSERT_NE(main_->getHelpLayer()->getStartButton(), nullptr);
        tap(centreOf(main_->getHelpLayer()->getStartButton()));
    }
    // Closes the options screen through its close button.
    void tapOptionsClose()
    {
        ASSERT_NE(main_->getOptionLayer(), nullptr);
        ASSERT_NE(main_->getOptionLayer()->getCloseButton(), nullptr);
        tap(centreOf(main_->getOptionLayer()->getCloseButton()));
    }
    // Draws the selected level's own row on the board, one drag step a frame: its solution.
    // With `leaveLast` the last step is left out, so the level stays unsolved.
    void solveBoard(bool leaveLast = false)
    {
        PlayLayer* board = main_->getPlayLayer();
        ASSERT_NE(board, nullptr);
        PatternData* pattern =
            PatternManager::getInstance()->getData(GameManager::getInstance()->getSelectLevel());
        ASSERT_NE(pattern, nullptr);
        auto at = [&](int i) {
            return board->getPosition() + engine::Vec2(board->getTilePosX(pattern->getSlotX(i)),
                                                       board->getTilePosY(pattern->getSlotY(i)));
        };
        int last = pattern->getCount() - (leaveLast ? 1 : 0);
        input()->dispatchTouchBegan(at(0));
        frames(1);
        engine::Vec2 p = at(0);
        for (int i = 1; i < last; ++i) {
            if (pattern->getSlotType(i) == 15) continue; // obstacles are never on the path
            p = at(i);
            input()->dispatchTouchMoved(p);
            frames(1);
        }
        input()->dispatchTouchEnded(p);
        frames(1);
    }

    engine::RefPtr<engine::Scene> scene_;
    MainScene* main_ = nullptr;
    std::vector<std::string> trace_;
    std::filesystem::path dir_;
};

} // namespace scenetest
