// The head-up display over the map, the board and the result screen, with the blind behind which
// every change of the main screen happens.
// Stand-in until the head-up display is built: the blind is a dark full-screen fade with the real
// timings (closes in 0.3 s and posts the process event of its type, stays closed 0.3 s plus
// 0.2 s, opens in 0.3 s, then posts "SHOW_HELP" without an object after types 1, 3 and 4); a
// text in the top-left corner shows the level and the board's progress; a single "Menu" button
// in the top-right corner posts "SHOW_OPTION". The button hides while the blind is closed and on
// the result screen; the HUD claims only touches that begin on it.
#pragma once

#include "engine/base/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "scene/BaseLayer.h"

class HudLayer : public BaseLayer {
public:
    static engine::RefPtr<HudLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual int getBlindType() const;
    virtual void setBlindType(int blindType);

    void onInitialize(int layerType);
    // 1 start a level, 2 result screen, 3 next level, 4 retry, 5 back to the map.
    void onShowBlind(int blindType);
    void onUpdateProcess(float percent);
    void onUpdateClearEvent();

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    void onShowBlindDone();
    void onHideBlind(float dt);
    void onHideBlindDone();
    void onMenu();

    // The process event a blind type posts when it has closed; null for other types.
    static const char* getProcessEventName(int blindType);

private:
    bool isOnMenuButton(const engine::Vec2& worldPoint) const;
    void onUpdateStatus();

    int blindType_ = 0;
    bool menuPressed_ = false;
    float percent_ = 0;
    engine::LayerColor* blind_ = nullptr;
    engine::LayerColor* menuButton_ = nullptr;
    engine::Label* status_ = nullptr;
};
