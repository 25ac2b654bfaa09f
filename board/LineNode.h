// One straight connection between two points: a thin coloured bar, optionally with a glowing slide
// bar that runs along it again and again, turning from its begin tile's colour to its end tile's.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

class TileNode;

class LineNode : public engine::LayerColor {
  public:
    // Dir types: no slide bar, one that runs from the begin end (x = 0) to the far end, and one
    // that runs back from the far end.
    static constexpr int kDirNone = 0;
    static constexpr int kDirForward = 1;
    static constexpr int kDirBackward = 2;
    // A run takes (r + 0.5) x this many seconds, r uniform in [0, 1): 1.5 to 4.5 seconds.
    static constexpr float kSlidePace = 3.0f;

    // A bar of the colour and alpha; the caller then lays it from one point to another (setSpan).
    static engine::RefPtr<LineNode> createLine(const engine::Color4B& color);

    // The length of a line from a to b, and the rotation that turns it there: degrees, clockwise
    // positive as nodes turn.
    static float getSpanLength(const engine::Vec2& a, const engine::Vec2& b);
    static float getSpanAngle(const engine::Vec2& a, const engine::Vec2& b);
    // Lays the bar from `from` to `to`, this thick: it turns about the middle of its left edge, so its
    // lower-left corner goes half the thickness below `from`.
    void setSpan(const engine::Vec2& from, const engine::Vec2& to, float thickness);

    virtual int getDirType() const { return dirType_; }
    virtual void setDirType(int dirType) { dirType_ = dirType; }
    virtual TileNode* getBeginTile() const { return beginTile_; }
    virtual void setBeginTile(TileNode* tile) { beginTile_ = tile; }
    virtual TileNode* getEndTile() const { return endTile_; }
    virtual void setEndTile(TileNode* tile) { endTile_ = tile; }
    virtual engine::Color3B getBeginColor() const { return beginColor_; }
    virtual void setBeginColor(engine::Color3B color) { beginColor_ = color; }
    virtual engine::Color3B getEndColor() const { return endColor_; }
    virtual void setEndColor(engine::Color3B color) { endColor_ = color; }

    // Sets the dir type and fits the slide bar to the line's size at this moment.
    void onInitialize(int dirType);
    // Starts the slide bar's endless run; nothing without a slide bar.
    void onPlaySlide();
    void onStopSlide();
    void setAlpha(unsigned char alpha);

    engine::Sprite* getSlideBar() const { return slideBar_; }

  protected:
    void onCreateSlideBarNode();

  private:
    // Half the slide bar's width on the line: where its centre stands at either end.
    float getSlideHalfWidth() const;

    int dirType_ = kDirNone;
    TileNode* beginTile_ = nullptr;
    TileNode* endTile_ = nullptr;
    engine::Color3B beginColor_ = engine::Color3B::white();
    engine::Color3B endColor_ = engine::Color3B::white();
    engine::Sprite* slideBar_ = nullptr;
};
