// The screen tests' stage: the shared stage with a view of a chosen frame size, the SD atlas, a
// settings store of its own, and the trace captured so tests can read the events posted and the
// sounds played, in order.
#pragma once

#include "app/GameManager.h"
#include "engine/scene/Touch.h"
#include "tests/support/Stage.h"
#include "ui/LayerType.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace screens_test {

class ScreenStage : public testsupport::Stage {
  protected:
    void SetUp() override
    {
        Needs needs;
        needs.view = needs.settings = needs.art = needs.trace = true;
        startStage(needs);
        GameManager::getInstance()->setSelectLevel(1);
    }

    // The device's drawable in pixels; the visible area follows under the no-border policy.
    void useFrame(float width, float height) { director()->getOpenGLView()->setFrameSize(width, height); }

    // A new screen placed as the main scene places it: anchor (0, 0), the visible size at the
    // visible origin, set up with its kind and the arguments, then added at z.
    template <class T, class... Args> T* placeScreen(int z, LayerType type, Args&&... initArgs)
    {
        auto layer = T::create();
        layer->setAnchorPoint({0, 0});
        layer->setContentSize(director()->getVisibleSize());
        layer->setPosition(director()->getVisibleOrigin());
        layer->onInitialize(type, std::forward<Args>(initArgs)...);
        scene->addChild(layer, z);
        return layer.get();
    }

    // Whole frames covering the given seconds of game time.
    static void advance(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // What was traced since the last clearTrace(), without the time stamps.
    std::vector<std::string> traced() const { return tracedTexts(""); }
    int count(const std::string& line) const
    {
        return static_cast<int>(std::count_if(
            trace_.begin(), trace_.end(), [&](const testsupport::TraceLine& l) { return l.text == line; }));
    }
    std::vector<std::string> events() const { return tracedTexts("event "); }

    static engine::RefPtr<engine::Touch> touchAt(float x, float y)
    {
        auto touch = engine::makeRef<engine::Touch>();
        touch->setTouchInfo(1, {x, y});
        return touch;
    }
    static void moveTouch(engine::Touch* touch, float x, float y) { touch->setTouchInfo(1, {x, y}); }
};

inline constexpr const char* kClick = "sound res/sounds/button.wav";
inline constexpr const char* kBlindSound = "sound res/sounds/blind.wav";

} // namespace screens_test
