// SDL's input as the game's: window points and finger fractions into design units, fingers into
// touch ids, keys into key codes, and each event to the dispatcher.
#include "engine/platform/SdlInput.h"

#include "engine/director/Director.h"
#include "engine/render/GLView.h"
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void flushMove(Platform& p)
{
    if (!p.movePending) return;
    p.movePending = false;
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(p.pendingMove, kMouseTouch);
}

namespace {

// The touch id of a finger that is down, or -1 for one that is not (or began outside).
int fingerTouch(const Platform& p, const SDL_TouchFingerEvent& f)
{
    if (f.touchId == SDL_MOUSE_TOUCHID) return -1;
    for (size_t i = 0; i < p.fingers.size(); ++i)
        if (p.fingers[i] == std::pair{f.touchId, f.fingerId}) return static_cast<int>(i) + 1;
    return -1;
}

// Takes the lowest free touch id for a finger that goes down.
int addFinger(Platform& p, const SDL_TouchFingerEvent& f)
{
    const std::pair<SDL_TouchID, SDL_FingerID> finger{f.touchId, f.fingerId};
    for (size_t i = 0; i < p.fingers.size(); ++i)
        if (!p.fingers[i]) {
            p.fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    p.fingers.push_back(finger);
    return static_cast<int>(p.fingers.size());
}

} // namespace

Vec2 clampToFrame(const Vec2& point)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return point;
    const Size frame = view->getFrameSize();
    const Vec2 low = view->frameToDesign(Vec2(0, frame.height));
    const Vec2 high = view->frameToDesign(Vec2(frame.width, 0));
    auto clamp = [](float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); };
    return {clamp(point.x, low.x, high.x), clamp(point.y, low.y, high.y)};
}

namespace {

// Frame pixels (x right, y down) into design space.
Vec2 pixelToDesign(const Vec2& pixel)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? clampToFrame(view->frameToDesign(pixel)) : pixel;
}

// Mouse positions are in window points; on a high-DPI screen a point is several pixels.
Vec2 windowToPixel(const Platform& p, int x, int y)
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p.window, &ww, &wh);
    Size px = frameSize(p);
    float sx = ww > 0 ? px.width / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? px.height / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

Vec2 windowToDesign(const Platform& p, int x, int y)
{
    return pixelToDesign(windowToPixel(p, x, y));
}

// Finger positions are fractions of the window.
Vec2 fingerToPixel(const Platform& p, float fx, float fy)
{
    Size px = frameSize(p);
    return {fx * px.width, fy * px.height};
}

Vec2 fingerToDesign(const Platform& p, float fx, float fy)
{
    return pixelToDesign(fingerToPixel(p, fx, fy));
}

// A touch that starts in the strips beside the visible area reaches nothing.
bool startsInside(const Vec2& pixel)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    return !view || view->isInsideVisibleArea(pixel);
}

} // namespace

KeyCode toKeyCode(const SDL_Keysym& key)
{
    switch (key.scancode) {
    case SDL_SCANCODE_KP_8:
        return KeyCode::KEY_UP_ARROW;
    case SDL_SCANCODE_KP_2:
        return KeyCode::KEY_DOWN_ARROW;
    case SDL_SCANCODE_KP_4:
        return KeyCode::KEY_LEFT_ARROW;
    case SDL_SCANCODE_KP_6:
        return KeyCode::KEY_RIGHT_ARROW;
    case SDL_SCANCODE_KP_7:
        return KeyCode::KEY_HOME;
    case SDL_SCANCODE_KP_9:
        return KeyCode::KEY_PG_UP;
    case SDL_SCANCODE_KP_1:
        return KeyCode::KEY_END;
    case SDL_SCANCODE_KP_3:
        return KeyCode::KEY_PG_DOWN;
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::KEY_ENTER;
    default:
        break;
    }
    switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_BACK;
    case SDLK_UP:
        return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN:
        return KeyCode::KEY_DOWN_ARROW;
    case SDLK_LEFT:
        return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_HOME:
        return KeyCode::KEY_HOME;
    case SDLK_END:
        return KeyCode::KEY_END;
    case SDLK_PAGEUP:
        return KeyCode::KEY_PG_UP;
    case SDLK_PAGEDOWN:
        return KeyCode::KEY_PG_DOWN;
    case SDLK_BACKSPACE:
        return KeyCode::KEY_BACKSPACE;
    case SDLK_RETURN:
        return KeyCode::KEY_ENTER;
    case SDLK_SPACE:
        return KeyCode::KEY_SPACE;
    default:
        break;
    }
    // Every letter and function key; which of them do anything is the program's choice.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key.sym - SDLK_a));
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key.sym - SDLK_F1));
    return KeyCode::KEY_NONE;
}

void handleEvent(Platform& p, const SDL_Event& e, bool& quit)
{
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground(p);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground(p);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground(p);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground(p);
            updateFrameSize(p);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            updateFrameSize(p);
            break;
        // Frames are drawn only where they change; what the window system lost is drawn whole.
        case SDL_WINDOWEVENT_EXPOSED:
            if (p.device) p.device->redrawWhole();
            break;
        default:
            break;
        }
        break;
    // The left mouse button is touch 0; mouse events that SDL makes up from touches are dropped,
    // the touches themselves come as finger events. Which of them is the touch while others are
    // down is the dispatcher's one rule, for the mouse and every finger alike.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || p.mouseDown) break;
        if (!startsInside(windowToPixel(p, e.button.x, e.button.y))) break;
        p.mouseDown = true;
        input->dispatchTouchBegan(windowToDesign(p, e.button.x, e.button.y), kMouseTouch);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !p.mouseDown) break;
        p.pendingMove = windowToDesign(p, e.motion.x, e.motion.y);
        p.movePending = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !p.mouseDown) break;
        flushMove(p);
        p.mouseDown = false;
        input->dispatchTouchEnded(windowToDesign(p, e.button.x, e.button.y), kMouseTouch);
        break;
    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (fingerTouch(p, e.tfinger) >= 0) break; // its lift was lost: it is still the same touch
        if (!startsInside(fingerToPixel(p, e.tfinger.x, e.tfinger.y))) break;
        const int id = addFinger(p, e.tfinger);
        input->dispatchTouchBegan(fingerToDesign(p, e.tfinger.x, e.tfinger.y), id);
        break;
    }
    case SDL_FINGERMOTION:
        if (const int id = fingerTouch(p, e.tfinger); id >= 0)
            input->dispatchTouchMoved(fingerToDesign(p, e.tfinger.x, e.tfinger.y), id);
        break;
    case SDL_FINGERUP:
        if (const int id = fingerTouch(p, e.tfinger); id >= 0) {
            p.fingers[static_cast<size_t>(id - 1)].reset();
            while (!p.fingers.empty() && !p.fingers.back())
                p.fingers.pop_back();
            input->dispatchTouchEnded(fingerToDesign(p, e.tfinger.x, e.tfinger.y), id);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode code = toKeyCode(e.key.keysym);
        if (code != KeyCode::KEY_NONE) input->dispatchKey(code, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    }
    // What the keys typed, composed by the system's input method; SDL keeps text input on for
    // a desktop window.
    case SDL_TEXTINPUT:
        input->dispatchText(e.text.text);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
        input->dispatchScroll(
            static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
    default:
        break;
    }
}

} // namespace engine::detail
