// The board: one level's tiles on a grid in a dark frame just below the middle of the screen, the
// path the player draws over them, its clearing and its hint. The rules are the level model's
// (levels/LevelBoard, levels/LevelPath, the family's record in levels/): the board builds its tiles
// from the model, asks it about every touch and the record about everything that differs between
// families, and holds no rule of its own. Set-up, geometry and progress live in PlayLayer.cpp, the
// path in PlayLayerPath.cpp, input in PlayLayerInput.cpp, the hint in PlayLayerHint.cpp.
#pragma once

#include "app/SoundId.h"
#include "board/LineNode.h"
#include "board/TileNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/PatternData.h"
#include "ui/BaseLayer.h"

#include <functional>
#include <memory>

class PlayLayer : public BaseLayer {
  public:
    // One step of the hint's finger (board/HintData.h).
    class HintData;

    // Child order on the board.
    static constexpr int kFrameZ = 0;
    static constexpr int kLineZ = 20;
    static constexpr int kTileZ = 30;
    static constexpr int kHintCursorZ = 1000;
    // The first of the eight rising joining tones, and the last.
    static constexpr int kFirstJoinSound = static_cast<int>(SoundId::FirstJoinTone);
    static constexpr int kLastJoinSound = static_cast<int>(SoundId::LastJoinTone);

    static engine::RefPtr<PlayLayer> create();
    PlayLayer();
    ~PlayLayer() override;

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;
    // A path change still to be written is written before the board leaves the stage.
    void onExit() override;

    virtual bool getShowHint() const;
    virtual void setShowHint(bool show);

    // ---- set-up, geometry, tiles, progress, touch entry, start and end (PlayLayer.cpp) ----

    // Sets the board up for the selected level; the owner has given the layer its size first.
    void onInitialize(LayerType layerType);

    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    // The touch was taken away (a box opened over the board): it ends as a lifted finger would.
    void onTouchCancel() override;

    void onRestartGame();
    // Before the layer is removed.
    void onReleaseGame();

    float getTilePosX(int x) const;
    float getTilePosY(int y) const;
    TileNode* getTilebySlot(int x, int y) const;

    // Posts the progress: the model's path, less what the clearing play-out has taken away.
    void onUpdateProcess();

    void onStartGame();
    void onEndGame();
    void onResetGame();
    void onCreateTiles();
    // Whether the board shows the placed start is the family's to say; the start is shown.
    void onUpdateShowBegin();
    void onUpdateSlotColor();
    void onAddTileList(TileNode* tile);
    void onRemoveTileList(TileNode* tile);
    void onClearTileList();

    // ---- the path, its segments, the rubber band and clearing (PlayLayerPath.cpp) ----

    // The drawn path is the model's: its entries as tiles, less those the clearing play-out has
    // taken off (the connect list), and its head.
    engine::Vector<TileNode> getConnectList() const;
    int getDrawnLength() const;
    TileNode* getDrawnEntry(int i) const;
    TileNode* getLastConnectTile() const;
    // Joins the tile on the model and shows it joined.
    void onAddConnectList(TileNode* tile);
    // Cuts the model's path back to the tile's latest visit and shows each entry taken off.
    void onRemoveRangeConnectList(TileNode* tile);
    void onRemoveConnectListAll();

    void onAddLineList(LineNode* line);
    void onRemoveLineList(LineNode* line);
    void onRemoveRangeLineList(TileNode* tile);
    void onRemoveLineListAll();

    void onCreateNewLine(const engine::Vec2& from, const engine::Vec2& to);
    void onUpdateNewLine(const engine::Vec2& from, const engine::Vec2& to, TileNode* begin, TileNode* end);
    void onRemoveNewline();

    // The steps every family's handlers share: the rubber band at a drag's start (the head, or
    // null when there is no path), joining a tile after the head, cutting the path back to a tile
    // and the end of a touch.
    TileNode* onDragConnect(const engine::Vec2& point);
    void onJoinConnect(TileNode* head, TileNode* tile);
    void onCutConnect(TileNode* tile);
    void onEndConnect();

    // Every tile but the obstacles on the path with all its visits made; a solved board unlocks
    // the next level at once.
    bool isClearGame();
    // From the join that solved the board until it is reset: its result is final.
    bool isSolved() const { return solved_; }
    void onProcessClearEvent();
    void onProcessClearEventDone();
    void onProcessClearEventLastDone();

    // ---- the finger between two reports, refused steps and the keys (PlayLayerInput.cpp) ----

    // Tries the tiles along the way from the previous touch position to this one, in order, as if
    // the finger had passed over each, and stops at the first refused step.
    void onDragAlong(const engine::Vec2& from, const engine::Vec2& to);
    // The touch a direction key stands for, in world space: from the head (or the start chosen
    // with the key cursor) to the neighbour dx, dy away. False when there is no tile there; with
    // no path and no start chosen the key moves the key cursor instead.
    bool getKeyStepTouch(int dx, int dy, engine::Vec2& from, engine::Vec2& to);
    // The tap that steps the path back by one tile: on the entry before the head.
    bool getKeyBackTouch(engine::Vec2& at) const;
    // Enter or Space on a board whose start the player picks: the key cursor's tile is the start.
    void onKeyChooseStart();
    // Shows the key cursor while the player picks a start with the keys, and hides it otherwise.
    void onUpdateKeyCursor();
    engine::Sprite* getKeyCursor() const { return keyCursor_; }

    // ---- the path kept across runs (PlayLayerResume.cpp) ----

    // Keeps the path in the settings store at the end of the frame (once however many steps it
    // took), or clears it once it is a start at most.
    void onSavePath();
    void onClearSavedPath();
    // Draws the kept path again when it belongs to this level, step by step as a finger would.
    void onRestorePath();

    // ---- the hint (PlayLayerHint.cpp) ----

    void onInitHintData();
    void onAddHint(int x, int y);
    void onClearHintData();
    void onShowHint();
    void onHideHint();
    void onShowHintRepeatBegin();
    void onShowHintRepeatEnd();
    void onRemoveHintCursor();

    // ---- what the board holds, for those that look at it ----

    const engine::Size& getTileSize() const { return tileSize_; }
    const engine::Vec2& getBoardOffset() const { return boardOffset_; }
    // Black: the number the path has reached.
    int getCurrentNumber() const;
    int getPatternType() const { return patternType_; }
    // Called after each step the rules refuse (the head's nudge and its sound).
    void setRefusedListener(std::function<void()> listener) { refusedListener_ = std::move(listener); }
    int getHintStepCount() const { return hintStepCount_; }
    int getSlotCount() const { return slotCount_; }
    bool getShowBegin() const { return showBegin_; }
    // The slots the drawn path covers.
    int getProcessCount() const;
    int getSoundStep() const { return soundStep_; }
    PatternData* getPattern() const { return pattern_; }
    engine::Scale9Sprite* getBoardFrame() const { return boardFrame_; }
    LineNode* getNewLine() const { return newLine_; }
    engine::Sprite* getHintCursor() const { return hintCursor_; }
    const engine::Vector<TileNode>& getTileList() const { return tileList_; }
    const engine::Vector<LineNode>& getLineList() const { return lineList_; }
    const engine::Vector<HintData>& getHintList() const { return hintList_; }
    // The level model of the board in play and its path; null before the tiles are made.
    const LevelBoard* getModel() const { return model_.get(); }
    const LevelPath* getPath() const { return path_.get(); }

  private:
    // Loads the selected level's record; false, logged, when the catalogue has none.
    bool onInitPattern();
    // Sizes the frame and the tiles from the layer's size and the board's columns and rows.
    void onInitTileSize();
    // The frame's square in the layer: the frame's box when it exists, else where it would stand.
    engine::Rect getFrameBox() const;
    // The tile's centre, where lines start and end.
    static engine::Vec2 getTileCenter(const TileNode* tile);
    // The tile under the point by its own shape.
    static bool isHitTile(const TileNode* tile, const engine::Vec2& point);
    // The model's index of a tile of the board, or -1; and the board's tile of a model index.
    int indexOf(const TileNode* tile) const;
    TileNode* tileOf(int index) const;
    // The tile under the point by the family's hit shape.
    TileNode* getHitTile(const engine::Vec2& point) const;
    // Whether the tiles behind the head shrink away.
    bool isTrailShrinking() const { return family_->isTrailShrinking(patternType_); }
    // Shows the start the model placed on the path.
    void onShowPathStart();
    // What joining shows: the visit, the progress, the joining tone, the one-link shrink and the
    // head's animations.
    void onShowJoined(TileNode* tile);
    // Takes the head off the model and shows it taken off.
    void onRemoveHead();
    // The tile shows the visits the model has made to it.
    void onShowVisits(TileNode* tile) const;
    // What a touch on the tile does, as the model says; true when the touch is claimed.
    bool onTouchBeginOn(TileNode* tile);
    // Joins the tile under the finger after the head when the model lets it.
    void onDragOnto(TileNode* head, TileNode* tile);
    // Takes every path step off, head first and the placed start too, as the reset and dropping a
    // short path do.
    void onEmptyConnectList();
    // Takes the first entry off the path during the clearing play-out.
    void onTakeClearedEntry();
    // From the solve until the board is reset, through the tiles' flight, touches must not cut,
    // extend or solve the path again.
    bool isClearing() const;
    // One point of a drag; false when the model refused a step there.
    bool onDragStep(const engine::Vec2& point);
    // The head nudges towards the refused tile and the soft refusal sounds, once per target.
    void onRefuseStep(TileNode* head, TileNode* target);
    // Whether the player picks the start tile (no tile is placed for them).
    bool isStartPicked() const;
    // Writes the path as it stands now.
    void onWritePath();

    bool showHint_ = false;
    bool solved_ = false;
    // This attempt's steps (tiles joined by the player) and when its first step was taken, and
    // when the board opened, for the records; on the director's clock.
    int steps_ = 0;
    double attemptStart_ = 0;
    double openedAt_ = -1;
    engine::Size tileSize_;
    engine::Vec2 boardOffset_;
    int patternType_ = 0;
    const PuzzleFamily* family_ = &LevelBoard::getFamily(0); // the record of patternType_
    int hintStepCount_ = 0;
    int slotCount_ = 0;
    bool showBegin_ = false;
    // The entries the clearing play-out has taken off the drawn path, and their visits.
    int clearedEntries_ = 0;
    int clearedVisits_ = 0;
    int soundStep_ = kFirstJoinSound;
    PatternData* pattern_ = nullptr;             // owned by the catalogue
    engine::Scale9Sprite* boardFrame_ = nullptr; // a child of the layer
    LineNode* newLine_ = nullptr;                // a child of the layer while a drag goes on
    engine::Sprite* hintCursor_ = nullptr;       // a child of the layer once a hint has shown
    engine::Sprite* keyCursor_ = nullptr;        // a child of the layer once a key has moved it
    TileNode* keyCursorTile_ = nullptr;          // where the key cursor stands
    bool keyStartChosen_ = false;
    TileNode* refusedTile_ = nullptr; // the last refused target, compared only, while the head stays
    std::function<void()> refusedListener_;
    bool restoring_ = false;
    bool savePending_ = false;
    engine::Vector<TileNode> tileList_;
    engine::Vector<LineNode> lineList_;
    engine::Vector<HintData> hintList_;
    std::unique_ptr<LevelBoard> model_;
    std::unique_ptr<LevelPath> path_; // of model_
};
