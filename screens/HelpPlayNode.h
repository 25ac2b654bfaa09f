// The help screen's demonstration board: the tiles of one help record and a finger that joins
// them in the record's order over and over, clearing the board between runs. It reads no
// touches and checks no rules: the slot order is the solution it replays; how its tiles look is
// the record's family's to say.
#pragma once

#include "board/LineNode.h"
#include "board/TileNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "levels/PatternData.h"

#include <memory>

class HelpPlayNode : public engine::Node {
  public:
    static constexpr int kFrameZ = 0;
    static constexpr int kTileZ = 100;
    static constexpr int kLineZ = kTileZ - 1; // lines pass under the tiles
    static constexpr int kCursorZ = 1000;
    // The finger's timing: fade in on the first tile, travel to each next one and rest on it,
    // fade out and wait before the next run.
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kTravelSeconds = 0.5f;
    static constexpr float kRestSeconds = 0.1f;
    static constexpr float kPauseSeconds = 0.5f;
    // The one-link page: a tile the finger leaves shrinks to this in this many seconds.
    static constexpr float kLeftTileScale = 0.3f;
    static constexpr float kShrinkSeconds = 0.1f;

    // An empty board; the owner gives it its anchor and a square content size before onInitialize.
    static engine::RefPtr<HelpPlayNode> create();

    // Lays out the help record of the page; the finger does not move yet.
    void onInitialize(int page);
    // Starts the finger's endless run.
    void onBeginCursorEvent();
    // Takes the demonstration down: lines, tiles, the finger and the record.
    void onUnInitialize();

    // Tile centres in the node's space.
    float getTilePosX(int x) const;
    float getTilePosY(int y) const;
    TileNode* getTilebySlot(int x, int y) const;
    // The number the next new tile shows, by the page's family.
    int getNextNumber(int slotType, int previous) const;
    // The hidden-number page hides the even numbers.
    static bool isHideNumber(int page, int number);

    // The page shown (the record's pattern type), and the pattern type whose rules it plays; 0
    // without a record.
    int getPage() const;
    int getPatternType() const;
    PatternData* getRecord() const { return record_.get(); }
    const engine::Size& getTileSize() const { return tileSize_; }
    const engine::Vec2& getBoardOffset() const { return boardOffset_; }
    engine::Scale9Sprite* getFrame() const { return frame_; }
    engine::Sprite* getCursor() const { return cursor_; }
    const engine::Vector<TileNode>* getTiles() const { return tiles_.get(); }
    const engine::Vector<TileNode>* getConnected() const { return connected_.get(); }
    const engine::Vector<LineNode>* getLines() const { return lines_.get(); }

  protected:
    void onInitPattern(int page);
    void onInitSize(int page);
    void onInitFrame(int page);
    void onInitTiles(int page);
    void onInitCursor(int page);
    void onConnectTile(TileNode* tile);
    void onClearCursorAction();
    void onUpdateSlotColor();

  private:
    void removeLines();

    engine::Size tileSize_;
    engine::Vec2 boardOffset_;
    engine::RefPtr<PatternData> record_;
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Sprite* cursor_ = nullptr;
    std::unique_ptr<engine::Vector<TileNode>> tiles_;
    std::unique_ptr<engine::Vector<TileNode>> connected_;
    std::unique_ptr<engine::Vector<LineNode>> lines_;
};
