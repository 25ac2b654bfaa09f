// The board: one level's tiles in their frame, on which the player draws the path.
// Stand-in until the board is built: it shows which level is loaded, claims every touch, and a
// tap clears the level (stores the next level as unlocked, submits the count, reports full
// progress and one clearing step, then posts "CLEAR_LEVEL"). The hint is only a flag and a word.
#pragma once

#include "engine/base/Touch.h"
#include "engine/scene/Label.h"
#include "levels/PatternData.h"
#include "scene/BaseLayer.h"

class PlayLayer : public BaseLayer {
public:
    static engine::RefPtr<PlayLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual bool getShowHint() const;
    virtual void setShowHint(bool show);

    // Loads the selected level's record; a level the catalogue lacks is logged and leaves an
    // empty board.
    void onInitialize(int layerType);

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    void onRestartGame();
    void onReleaseGame();
    void onShowHint();
    void onHideHint();

    // True once the stand-in's tap has cleared the level, until a restart.
    bool isClearGame() const { return cleared_; }

private:
    bool showHint_ = false;
    bool cleared_ = false;
    PatternData* pattern_ = nullptr; // owned by the catalogue
    engine::Label* hintLabel_ = nullptr;
};
