// The level map: the chain of level buttons the player scrolls through to pick a level.
// Stand-in until the level map is built: a tinted panel that claims every touch, and a tap
// anywhere (a touch that ends near where it began) starts the furthest unlocked level; drags do
// nothing.
#pragma once

#include "engine/base/Touch.h"
#include "scene/BaseLayer.h"

class LevelSelectLayer : public BaseLayer {
public:
    static engine::RefPtr<LevelSelectLayer> create();

    // Chooses the level to offer: the selected one, or when none is selected yet the furthest
    // unlocked level, capped to the catalogue.
    void onInitialize(int layerType);
    void onUnInitialize();

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    // Sets the selected level, posts "SELECT_LEVEL" and clicks; a level of 0 or less is ignored.
    void onStartGame(int level);

private:
    int offeredLevel() const;
};
