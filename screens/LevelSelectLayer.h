// The level map: a vertical chain of level buttons joined by short lines, the selected level in
// the middle of the screen, which the player drags, lets run on and taps to start a level. Only
// a window of at most 21 levels exists as nodes; scrolling makes a button at the leading end and
// drops one at the trailing end.
#pragma once

#include "board/LineNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/ChainMotion.h"
#include "screens/DailyButtonNode.h"
#include "screens/LevelButtonNode.h"
#include "ui/BaseLayer.h"

class LevelSelectLayer : public BaseLayer {
  public:
    // Scroll directions: at rest, the chain moving up (lower levels come in from below) and the
    // chain moving down (higher levels come in from above).
    static constexpr int kRest = 0;
    static constexpr int kMovingUp = 1;
    static constexpr int kMovingDown = 2;
    // The first window reaches this many levels above and below the selected one.
    static constexpr int kWindowReach = 10;
    static constexpr int kButtonZ = 30;
    static constexpr int kLineZ = 20;
    // A step made at once must be longer than this, in points, to move the chain (and cancel a
    // tap); a step over time must be faster than this in a 60th of a second (ChainMotion).
    static constexpr float kDragThreshold = 5;
    // Buttons shrink to no less than this near the top and bottom edges.
    static constexpr float kMinEdgeScale = 0.2f;

    // An empty map whose per-frame step is scheduled for its whole life.
    static engine::RefPtr<LevelSelectLayer> create();
    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    // Builds the whole map around the selected level; the owner has set anchor, size and position.
    void onInitialize(LayerType layerType);
    // Takes down every line and button.
    void onUnInitialize();

    // Claims every touch while the map has a button.
    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    // The touch was taken away (a box opened over the map): a pending tap starts nothing.
    void onTouchCancel() override;
    // Every key stops at the map: Up and Down scroll it, Enter and Space open the current level.
    bool onKey(engine::KeyCode code) override;
    // The wheel flicks the chain as a short drag would.
    bool onScroll(float steps) override;
    // Inertia, the window's growth at the leading end and the edge scaling.
    void update(float dt) override;

    // What a tap on the level's own button does, wherever the chain has carried the button:
    // under the return button, shrunk at an edge or out of the window. The chain stops as under
    // a finger, and the level starts. Like a touch, it does nothing while the map has no button.
    void onPressLevel(int level);
    // Sets the selected level, posts "SELECT_LEVEL" and clicks; a locked level asks for the
    // previous-level message instead; a level of 0 or less is ignored.
    void onStartGame(int level);

    // Geometry.
    float getButtonInterval() const;
    float getButtonPosY(bool up, float y) const;
    static float getLineWidth(const engine::Vec2& a, const engine::Vec2& b);
    // Degrees, clockwise positive as nodes turn.
    static float getLineAngle(const engine::Vec2& a, const engine::Vec2& b);

    // What the map holds now, for those who look at it.
    const engine::Vector<LevelButtonNode>& getButtons() const { return buttons_; }
    const engine::Vector<LineNode>& getLines() const { return lines_; }
    engine::Sprite* getContinueSign() const { return continueSign_; }
    const engine::Size& getButtonSize() const { return buttonSize_; }
    int getScrollDirection() const { return scrollDirection_; }
    // Of the glide, from a second down to 0, and the speed of the finger's last move, in units a
    // second.
    float getScrollTime() const { return motion_.getRemaining(); }
    float getScrollSpeed() const { return motion_.getSpeed(); }
    int getTouchedLevel() const { return touchedLevel_; }
    // The small button that brings the current level back when it has scrolled out of sight,
    // and whether the chain is on its way back.
    engine::Node* getReturnButton() const { return returnButton_; }
    // The day's puzzle entry, in the top-left corner once the first levels are cleared; null before.
    DailyButtonNode* getDailyButton() const { return dailyButton_; }
    bool isReturning() const { return returning_; }

  protected:
    void onInitButtonSize();
    void onInitLevels();
    void onInitButtons();
    void onInitLines();
    LevelButtonNode* onCreateButton(int level, float y);
    void onRemoveButton(bool last);
    void onCreateLine(bool append, LevelButtonNode* lower, LevelButtonNode* upper);
    void onRemoveLine(bool last);
    void onUpdatePosition(float delta);
    void onUpdateLevelButtonsScale();
    void onResetScrollState();
    // The window gains a button at the end the chain moves towards and loses one at the other.
    void onGrowWindow();
    void onCreateReturnButton();
    void onCreateDailyButton();
    // Shows the return button, at the edge the current level lies beyond, while it is out of sight.
    void onUpdateReturnButton();
    // One frame of the way back: the chain glides until the current level stands in the middle.
    void onUpdateReturn();

  private:
    // The touch in the layer's own space.
    engine::Vec2 toLayer(const engine::Touch* touch) const;
    int getSavedLevel() const;
    // A level's standing: locked above the saved level, current at it, cleared below it.
    int getLevelState(int level) const;
    // The scale factor of the top and bottom bands for a height y: 1 between them, falling
    // linearly to 0 at the screen edges; nothing when y is between the bands.
    bool getEdgeFactor(float y, float& factor) const;

    engine::Size buttonSize_;
    engine::Vec2 lastTouchPoint_;
    int touchedLevel_ = 0;
    ChainMotion motion_;
    // The map's own clock, and its time at the last touch point, so a move knows how long it took.
    double clock_ = 0;
    double lastTouchTime_ = 0;
    int scrollDirection_ = kRest;
    engine::Sprite* continueSign_ = nullptr;
    engine::Node* returnButton_ = nullptr;
    engine::Sprite* returnArrow_ = nullptr;
    bool returnPressed_ = false;
    DailyButtonNode* dailyButton_ = nullptr;
    bool dailyPressed_ = false;
    bool returning_ = false;
    engine::Vector<LevelButtonNode> buttons_;
    engine::Vector<LineNode> lines_;
};
