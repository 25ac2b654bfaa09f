// The scene-graph node: placement (position, anchor, size, scale, rotation), look (visibility,
// colour, opacity), children ordered by z-order and arrival, stage life, and the node's own
// actions and scheduled calls, which stop with its clean-up.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class DrawList;

class Node : public Ref {
  public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    // Set-up after construction; subclasses call the base first. False means the factory gives none.
    virtual bool init();

    // Placement. The anchor is a fraction of the content size; the position places the anchor
    // in the parent's space; rotation is in degrees, clockwise positive.
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; } // the x scale; equal to y unless set apart
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // The anchor in content-size units.
    Vec2 getAnchorPointInPoints() const
    {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When on, the position places the lower-left corner of the content rectangle, while
    // rotation and scale still turn about the anchor (coloured layers work this way).
    void setIgnoreAnchorPointForPosition(bool on) { ignoreAnchorForPosition_ = on; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Look. Colour and opacity are the node's own; children inherit them only where cascading
    // is switched on (off by default), so a faint line can carry a bright highlight.
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Children. Lower z-orders draw first; equal z-orders keep the order of arrival, later on top.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // A new z-order counts as a new arrival: the node goes on top of its equals.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    Node* getParent() const { return parent_; }
    // In drawing order (sorted by z-order, then arrival).
    const Vector<Node>& getChildren() const;
    int getChildrenCount() const { return children_.size(); }

    // Geometry between spaces. The bounding box is the content rectangle in the parent's space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Stage life: enter when the node joins the running scene, exit when it leaves. Actions,
    // scheduled calls and input listeners of a node run only while it is on the stage.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the node's actions, scheduled calls and input listeners, and its children's.
    virtual void cleanup();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Scheduled calls. update() runs once per frame after scheduleUpdate(); scheduleOnce calls
    // its function once after the delay. Both end with the node's clean-up.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Calls the function every `interval` seconds (every frame for 0) until unscheduled.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls it after `delay` (after `interval` when 0), then `repeat` more times every `interval`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // A node that fills the frame (a background) draws in the strips beside the visible area
    // too; everything else is cut to the visible area. It holds for the node's subtree.
    void setFillsFrame(bool fills) { fillsFrame_ = fills; }
    bool getFillsFrame() const { return fillsFrame_; }

    // Drawing: visit walks the subtree in drawing order; draw adds this node's own triangles.
    // `world` is the node-to-world transform, the colour and opacity those it shows with.
    virtual void visit(DrawList& list, const AffineTransform& parentWorld, const Color3B& parentColor,
                       uint8_t parentOpacity);
    virtual void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                      uint8_t displayedOpacity);

  protected:
    void sortChildrenIfNeeded() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool fillsFrame_ = false;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int localZOrder_ = 0;
    unsigned arrival_ = 0; // order of arrival among siblings
    Node* parent_ = nullptr;
    mutable Vector<Node> children_;
    mutable bool childrenDirty_ = false;
    unsigned nextArrival_ = 0;
    bool running_ = false;
    bool ignoreAnchorForPosition_ = false;
};

} // namespace engine
