// The options panel: music, sound, leaderboard, sharing, rating and, in a level, leaving it.
// Stand-in until the options screen is built: a tinted panel that claims every touch while it
// exists. A tap closes it ("HIDE_OPTION"); in a level, a tap on the lower half of the display
// leaves the level instead ("HIDE_OPTION", then "FORCE_EXIT_GAME"). Only the first tap acts.
#pragma once

#include "engine/base/Touch.h"
#include "scene/BaseLayer.h"

class OptionLayer : public BaseLayer {
public:
    static engine::RefPtr<OptionLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    // inGame: opened from a level, so the panel offers leaving it.
    void onInitialize(int layerType, bool inGame);

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    bool isInGame() const { return inGame_; }

private:
    bool inGame_ = false;
    bool closing_ = false;
};
