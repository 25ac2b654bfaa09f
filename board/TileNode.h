// One tile of a board: up to five stacked sprites (base, ring, inner fill, icon or number, and a
// cover for when it leaves the board), its slot, type, number and how often a path must cross it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/Palette.h"

#include <vector>

class TileNode : public engine::Node {
  public:
    // The tiles' colours, from the game's palette.
    static constexpr engine::Color3B kGrey = palette::kGrey;
    static constexpr engine::Color3B kOrange = palette::kOrange;
    static constexpr engine::Color3B kPink = palette::kPink;
    static constexpr engine::Color3B kBlue = palette::kBlue;
    static constexpr engine::Color3B kGreen = palette::kGreen;
    static constexpr engine::Color3B kCrimson = palette::kCrimson;
    static constexpr engine::Color3B kMagenta = palette::kMagenta;
    static constexpr engine::Color3B kRed = palette::kRed;
    static constexpr engine::Color3B kWhite = palette::kWhite;

    // Seconds the fill, the cover and the ring take to grow or shrink.
    static constexpr float kInnerDuration = 0.15f;
    static constexpr float kCoverDuration = 0.15f;
    static constexpr float kRingDuration = 0.1f;

    static engine::RefPtr<TileNode> create();
    ~TileNode() override;
    bool init() override;

    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual int getSlotX() const { return slotX_; }
    virtual void setSlotX(int x) { slotX_ = x; }
    virtual int getSlotY() const { return slotY_; }
    virtual void setSlotY(int y) { slotY_ = y; }
    virtual int getCollapseCount() const { return collapseCount_; }
    virtual void setCollapseCount(int count) { collapseCount_ = count; }
    virtual int getCurCollapseCount() const { return curCollapseCount_; }
    virtual void setCurCollapseCount(int count) { curCollapseCount_ = count; }
    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual int getRangeNumber() const { return rangeNumber_; }
    virtual void setRangeNumber(int number) { rangeNumber_ = number; }
    virtual bool getShowTile() const { return showTile_; }
    virtual void setShowTile(bool show) { showTile_ = show; }

    // Builds the layers and the touch area from the size, slot and number the creator has set.
    // `hide` shows the hidden icon in place of the number.
    void onInitialize(int type, bool hide);
    // Whether the tile shows the hidden icon ("?") where a number stands.
    bool isShowingHidden() const { return showsHidden_; }
    // A solved board shows what its hidden tiles stood for: the number pops up in the icon's place.
    void onRevealNumber(int number);

    // Colours the base by type; with byCollapse a plain tile shows how many visits it needs.
    // The ring takes the same colour.
    void onUpdateBaseColor(bool byCollapse);
    // Fills, recolours or empties the inner layer after the current collapse count changed.
    void onUpdateInnerColor();
    // The visit marks of a tile whose visits count: one pip per visit it needs, across its middle
    // (a row up to three, two rows for four, rows of three beyond), filled white for each visit made, so the
    // count reads without its colour. Made by onUpdateBaseColor(true), refreshed with the inner layer.
    void onUpdateVisitMarks();
    const std::vector<engine::Sprite*>& getVisitMarks() const { return visitMarks_; }

    // `point` is relative to the lower-left corner of the tile's bounding box; the corners of the
    // tile are outside the cross-shaped touch area.
    bool isContainPoint(const engine::Vec2& point) const;

    // The turning ring of the head of a path.
    void onPlayProcessAnimation();
    void onStopProcessAnimation();
    // The pulse of the first tile of a path.
    void onPlayBeginAnimation();
    void onStopBeginAnimation();

    // Covers the tile and hides its layers, or brings them back.
    void onShowTile();
    void onHideTile();

    // The base layer's colour, white without one: lines to and from the tile take it.
    engine::Color3B getNodeColor() const;

    // Orange, pink, blue or green by what divides the number; orange for 0 and below.
    static engine::Color3B getNumberColor(int number);
    // The inner fill in a colour: the deeper shade of a light one where a white number or mark
    // stands on it, the colour itself elsewhere (a visit mark keeps its own dark rim).
    engine::Color3B getFillColor(const engine::Color3B& colour) const;
    // The icon frame of an icon slot type, or null when the type has none.
    static const char* getIconFrameName(int type);

    // The layers, for those that look at the tile (null until made).
    engine::Sprite* getBaseNode() const { return baseNode_; }
    engine::Sprite* getInnerNode() const { return innerNode_; }
    engine::Sprite* getIconNode() const { return iconNode_; }
    engine::Sprite* getAnimNode() const { return animNode_; }
    engine::Sprite* getHideNode() const { return hideNode_; }
    engine::Sprite* getNumberNode() const { return numberNode_; }
    const engine::Rect& getTouchRect(int i) const { return touchRects_[i]; }

  protected:
    void onCreateCollideNode();
    void onCreateBaseNode();
    void onCreateInnerNode();
    void onCreateAnimNode();
    void onCreateIconNode(int type);
    void onCreateNumberNode();
    void onCreateHideNode();
    void onShowTileDone();
    void onHideTileDone();

  private:
    // A centred layer of the tile from a frame of the atlas; null when the frame is missing.
    engine::Sprite* addLayer(const char* frameName, int z);
    // The scale at which a layer is as wide as the tile.
    float getFitScale(const engine::Node* layer) const;
    void setLayersVisible(bool visible);

    int type_ = 11;
    int slotX_ = -1;
    int slotY_ = -1;
    int collapseCount_ = 1;
    int curCollapseCount_ = 0;
    int number_ = 0;
    int rangeNumber_ = 0;
    bool showTile_ = true;
    engine::Sprite* baseNode_ = nullptr;
    engine::Sprite* innerNode_ = nullptr;
    engine::Sprite* iconNode_ = nullptr;
    engine::Sprite* animNode_ = nullptr;
    engine::Sprite* hideNode_ = nullptr;
    bool showsHidden_ = false;
    engine::Sprite* numberNode_ = nullptr;
    engine::Rect touchRects_[3];
    std::vector<engine::Sprite*> visitMarks_; // children of the tile
};
