// Input dispatch at scene-graph priority. The running scene is walked in drawing order for each
// new touch and key so that the node on top is asked first; moves and ends go straight to the
// listeners that claimed the touch. Listeners removed during a dispatch are not called after.
#include "engine/scene/EventDispatcher.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Touch.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Numbers every node of the tree by its place in the drawing order: children below zero first,
// then the node itself, then the rest of its children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    const Vector<Node>& children = node->getChildren();
    auto it = children.begin();
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it)
        numberInDrawingOrder(it->get(), order, next);
    order[node] = next++;
    for (; it != children.end(); ++it)
        numberInDrawingOrder(it->get(), order, next);
}

// Still registered (removal clears the node), switched on and on the stage.
bool isLive(const EventListener* l)
{
    const Node* node = l->getAssociatedNode();
    return node && l->isEnabled() && node->isRunning();
}

} // namespace

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return makeRef<EventListenerTouchOneByOne>();
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return makeRef<EventListenerKeyboard>();
}

RefPtr<EventListenerMouse> EventListenerMouse::create()
{
    return makeRef<EventListenerMouse>();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) return;
    if (std::any_of(listeners_.begin(), listeners_.end(),
                    [&](const RefPtr<EventListener>& l) { return l.get() == listener; }))
        return;
    listener->node_ = node;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener) return;
    // Keep it alive until the lists let go, then mark it as gone for dispatches under way.
    RefPtr<EventListener> keep(listener);
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    std::erase_if(claimers_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (!node) return;
    std::vector<RefPtr<EventListener>> gone;
    for (const auto& l : listeners_)
        if (l->node_ == node) gone.push_back(l);
    for (const auto& l : gone)
        removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<RefPtr<EventListener>> gone = std::move(listeners_);
    listeners_.clear();
    claimers_.clear();
    for (const auto& l : gone)
        l->node_ = nullptr;
}

std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type) const
{
    std::vector<EventListener*> out;
    Scene* scene = Stage::getInstance()->getRunningScene();
    if (!scene) return out;
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawingOrder(scene, order, next);
    for (const auto& l : listeners_)
        if (l->getType() == type && isLive(l.get()) && order.count(l->node_)) out.push_back(l.get());
    // Top first; listeners of one node in the order they were added.
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        int oa = order[a->node_], ob = order[b->node_];
        return oa != ob ? oa > ob : a->order_ < b->order_;
    });
    return out;
}

bool EventDispatcher::owns(int id) const
{
    return touch_ && touch_->getId() == id;
}

void EventDispatcher::dispatchTouchBegan(const Vec2& location, int id)
{
    // The one touch rule for every screen: while a touch is down nothing else begins. Ending the
    // old touch instead would let a second finger release, and so press, what the first holds.
    if (touch_) return;

    auto touch = makeRef<Touch>();
    touch->setTouchInfo(id, location);
    touch_ = touch;
    claimers_.clear();

    std::vector<RefPtr<EventListener>> asked;
    for (EventListener* l : sortedListeners(EventListener::Type::TouchOneByOne))
        asked.emplace_back(l);
    Event event(Event::Type::Touch);
    for (const auto& l : asked) {
        if (!isLive(l.get())) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!t->onTouchBegan) continue;
        if (t->onTouchBegan(touch.get(), &event) && isLive(t) && touch_ == touch) {
            t->claimed_ = true;
            claimers_.push_back(l);
            if (t->swallow_) break;
        }
        if (event.isStopped() || touch_ != touch) break;
    }
}

void EventDispatcher::dispatchTouchMoved(const Vec2& location, int id)
{
    if (!owns(id)) return;
    RefPtr<Touch> touch = touch_;
    touch->setTouchInfo(id, location);
    std::vector<RefPtr<EventListener>> claimers = claimers_;
    Event event(Event::Type::Touch);
    for (const auto& l : claimers) {
        // A listener removed by an earlier one in this loop has dropped out of claimers_.
        if (!isLive(l.get()) || std::find(claimers_.begin(), claimers_.end(), l) == claimers_.end()) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (t->onTouchMoved) t->onTouchMoved(touch.get(), &event);
        if (event.isStopped() || touch_ != touch) break;
    }
}

namespace {

// Tells each claimer still registered that its touch is over. A cancel reaches a listener that
// has no cancel handler as an end, so that every claimer learns of it.
void deliverEnd(const std::vector<RefPtr<EventListener>>& claimers, Touch* touch, bool cancelled)
{
    Event event(Event::Type::Touch);
    for (const auto& l : claimers) {
        if (!isLive(l.get())) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
        auto& handler = (cancelled && t->onTouchCancelled) ? t->onTouchCancelled : t->onTouchEnded;
        if (handler) handler(touch, &event);
        if (event.isStopped()) break;
    }
}

} // namespace

void EventDispatcher::endTouch(const Vec2& location, bool cancelled)
{
    RefPtr<Touch> touch = std::move(touch_);
    touch->setTouchInfo(touch->getId(), location);
    // The touch is over before the handlers run, so that one of them may start the next.
    std::vector<RefPtr<EventListener>> claimers = std::move(claimers_);
    claimers_.clear();
    for (const auto& l : claimers)
        static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_ = false;
    deliverEnd(claimers, touch.get(), cancelled);
}

void EventDispatcher::dispatchTouchEnded(const Vec2& location, int id)
{
    if (owns(id)) endTouch(location, false);
}

void EventDispatcher::dispatchTouchCancelled(const Vec2& location, int id)
{
    if (owns(id)) endTouch(location, true);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, bool repeat)
{
    std::vector<RefPtr<EventListener>> asked;
    for (EventListener* l : sortedListeners(EventListener::Type::Keyboard))
        asked.emplace_back(l);
    Event event(Event::Type::Keyboard, repeat);
    for (const auto& l : asked) {
        if (!isLive(l.get())) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (handler) handler(code, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchScroll(float steps)
{
    std::vector<RefPtr<EventListener>> asked;
    for (EventListener* l : sortedListeners(EventListener::Type::Mouse))
        asked.emplace_back(l);
    Event event(Event::Type::Mouse);
    for (const auto& l : asked) {
        if (!isLive(l.get())) continue;
        auto* m = static_cast<EventListenerMouse*>(l.get());
        if (m->onMouseScroll) m->onMouseScroll(steps, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchText(const std::string& text)
{
    if (text.empty()) return;
    std::vector<RefPtr<EventListener>> asked;
    for (EventListener* l : sortedListeners(EventListener::Type::Keyboard))
        asked.emplace_back(l);
    Event event(Event::Type::Keyboard);
    for (const auto& l : asked) {
        if (!isLive(l.get())) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        if (k->onText) k->onText(text, &event);
        if (event.isStopped()) break;
    }
}

bool EventDispatcher::isTouchDown() const
{
    return touch_.get() != nullptr;
}

int EventDispatcher::getTouchId() const
{
    return touch_ ? touch_->getId() : -1;
}

} // namespace engine
