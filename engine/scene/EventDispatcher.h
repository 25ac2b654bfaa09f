// Input listeners and their dispatch: a single-touch listener (began answers whether it claims
// the touch; moved and ended reach only a claimed touch) and a key listener, each bound to a node
// whose place in the scene graph sets its priority: the node drawn on top is asked first.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

// Key codes; the back key (Escape on the desktop, the back button on phones) is 6. The keypad's
// digits arrive as the arrows and Home, End, Page Up and Page Down they stand for, its Enter as
// Enter. The letters and the function keys run in order, so a program may count through them.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = KEY_BACK,
    KEY_BACKSPACE = 7,
    KEY_LEFT_ARROW = 26,
    KEY_RIGHT_ARROW = 27,
    KEY_UP_ARROW = 28,
    KEY_DOWN_ARROW = 29,
    KEY_HOME = 30,
    KEY_END = 31,
    KEY_PG_UP = 32,
    KEY_PG_DOWN = 33,
    KEY_F1 = 47,
    KEY_F2 = 48,
    KEY_F3 = 49,
    KEY_F4 = 50,
    KEY_F5 = 51,
    KEY_F6 = 52,
    KEY_F7 = 53,
    KEY_F8 = 54,
    KEY_F9 = 55,
    KEY_F10 = 56,
    KEY_F11 = 57,
    KEY_F12 = 58,
    KEY_SPACE = 59,
    KEY_A = 124,
    KEY_B = 125,
    KEY_C = 126,
    KEY_D = 127,
    KEY_E = 128,
    KEY_F = 129,
    KEY_G = 130,
    KEY_H = 131,
    KEY_I = 132,
    KEY_J = 133,
    KEY_K = 134,
    KEY_L = 135,
    KEY_M = 136,
    KEY_N = 137,
    KEY_O = 138,
    KEY_P = 139,
    KEY_Q = 140,
    KEY_R = 141,
    KEY_S = 142,
    KEY_T = 143,
    KEY_U = 144,
    KEY_V = 145,
    KEY_W = 146,
    KEY_X = 147,
    KEY_Y = 148,
    KEY_Z = 149,
    KEY_ENTER = 164,
};

class Event {
  public:
    enum class Type { Touch, Keyboard, Mouse };
    explicit Event(Type t, bool repeat = false) : type_(t), repeat_(repeat) {}
    Type getType() const { return type_; }
    // A key press the system sends again while the key is held; which keys act on it is the
    // program's choice.
    bool isRepeat() const { return repeat_; }
    // A listener stops the event from reaching listeners below it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool repeat_;
    bool stopped_ = false;
};

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Mouse };
    explicit EventListener(Type t) : type_(t) {}
    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    Node* node_ = nullptr;
    unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    static RefPtr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A claiming listener keeps the touch from the listeners below it.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool claimed_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static RefPtr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    // Typed text (UTF-8), as the keyboard and its input method compose it; it comes besides the
    // presses of the keys that made it.
    std::function<void(const std::string&, Event*)> onText;
};

// The mouse wheel: positive steps scroll up (the wheel turned away from the user).
class EventListenerMouse : public EventListener {
  public:
    static RefPtr<EventListenerMouse> create();
    EventListenerMouse() : EventListener(Type::Mouse) {}

    std::function<void(float steps, Event*)> onMouseScroll;
};

class EventDispatcher {
  public:
    // The listener is asked while its node is on the stage, in the node's drawing order, top first.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // The platform glue feeds input here, in world (design) coordinates, each touch with its id
    // (the mouse and a script's first finger are 0). There is one touch at a time: the first one
    // down is the touch until its own end or cancel. A began while it is down, of another finger
    // or of the same one whose end was lost, is ignored, and so are the moves and ends of every
    // other id: a second finger can neither press nor release what the first one holds.
    void dispatchTouchBegan(const Vec2& location, int id = 0);
    void dispatchTouchMoved(const Vec2& location, int id = 0);
    void dispatchTouchEnded(const Vec2& location, int id = 0);
    void dispatchTouchCancelled(const Vec2& location, int id = 0);
    // Every key, held or not: `repeat` marks a press sent again while the key is held.
    void dispatchKey(KeyCode code, bool pressed, bool repeat = false);
    void dispatchScroll(float steps);
    // Typed text to the key listeners, top first.
    void dispatchText(const std::string& text);
    bool isTouchDown() const;
    // The id of the touch that is down; -1 when none is.
    int getTouchId() const;

  private:
    std::vector<EventListener*> sortedListeners(EventListener::Type type) const;
    // True when `id` is the touch that is down.
    bool owns(int id) const;
    void endTouch(const Vec2& location, bool cancelled);

    std::vector<RefPtr<EventListener>> listeners_;
    unsigned nextOrder_ = 0;
    RefPtr<Touch> touch_;
    std::vector<RefPtr<EventListener>> claimers_;
};

} // namespace engine
