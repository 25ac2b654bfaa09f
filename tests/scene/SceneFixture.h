// The scene-flow tests' stage: the shared stage with a view of a chosen frame size, the SD art, the
// level catalogue and the texts, a settings store of the test's own, and the trace captured so the
// named events can be read back in order.
#pragma once

#include "app/GameManager.h"
#include "app/StringManager.h"
#include "board/PlayLayer.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/EventDispatcher.h"
#include "levels/PatternManager.h"
#include "scene/MainScene.h"
#include "screens/BackgroundLayer.h"
#include "screens/ClearLayer.h"
#include "screens/HelpLayer.h"
#include "screens/HudButtonNode.h"
#include "screens/HudLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OptionButtonNode.h"
#include "screens/OptionLayer.h"
#include "tests/support/Stage.h"
#include "ui/MessageBoxLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scenetest {

class SceneTest : public testsupport::Stage {
  protected:
    // Each test sets its stage up with setUpStage, with the frame it needs.
    void SetUp() override {}

    // The frame is in device pixels; the design space is 320 x 480 with no border.
    void setUpStage(float frameWidth = 320, float frameHeight = 480)
    {
        Needs needs;
        needs.view = needs.settings = needs.audio = needs.trace = true;
        needs.frameWidth = frameWidth;
        needs.frameHeight = frameHeight;
        needs.scene = false; // the main scene comes with startMainScene
        startStage(needs);
        loadSharedResources();
        GameManager::getInstance()->setSelectLevel(0);
        GameManager::getInstance()->setGameMode(0);
    }

    void TearDown() override
    {
        scene_ = nullptr;
        stopStage();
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
        static engine::RefPtr<engine::Texture> texture = testsupport::makeTexture(64, 64);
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

    static engine::EventDispatcher* input() { return director()->getEventDispatcher(); }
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
            if (l.text.rfind("event ", 0) == 0) {
                std::string rest = l.text.substr(6);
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
        return std::any_of(trace_.begin(), trace_.end(), [&](const auto& l) { return l.text == line; });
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
};

} // namespace scenetest
