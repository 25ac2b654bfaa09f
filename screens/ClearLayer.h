// The result screen after a cleared level, offering retry, next level and exit.
// Stand-in until the result screen is built: it shows the cleared level and splits the display
// into three upright thirds that act as its buttons, left retry ("RETRY_LEVEL"), middle next
// ("NEXT_LEVEL"), right exit ("EXIT_GAME"); a touch runs one only when it ends in the third it
// began in.
#pragma once

#include "engine/base/Touch.h"
#include "scene/BaseLayer.h"

class ClearLayer : public BaseLayer {
public:
    static engine::RefPtr<ClearLayer> create();

    void onInitialize(int layerType);

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    void onNextLevel();
    void onExitGame();
    void onRetryGame();

private:
    // 1 retry, 2 next, 3 exit.
    int buttonAt(const engine::Vec2& worldPoint) const;

    int touchedButton_ = 0;
};
