// The board: one level's tiles on a grid in a dark frame just below the middle of the screen, the
// path the player draws over them, the rules of the level's puzzle family, its clearing and its hint.
// Set-up, geometry and progress live in PlayLayer.cpp, the path in PlayLayerPath.cpp, each family's
// rules in PlayLayerNumberlink.cpp, PlayLayerBlack.cpp and PlayLayerVaravave.cpp, the hint in
// PlayLayerHint.cpp.
#pragma once

#include "board/LineNode.h"
#include "board/TileNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "levels/PatternData.h"
#include "ui/BaseLayer.h"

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
    static constexpr int kFirstJoinSound = 6;
    static constexpr int kLastJoinSound = 13;

    static engine::RefPtr<PlayLayer> create();
    PlayLayer();
    ~PlayLayer() override;

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual bool getShowHint() const;
    virtual void setShowHint(bool show);

    // ---- set-up, geometry, tiles, progress, touch entry, start and end (PlayLayer.cpp) ----

    // Sets the board up for the selected level; the owner has given the layer its size first.
    void onInitialize(int layerType);

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

    void onRestartGame();
    // Before the layer is removed.
    void onReleaseGame();

    float getTilePosX(int x) const;
    float getTilePosY(int y) const;
    TileNode* getTilebySlot(int x, int y) const;

    // The number a new tile gets after `previous`, and the number that must follow n on a path.
    int getSlotNumber(int patternType, int slotType, int previous) const;
    int getSlotNumber_Black(int slotType, int previous) const;
    int getSlotNumber_Numberlink1(int slotType, int previous) const;
    int getSlotNumber_Numberlink2(int slotType, int previous) const;
    int getNextNumber(int n) const;

    void onIncreaseProcess();
    void onDecreaseProcess(int n);
    void onUpdateProcess();

    void onStartGame();
    void onEndGame();
    void onResetGame();
    void onCreateTiles();
    void onUpdateShowBegin(int patternType, bool flag);
    void onUpdateSlotColor();
    void onAddTileList(TileNode* tile);
    void onRemoveTileList(TileNode* tile);
    void onClearTileList();

    // ---- the path, its segments, the rubber band and clearing (PlayLayerPath.cpp) ----

    TileNode* getLastConnectTile() const;
    TileNode* getConnectTile(TileNode* tile) const;
    bool isExistConnectList(TileNode* tile) const;
    bool isExistConnectList(int x, int y) const;
    void onAddConnectList(TileNode* tile);
    void onRemoveConnectList(TileNode* tile);
    void onRemoveRangeConnectList(TileNode* tile);
    void onRemoveConnectListAll();

    void onAddLineList(LineNode* line);
    void onRemoveLineList(LineNode* line);
    void onRemoveRangeLineList(TileNode* tile);
    void onRemoveLineListAll();

    void onCreateNewLine(const engine::Vec2& from, const engine::Vec2& to);
    void onUpdateNewLine(const engine::Vec2& from, const engine::Vec2& to, TileNode* begin, TileNode* end);
    void onRemoveNewline();
    float getLineWidth(const engine::Vec2& a, const engine::Vec2& b) const;
    float getLineAngle(const engine::Vec2& a, const engine::Vec2& b) const;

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
    void onProcessClearEvent();
    void onProcessClearEventDone();
    void onProcessClearEventLastDone();

    // ---- Numberlink (PlayLayerNumberlink.cpp) ----

    void onUpdateShowBegin_Numberlink(bool flag);
    bool onTouchBegin_Numberlink(const engine::Vec2& point);
    void onTouchDrag_Numberlink(const engine::Vec2& point);
    void onTouchEnd_Numberlink(const engine::Vec2& point);
    bool isPossibleConnect_Numberlink(int x, int y) const;
    bool isPossibleCross_Numberlink(TileNode* head, TileNode* tile) const;
    bool isNumberLink_OL() const;
    bool isNumberLink_HL() const;
    // A shown tile answers with its cross; a hidden one with its (possibly shrunken) box.
    bool isHitTile_Numberlink(TileNode* tile, const engine::Vec2& point) const;

    // ---- Black (PlayLayerBlack.cpp) ----

    void onUpdateShowBegin_Black(bool flag);
    bool onTouchBegin_Black(const engine::Vec2& point);
    void onTouchDrag_Black(const engine::Vec2& point);
    void onTouchEnd_Black(const engine::Vec2& point);
    bool isPossibleConnect_Black(int x, int y) const;
    bool isPossibleConnect_Arrow(TileNode* arrow, TileNode* next) const;
    bool isBlack_Number(int type) const;
    bool isBlack_Arrow(int type) const;
    bool isBlack_Hidden(int type) const;

    // ---- Varavave and Tower (PlayLayerVaravave.cpp) ----

    void onUpdateShowBegin_Varavave(bool flag);
    bool onTouchBegin_Varavave(const engine::Vec2& point);
    void onTouchDrag_Varavave(const engine::Vec2& point);
    void onTouchEnd_Varavave(const engine::Vec2& point);
    bool isPossibleConnect_Varavave(int x, int y) const;
    int getSlotNumber_Varavave(int slotType, int previous) const;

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
    int getCurrentNumber() const { return currentNumber_; }
    int getPatternType() const { return patternType_; }
    int getHintStepCount() const { return hintStepCount_; }
    int getSlotCount() const { return slotCount_; }
    bool getShowBegin() const { return showBegin_; }
    int getProcessCount() const { return processCount_; }
    int getSoundStep() const { return soundStep_; }
    PatternData* getPattern() const { return pattern_; }
    engine::Scale9Sprite* getBoardFrame() const { return boardFrame_; }
    LineNode* getNewLine() const { return newLine_; }
    engine::Sprite* getHintCursor() const { return hintCursor_; }
    const engine::Vector<TileNode>& getTileList() const { return tileList_; }
    const engine::Vector<LineNode>& getLineList() const { return lineList_; }
    const engine::Vector<TileNode>& getConnectList() const { return connectList_; }
    const engine::Vector<HintData>& getHintList() const { return hintList_; }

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
    // The connect-list entry before the head, or null on a path of fewer than two entries.
    TileNode* getEntryBeforeHead() const;
    bool isVisitsComplete(TileNode* tile) const;
    // Undoes every path step from the first on, as the reset and dropping a short path do.
    void onEmptyConnectList();
    // Takes the first entry off the path during the clearing play-out.
    void onTakeClearedEntry();
    // While the tiles fly away after a solve, touches must not cut, extend or solve the path again.
    bool isClearing() const;

    bool showHint_ = false;
    engine::Size tileSize_;
    engine::Vec2 boardOffset_;
    int currentNumber_ = 0;
    int patternType_ = 0;
    int hintStepCount_ = 0;
    int slotCount_ = 0;
    bool showBegin_ = false;
    int processCount_ = 0;
    int soundStep_ = kFirstJoinSound;
    PatternData* pattern_ = nullptr;             // owned by the catalogue
    engine::Scale9Sprite* boardFrame_ = nullptr; // a child of the layer
    LineNode* newLine_ = nullptr;                // a child of the layer while a drag goes on
    engine::Sprite* hintCursor_ = nullptr;       // a child of the layer once a hint has shown
    engine::Vector<TileNode> tileList_;
    engine::Vector<LineNode> lineList_;
    engine::Vector<TileNode> connectList_;
    engine::Vector<HintData> hintList_;
};
