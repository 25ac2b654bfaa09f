// The scene-graph node: placement, children in drawing order, stage life, and the node's
// share of the stage's action manager, scheduler and input dispatcher.
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Keeps the node tree and turns it into drawing calls. addChild records parent, z-order and
// arrival and marks the list for a sort that waits until getChildren or visit needs it. Entering
// and leaving the stage spread down the tree through running_, which also decides whether new
// actions and scheduled calls start paused. visit hands transform, colour and opacity from parent
// to child. Actions, scheduled calls and listeners are held by the Stage's managers under the
// node's pointer, so cleanup and the destructor withdraw them there.
ActionManager* actions()
{
    return Stage::getInstance()->getActionManager();
}
Scheduler* scheduler()
{
    return Stage::getInstance()->getScheduler();
}

// Adding 127 before the division rounds to the nearest step, and 255 leaves the other factor
// unchanged: 200 and 255 give 51127 / 255 = 200, 128 and 128 give 16511 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>((a * b + 127) / 255);
}
} // namespace

RefPtr<Node> Node::create()
{
    auto node = makeRef<Node>();
    return node->init() ? node : nullptr;
}

Node::Node() = default;

Node::~Node()
{
    // Children that live on elsewhere must not point back at a dead parent.
    for (auto& child : children_)
        child->parent_ = nullptr;
    Stage* stage = Stage::getInstance();
    if (auto* a = stage->getActionManager()) a->forgetTarget(this);
    if (auto* s = stage->getScheduler()) {
        s->unscheduleAllForTarget(this);
        s->resumeTarget(this);
    }
    if (auto* d = stage->getEventDispatcher()) d->removeEventListenersForTarget(this);
}

bool Node::init()
{
    return true;
}

void Node::setPosition(const Vec2& p)
{
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a)
{
    anchor_ = a;
}
void Node::setContentSize(const Size& s)
{
    contentSize_ = s;
}
void Node::setScale(float s)
{
    scaleX_ = scaleY_ = s;
}
void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx)
{
    scaleX_ = sx;
}
void Node::setScaleY(float sy)
{
    scaleY_ = sy;
}
void Node::setRotation(float degrees)
{
    rotation_ = degrees;
}

// ---- children ----

void Node::addChild(Node* child)
{
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    if (child->parent_) {
        log("Node::addChild: the child already has a parent; not added");
        return;
    }
    if (child == this) return;
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival_++;
    children_.pushBack(child);
    childrenDirty_ = true;
    // Entering comes last, so the child's onEnter already finds its parent set and itself in the
    // list. Under a parent that is not running the child waits for the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->parent_ != this) return;
    // The list holds the child; keep it alive until it has left completely.
    RefPtr<Node> keep(child);
    // Exit and clean-up run while parent_ is still set, so overrides of onExit and cleanup can
    // still reach the parent.
    if (running_ && child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    Vector<Node> old;
    // Emptying children_ first means that callbacks run by the loop see a node without children
    // and may add new ones without disturbing the walk; the old list keeps each child alive until
    // the function ends.
    std::swap(old, children_);
    for (auto& child : old) {
        if (running_ && child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParentAndCleanup(bool cleanupSelf)
{
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::setLocalZOrder(int z)
{
    // Setting the same order again returns early, so the node keeps its place among its equals
    // instead of moving on top.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // A node that changes its order arrives anew among the siblings of that order.
    if (parent_) {
        arrival_ = parent_->nextArrival_++;
        parent_->childrenDirty_ = true;
    }
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    // std::sort does not keep equal elements in order, so the arrival number has to settle ties
    // between equal z-orders.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const Vector<Node>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return children_;
}

// ---- geometry ----

AffineTransform Node::getNodeToParentTransform() const
{
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    // Scale, then turn clockwise (y is up, so clockwise takes +y towards +x).
    AffineTransform t{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0, 0};
    Vec2 pivot = getAnchorPointInPoints();
    Vec2 at = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    // The translation is chosen so that the pivot lands exactly on `at`. With size 100 x 20,
    // anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation, the pivot is (50, 10) and
    // the origin goes to (100, 80). When the anchor is ignored, `at` is (250, 110) and the origin
    // goes to (150, 90).
    t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes in front of the product so far, so a point passes through the
    // nearest parent first and the root last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// ---- stage life ----

void Node::onEnter()
{
    // Set before the children are walked: a child added from a sibling's onEnter is then entered
    // by addChild itself, as it is missing from the copy below. The tests in the loop skip
    // children that have left or have already entered.
    running_ = true;
    actions()->resumeTarget(this);
    scheduler()->resumeTarget(this);
    // A child's onEnter may add or remove siblings: walk a copy.
    Vector<Node> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit()
{
    running_ = false;
    actions()->pauseTarget(this);
    scheduler()->pauseTarget(this);
    Vector<Node> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Stage::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Clean-up reaches the whole subtree but leaves the children attached, and it does not touch
    // running_.
    Vector<Node> children = children_;
    for (auto& child : children)
        child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // An action given to a node off the stage is added paused; onEnter resumes the target. The
    // scheduling calls below pass !running_ for the same reason.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // An action that belongs to another target is left running.
    if (action && action->getTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actions()->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const
{
    return actions()->getActionByTag(tag, this);
}
int Node::getNumberOfRunningActions() const
{
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduled calls ----

void Node::scheduleUpdate()
{
    scheduler()->scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    scheduler()->scheduleOnce(std::move(callback), this, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    scheduler()->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, this);
}
void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(key, this);
}
void Node::unscheduleAllCallbacks()
{
    scheduler()->unscheduleAllForTarget(this);
}

// ---- drawing ----

void Node::visit(DrawList& list, const AffineTransform& parentWorld, const Color3B& parentColor,
                 uint8_t parentOpacity)
{
    if (!visible_) return;
    // The previous clip state is kept and put back after the subtree, so a frame-filling node
    // nested in another one does not switch clipping back on too early.
    const bool wasClipped = fillsFrame_ ? list.setClipped(false) : true;
    AffineTransform world = parentWorld.concat(getNodeToParentTransform());
    Color3B shownColor{multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                       multiply(color_.b, parentColor.b)};
    uint8_t shownOpacity = multiply(opacity_, parentOpacity);
    // Children see this node's look only where it cascades.
    Color3B passColor = cascadeColor_ ? shownColor : Color3B::white();
    // Without cascading the children get 255, so a node at opacity 50 can hold a child that shows
    // at its own full 255; with it the child would show at 50.
    uint8_t passOpacity = cascadeOpacity_ ? shownOpacity : 255;

    sortChildrenIfNeeded();
    // The count is taken once and the live list is walked without a copy, so draw and visit must
    // not add or remove children of this node.
    int n = children_.size();
    int i = 0;
    // Children of negative z-order lie beneath the node's own picture.
    for (; i < n; ++i) {
        Node* child = children_.at(i);
        if (child->localZOrder_ >= 0) break;
        child->visit(list, world, passColor, passOpacity);
    }
    draw(list, world, shownColor, shownOpacity);
    for (; i < n; ++i)
        children_.at(i)->visit(list, world, passColor, passOpacity);
    if (fillsFrame_) list.setClipped(wasClipped);
}

void Node::draw(DrawList&, const AffineTransform&, const Color3B&, uint8_t) {}

} // namespace engine
