// The moving background behind every screen: one picture that overfills the display and drifts a
// little up or down when the level map starts scrolling.
// Stand-in until the moving background is built: the picture and its drift, nothing more.
#pragma once

#include "engine/scene/Sprite.h"
#include "scene/BaseLayer.h"

class BackgroundLayer : public BaseLayer {
public:
    static engine::RefPtr<BackgroundLayer> create();

    void onInitialize(int layerType);
    // Type 1 is the one picture; asking for the type already shown changes nothing.
    void onUpdateBackground(int type);
    void onMoveUp();
    void onMoveDown();
    void onMoveAction(const engine::Vec2& target);

private:
    int backgroundType_ = 0;
    engine::Sprite* picture_ = nullptr;
};
