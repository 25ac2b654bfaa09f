// The program around the game on SDL2: command line, window or headless twin, the frame loop with
// its pacing, mouse, touch and back-key input, the play script, the trace and the delegate's
// call-backs.
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Script.h"
#include "engine/platform/ScriptCursor.h"
#include "engine/platform/ScriptReader.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

// What the program is, from its delegate at the start of the run.
ApplicationInfo& info()
{
    static ApplicationInfo i;
    return i;
}
const char* name()
{
    return info().name.c_str();
}

// "  --option ARG" in a column, then its meaning.
std::string usageLine(const std::string& option, const std::string& meaning)
{
    std::string line = "  " + option;
    line.append(line.size() < 19 ? 19 - line.size() : 1, ' ');
    return line + meaning + "\n";
}

std::string languageList(const char* separator, const char* last)
{
    const auto& languages = info().languages;
    std::string list;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) list += i + 1 == languages.size() ? last : separator;
        list += languages[i].first;
    }
    return list;
}

bool offersLanguage(const std::string& value)
{
    for (const auto& language : info().languages)
        if (language.first == value) return true;
    return false;
}

std::string usage()
{
    const std::string dir = info().dataDirectoryName;
    std::string text = "Usage: " + info().name + " [options]\n";
    text +=
        usageLine("--window WxH", "window size in screen points (default: 9:16, 90 % of the screen height);");
    text += usageLine("", "with --headless the frame in pixels (default 540x960)");
    text += usageLine("--headless", "no display: a simulated clock (one frame = 1/fps s), silent audio, and");
    text += usageLine("", "drawing only for a script's shot; without --script it runs one frame");
    text += usageLine("--script FILE|-", "play the commands in FILE ('-': standard input), then exit");
    text += usageLine("--trace", "one line per happening on standard output: \"T TEXT\", T in seconds");
    if (!info().languages.empty())
        text += usageLine("--lang " + languageList("|", "|"), "the language, instead of the device's");
    text += usageLine("--seed N", "seed of the random source (default: a fresh one each run)");
    text += usageLine("--data-dir DIR", "directory of settings.plist (default $XDG_DATA_HOME/" + dir + ",");
    text += usageLine("", "else ~/.local/share/" + dir + ")");
    text += usageLine("--fps N", "frames per second, 1 to 1000 (default 60): the headless step and the");
    text += usageLine("", "window's pace");
    text += usageLine("--fixed-step", "in a window too, each frame is 1/fps s of game time, as headless (a");
    text += usageLine("", "scripted window run then shows the frames a headless run shoots)");
    for (const auto& option : info().options)
        text += usageLine(option.argument.empty() ? option.name : option.name + " " + option.argument,
                          option.help);
    text += usageLine("--help", "this text");
    text += usageLine("--version", "the version");
    text += "Script commands, one a line, '#' starts a comment (X Y: design units from the lower-left\n"
            "corner of the visible area, y up):\n"
            "  wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 [... Xn Yn] [over S]\n"
            "  (each touch may end with 'finger N', 1 to 10: a second finger is finger 2) |\n"
            "  key NAME (back, left, right, up, down, home, end, pageup, pagedown, backspace, enter,\n"
            "  space, r, h, f1) | wheel N | background | foreground | shot FILE.png | quit\n";
    return text;
}

// A headless frame when --window does not name one: a 9:16 phone of the HD art set.
constexpr int kHeadlessWidth = 540, kHeadlessHeight = 960;
constexpr int kMaxWindowSide = 16384;
// Longer frames (a debugger stop, a dragged window) are not replayed as one big step.
constexpr double kMaxFrameSeconds = 0.1;

// What the run holds of the platform while it lasts.
// The window of the run under way, for the services asked of it between frames.
SDL_Window* currentWindow = nullptr;

struct Platform {
    ApplicationDelegate* delegate = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    Size fallbackFrame{kHeadlessWidth, kHeadlessHeight};
    bool inBackground = false;
    bool mouseDown = false;
    // The fingers down that began inside the visible area; a finger's touch id is its place
    // here plus one (the mouse is 0), so that the dispatcher can tell each touch by its own.
    std::vector<std::optional<std::pair<SDL_TouchID, SDL_FingerID>>> fingers;
    // A mouse sends many small motions a frame; a touch screen reports the finger once a frame,
    // and drags that step by distance expect that. So motions are
    // gathered and the latest is passed on once per frame, or before the button's next change.
    bool movePending = false;
    Vec2 pendingMove;
    DrawList list;
    int failedShots = 0; // a script's shots that could not be saved fail the run at its end
};

// The mouse's touch id; fingers are 1 and up.
constexpr int kMouseTouch = 0;

void flushMove(Platform& p)
{
    if (!p.movePending) return;
    p.movePending = false;
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(p.pendingMove, kMouseTouch);
}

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

// The last bad option's message, for a page that shows it.
std::string& lastBadOption()
{
    static std::string message;
    return message;
}

int badOption(const std::string& message)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", name(), message.c_str());
    lastBadOption() = message;
    return 2;
}

// The application's option of that name; a flag given a value ("--flag=x") is none.
const ApplicationOption* applicationOption(const std::string& name, bool inlineValue)
{
    for (const auto& option : info().options)
        if (option.name == name && (!inlineValue || !option.argument.empty())) return &option;
    return nullptr;
}

// Fills the options; returns -1 to go on, or the exit code (0 after --help or --version). A bad
// option's words are argv[culprit.first] to argv[culprit.second].
int parseCommandLine(int argc, char** argv, ApplicationOptions& o, bool& fpsGiven,
                     std::pair<int, int>& culprit)
{
    for (int i = 1; i < argc; ++i) {
        const int first = i;
        // Wherever the option stops, these are its words.
        struct Mark {
            const int& at;
            int first;
            std::pair<int, int>& culprit;
            ~Mark() { culprit = {first, at}; }
        } mark{i, first, culprit};
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // The next word is the value, unless it is the next option: "--script --trace" lacks a file.
        auto takesValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) return false;
            value = argv[++i];
            return true;
        };
        auto flag = [&]() { return !inlineValue; };

        if (arg == "--help" && flag()) {
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
        if (arg == "--version" && flag()) {
            std::printf("%s %s\n", name(), info().version.c_str());
            return 0;
        }
        if (arg == "--headless" && flag()) {
            o.headless = true;
        } else if (arg == "--trace" && flag()) {
            o.trace = true;
        } else if (arg == "--fixed-step" && flag()) {
            o.fixedStep = true;
        } else if (arg == "--window") {
            if (!takesValue()) return badOption("--window needs a size WxH");
            size_t x = value.find_first_of("xX");
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(value.substr(0, x), 1, kMaxWindowSide, w) ||
                !parseInteger(value.substr(x + 1), 1, kMaxWindowSide, h))
                return badOption("--window needs WxH with sides from 1 to " + std::to_string(kMaxWindowSide) +
                                 ", not '" + value + "'");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--script") {
            if (!takesValue() || value.empty()) return badOption("--script needs a file (or -)");
            o.scriptPath = value;
        } else if (arg == "--lang" && !info().languages.empty()) {
            if (!takesValue() || !offersLanguage(value))
                return badOption("--lang needs " + languageList(", ", " or ") +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.lang = value;
        } else if (arg == "--seed") {
            long long s = 0;
            if (!takesValue() || !parseInteger(value, 0, LLONG_MAX, s))
                return badOption("--seed needs a whole number of 0 or more" +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.seed = s;
        } else if (arg == "--data-dir") {
            if (!takesValue() || value.empty()) return badOption("--data-dir needs a directory");
            o.dataDir = value;
        } else if (arg == "--fps") {
            long long f = 0;
            if (!takesValue() || !parseInteger(value, 1, 1000, f))
                return badOption("--fps needs a whole number from 1 to 1000" +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.fps = static_cast<int>(f);
            fpsGiven = true;
        } else if (const ApplicationOption* own = applicationOption(arg, inlineValue)) {
            if (!own->argument.empty()) takesValue(); // a missing value reaches the handler as ""
            if (std::string error; own->take && !own->take(value, error)) return badOption(error);
        } else {
            return badOption("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    return -1;
}

// A portrait 9:16 window of 90 % of the usable screen height, narrowed should the screen be
// narrower than that.
[[maybe_unused]] void fitWindow(int& w, int& h)
{
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        w = kHeadlessWidth;
        h = kHeadlessHeight;
        return;
    }
    h = usable.h * 9 / 10;
    w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
}

Size frameSize(const Platform& p)
{
    if (p.device) {
        Size s = p.device->getOutputSize();
        if (s.width > 0 && s.height > 0) return s;
    }
    return p.fallbackFrame;
}

void updateFrameSize(Platform& p)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    Size s = frameSize(p);
    // A minimised window may report nothing; the last real size stands.
    // The screens are laid out for the visible area; a new window shape refits that area.
    if (view && s.width > 0 && s.height > 0 && !(view->getFrameSize() == s))
        view->refitFrameSize(s.width, s.height);
}

// The delegate hears each change once, however many platform events announce it.
void enterBackground(Platform& p)
{
    if (p.inBackground) return;
    p.inBackground = true;
    p.delegate->applicationDidEnterBackground();
}

void enterForeground(Platform& p)
{
    if (!p.inBackground) return;
    p.inBackground = false;
    p.delegate->applicationWillEnterForeground();
}

// A design point held inside the frame: a touch cannot be beyond the screen, and positions far
// outside it (or not numbers at all) would only reach the game's arithmetic as infinities.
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

// The keys the game knows; the keypad's digits by place, whether Num Lock is on or off.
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
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
        input->dispatchScroll(
            static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
    default:
        break;
    }
}

void drawScene(Platform& p)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    p.list.clear();
    Director::getInstance()->drawScene(p.list);
    RenderDevice::current()->drawFrame(p.list, *view);
}

void takeShot(Platform& p, const std::string& file)
{
    if (!Director::getInstance()->getOpenGLView()) {
        log("Cannot take screenshot %s: the game has no view", file.c_str());
        ++p.failedShots;
        return;
    }
    drawScene(p);
    if (!RenderDevice::current()->saveScreenshot(file)) ++p.failedShots; // the device says why
}

// Script points are relative to the visible area's lower-left corner.
Vec2 scriptToWorld(const Vec2& p)
{
    return clampToFrame(Director::getInstance()->getVisibleOrigin() + p);
}

// Walks the script to its next frame. True: run one frame now; false: the script is over (its
// end, a quit, or the director ending).
bool advanceScript(Platform& p, ScriptCursor& script, long long& framesLeft)
{
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    ScriptStep s;
    while (true) {
        if (director->isEnding()) return false;
        if (framesLeft > 0) {
            --framesLeft;
            return true;
        }
        if (!script.next(s)) return false;
        switch (s.kind) {
        case ScriptStep::Kind::Frames:
            framesLeft = s.frames;
            break;
        case ScriptStep::Kind::Down:
            input->dispatchTouchBegan(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::Move:
            input->dispatchTouchMoved(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::Up:
            input->dispatchTouchEnded(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::KeyBack:
            input->dispatchKey(KeyCode::KEY_BACK, true);
            input->dispatchKey(KeyCode::KEY_BACK, false);
            break;
        case ScriptStep::Kind::Key:
            input->dispatchKey(s.key, true);
            input->dispatchKey(s.key, false);
            break;
        case ScriptStep::Kind::Wheel:
            input->dispatchScroll(static_cast<float>(s.steps));
            break;
        case ScriptStep::Kind::Background:
            enterBackground(p);
            break;
        case ScriptStep::Kind::Foreground:
            enterForeground(p);
            break;
        case ScriptStep::Kind::Shot:
            takeShot(p, s.file);
            break;
        case ScriptStep::Kind::Quit:
            return false;
        }
    }
}

// Where the windowed loop stands between two frames.
struct LoopState {
    Uint64 last = 0;                    // the performance counter at the last game frame
    std::optional<ScriptCursor> cursor; // where the script stands, when there is one
    long long framesLeft = 0;
    double interval = 0;    // the pace of this frame, in seconds
    bool fixedStep = false; // --fixed-step: each frame advances the game by 1/fps, as headless
};

enum class FrameOutcome { Drawn, Idle, Over };

// One pass of the windowed loop: input, the script's next frame, one game frame drawn. Idle: the
// game stands still (in the background) and nothing was drawn.
FrameOutcome windowedFrame(Platform& p, LoopState& s, int fps, bool fpsGiven)
{
    Director* director = Director::getInstance();
    bool quit = false;
    for (SDL_Event e; SDL_PollEvent(&e);)
        handleEvent(p, e, quit);
    flushMove(p);
    if (quit || director->isEnding()) return FrameOutcome::Over;
    if (s.cursor && !advanceScript(p, *s.cursor, s.framesLeft)) return FrameOutcome::Over;
    if (director->isEnding()) return FrameOutcome::Over;

    s.interval = fpsGiven ? 1.0 / fps : director->getAnimationInterval();
    if (s.interval <= 0) s.interval = 1.0 / 60.0;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!director->isAnimating()) {
        s.last = now;
        return FrameOutcome::Idle;
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    double dt = s.fixedStep ? 1.0 / fps
                            : std::min(kMaxFrameSeconds, static_cast<double>(now - s.last) / ticksPerSecond);
    s.last = now;
    director->mainLoop(static_cast<float>(dt));
    drawScene(p);
    RenderDevice::current()->present();
    return FrameOutcome::Drawn;
}

// The desktop's own loop around windowedFrame, pacing each frame to its interval.
void runWindowed(Platform& p, LoopState& s, int fps, bool fpsGiven)
{
    Director* director = Director::getInstance();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        FrameOutcome outcome = windowedFrame(p, s, fps, fpsGiven);
        if (outcome == FrameOutcome::Over) break;
        // Nothing moves: wake for input only, unless a script is counting its frames.
        if (outcome == FrameOutcome::Idle && !s.cursor) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Vsync already waited when the frame took most of its interval; otherwise sleep the rest.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        bool vsyncWaited =
            p.device && p.device->hasVsync() && director->isAnimating() && spent >= s.interval * 0.75;
        if (!vsyncWaited && spent < s.interval) SDL_Delay(static_cast<Uint32>((s.interval - spent) * 1000.0));
    }
}

#ifdef __EMSCRIPTEN__
// In a browser the page owns the loop: one frame per display refresh, and when the run ends the
// page is told, so that it can offer to start again instead of showing a dead canvas.
void webFrame(void*)
{
    Application* app = Application::getInstance();
    if (app->frame()) return;
    emscripten_cancel_main_loop();
    const int code = app->finish();
    EM_ASM(
        {
            if (Module.onRunEnded) Module.onRunEnded($0);
        },
        code);
}

// A hidden page (another tab, the phone's home screen, a closing tab) is the background. It
// comes from the page at once rather than through SDL's queue, since a hidden page gets no
// frames in which to read that queue.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* platform)
{
    Platform& p = *static_cast<Platform*>(platform);
    if (e->hidden)
        enterBackground(p);
    else
        enterForeground(p);
    return EM_FALSE;
}

void connectPage(Platform& p)
{
    emscripten_set_visibilitychange_callback(&p, EM_FALSE, onVisibilityChange);
    // Settings live in the browser's storage, copied there after each write. Other tabs of the
    // game share that storage but not this page's copy of it: the page merges this tab's changes
    // into what they stored (engine_settings_merge) before each copy.
    UserDefault::setSharedLater(true);
    UserDefault::setWrittenListener([] {
        EM_ASM({
            if (Module.flushStorage) Module.flushStorage();
        });
    });
}

void disconnectPage()
{
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    UserDefault::setWrittenListener(nullptr);
    UserDefault::setSharedLater(false);
}
#endif

std::string lowerLetters(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// A language code worth reporting: two or three letters, and not the "C" of an unset locale.
bool isLanguage(const std::string& code)
{
    return code.size() >= 2 && code.size() <= 3;
}

// The one line for a script that stopped short: its bad line, or why it could not be read.
void reportScriptFailure(const ApplicationOptions& o, const ScriptReader& script)
{
    if (script.isLineError())
        std::fprintf(stderr, "%s\n", script.error().c_str());
    else
        std::fprintf(stderr, "%s: cannot read script %s: %s\n", name(), o.scriptPath.c_str(),
                     script.failed() ? script.error().c_str() : "it cannot be read again from its start");
}

// Opens the script and, when it is a file, checks it whole before anything starts, so a typo
// costs no run; a pipe or standard input is checked line by line as it plays. Returns -1 to go
// on, else the exit code.
int loadScript(const ApplicationOptions& o, std::unique_ptr<ScriptReader>& script)
{
    if (o.scriptPath.empty()) return -1;
    script = std::make_unique<ScriptReader>(o.scriptPath, o.fps);
    if (!script->open(name())) {
        std::fprintf(stderr, "%s: cannot read script %s: %s\n", name(), o.scriptPath.c_str(),
                     script->error().c_str());
        return 2;
    }
    if (!script->isFile()) return -1;
    for (ScriptCommand command; script->next(command);) {
    }
    if (script->failed() || !script->rewind()) {
        reportScriptFailure(o, *script);
        return 2;
    }
    return -1;
}

// Starts SDL's video and events; true when the run can go on.
bool startSdl(const ApplicationOptions& o)
{
    if (o.headless) {
        // SDL's own Ctrl-C handler would only queue an event that no headless frame reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Drawing goes to a software surface, so a missing video driver costs nothing.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 && SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "%s: SDL did not start: %s\n", name(), SDL_GetError());
            return false;
        }
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s: no display (%s); --headless runs without one\n", name(), SDL_GetError());
        return false;
    } else if (const char* driver = SDL_GetCurrentVideoDriver();
               !std::getenv("SDL_VIDEODRIVER") && driver &&
               (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // With no display SDL falls back to a driver that shows nothing: the game would run on,
        // unseen. Asking for such a driver by name (SDL_VIDEODRIVER) is left to the user.
        std::fprintf(stderr,
                     "%s: no display found (SDL could only start its '%s' video driver); "
                     "--headless runs without one\n",
                     name(), driver);
        SDL_Quit();
        return false;
    }
    return true;
}

// The window and its renderer, or the headless offscreen surface; true when the run can go on.
bool openOutput(Platform& p, const ApplicationOptions& o)
{
    if (o.headless) {
        int w = o.windowWidth > 0 ? o.windowWidth : kHeadlessWidth;
        int h = o.windowHeight > 0 ? o.windowHeight : kHeadlessHeight;
        p.fallbackFrame = Size(static_cast<float>(w), static_cast<float>(h));
        p.device = SdlRenderDevice::createOffscreen(w, h);
    } else {
        int w = o.windowWidth, h = o.windowHeight;
#ifdef __EMSCRIPTEN__
        // The page's style sizes the canvas to the browser window; a size unlike that style
        // tells SDL to follow it (and the device's pixel ratio) whenever the window changes.
        w = h = 1;
#else
        if (w <= 0 || h <= 0) fitWindow(w, h);
#endif
        p.window = SDL_CreateWindow(info().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                    h, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!p.window) {
            std::fprintf(stderr, "%s: cannot open a window: %s\n", name(), SDL_GetError());
            SDL_Quit();
            return false;
        }
        currentWindow = p.window;
        p.fallbackFrame = Size(static_cast<float>(w), static_cast<float>(h));
        p.device = SdlRenderDevice::createForWindow(p.window);
        if (!p.device) {
            std::fprintf(stderr, "%s: cannot draw into the window: %s\n", name(), SDL_GetError());
            currentWindow = nullptr;
            SDL_DestroyWindow(p.window);
            SDL_Quit();
            return false;
        }
    }
    return true;
}

// In a browser the options come from the page's address: a bad one must not leave the page
// dead, so the page shows its message and the game starts without it. On a command line a bad
// option ends the run, before anything else happens.
#ifdef __EMSCRIPTEN__
constexpr bool kSkipsBadOptions = true;
#else
constexpr bool kSkipsBadOptions = false;
#endif

// Drops words[first] to words[last] (a bad option and its value) after telling the page.
void ignoreOption(std::vector<std::string>& words, int first, int last)
{
    std::string what = words[static_cast<size_t>(first)];
    for (int i = first + 1; i <= last; ++i)
        what += " " + words[static_cast<size_t>(i)];
    std::fprintf(stderr, "%s: starting without %s\n", name(), what.c_str());
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.onIgnoredOption) Module.onIgnoredOption(UTF8ToString($0));
        },
        lastBadOption().c_str());
#endif
    words.erase(words.begin() + first, words.begin() + last + 1);
}

// Whether words[i] names one of the delegate's own options ("--level" or "--level=4").
bool ownOptionAt(const std::vector<std::string>& words, size_t i)
{
    const std::string& w = words[i];
    const std::string name = w.substr(0, w.find('='));
    for (const auto& option : info().options)
        if (option.name == name) return true;
    return false;
}

void seedRandom(const ApplicationOptions& o)
{
    if (o.seed >= 0) {
        Random::shared().seed(static_cast<uint64_t>(o.seed));
    } else {
        std::random_device rd;
        auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Random::shared().seed((static_cast<uint64_t>(rd()) << 32) ^ now);
    }
}

} // namespace

// What a run holds from start to finish.
struct Application::Run {
    Platform p;
    std::unique_ptr<ScriptReader> script;
    bool fpsGiven = false;
    LoopState loop;
    int exitCode = 0;
    bool launchPending = false; // in a page: the game launches in the first frame
};

Application* Application::getInstance()
{
    static Application app;
    return &app;
}

const ApplicationOptions& Application::getOptions() const
{
    return options_;
}

std::string Application::getCurrentLanguageCode() const
{
    for (const auto& language : info().languages)
        if (language.first == options_.lang) return language.second;
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = lowerLetters(locales[0].language);
        SDL_free(locales);
    }
    if (isLanguage(code)) return code;
    if (const char* lang = std::getenv("LANG")) {
        code = lowerLetters(lang); // "ko_KR.UTF-8" reads as "ko"
        if (isLanguage(code)) return code;
    }
    return "en";
}

namespace {
// "pt_BR.UTF-8@euro" as "pt-br"; "" for an unset or "C"/"POSIX" locale.
std::string localeTag(const std::string& locale)
{
    std::string tag;
    for (char c : locale) {
        if (c == '.' || c == '@') break;
        tag += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string language = lowerLetters(tag);
    if (!isLanguage(language) || language == "c" || tag == "posix") return "";
    return tag;
}
} // namespace

std::vector<std::string> Application::getPreferredLocales() const
{
    std::vector<std::string> tags;
    auto add = [&tags](const std::string& tag) {
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    };
    // The C library's order: the first variable set wins, whatever the later ones say.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            add(localeTag(value));
            break;
        }
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l)
            add(localeTag(std::string(l->language) + (l->country ? std::string("-") + l->country : "")));
        SDL_free(locales);
    }
    return tags;
}

const std::vector<std::pair<std::string, std::string>>& Application::getLanguages() const
{
    return info().languages;
}

bool Application::openURL(const std::string& url)
{
    // A scripted run must never start a browser.
    if (options_.headless) {
        log("Not opening %s: headless", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("Could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

bool Application::setClipboardText(const std::string& text)
{
    if (options_.headless) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool Application::shareText(const std::string& text)
{
#ifdef __EMSCRIPTEN__
    // SDL's clipboard stays inside the page: the browser's own share sheet or clipboard it is.
    if (options_.headless) return false;
    return EM_ASM_INT({ return Module.shareText ? Module.shareText(UTF8ToString($0)) : 0; }, text.c_str()) !=
           0;
#else
    return setClipboardText(text);
#endif
}

void Application::announce(const std::string& text)
{
    trace::emit("announce " + text);
#ifdef __EMSCRIPTEN__
    if (options_.headless) return;
    EM_ASM(
        {
            if (Module.announce) Module.announce(UTF8ToString($0));
        },
        text.c_str());
#endif
}

bool Application::setWindowIcon(const std::string& pngPath)
{
#ifdef __EMSCRIPTEN__
    // A page has no window icon: its manifest and icon links name the icons.
    (void)pngPath;
    return true;
#endif
    if (!currentWindow) return true;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        log("Could not load the window icon %s: %s", pngPath.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(currentWindow, icon);
    SDL_FreeSurface(icon);
    return true;
}

int Application::run(int argc, char** argv, ApplicationDelegate& delegate)
{
    if (int code = start(argc, argv, delegate); code >= 0) {
#ifdef __EMSCRIPTEN__
        // Ended before the first frame (--help, no WebGL): the page says so rather than loading on.
        EM_ASM(
            {
                if (Module.onRunEnded) Module.onRunEnded($0);
            },
            code);
#endif
        return code;
    }
#ifdef __EMSCRIPTEN__
    if (!options_.headless) {
        connectPage(run_->p);
        emscripten_set_main_loop_arg(webFrame, nullptr, 0, EM_FALSE); // 0: the display's own pace
        return 0;
    }
#endif
    if (options_.headless)
        while (frame()) {
        }
    else
        runWindowed(run_->p, run_->loop, options_.fps, run_->fpsGiven);
    return finish();
}

int Application::start(int argc, char** argv, ApplicationDelegate& delegate)
{
    std::vector<std::string> words(argv, argv + argc);
    bool fpsGiven = false;
    auto run = std::make_unique<Run>();
    for (;;) {
        // Afresh each time round: the delegate's own options keep what they read.
        info() = delegate.getApplicationInfo();
        FileUtils::getInstance()->setResourceRootSearch(info().resourceRootVariable,
                                                        info().installDataDirectory);
        options_ = ApplicationOptions();
        fpsGiven = false;
        std::vector<char*> args;
        for (std::string& w : words)
            args.push_back(w.data());
        std::pair<int, int> culprit{0, 0};
        if (int code =
                parseCommandLine(static_cast<int>(args.size()), args.data(), options_, fpsGiven, culprit);
            code >= 0) {
            if (code != 2 || !kSkipsBadOptions || culprit.first < 1) return code;
            ignoreOption(words, culprit.first, culprit.second);
            continue;
        }
        if (int code = loadScript(options_, run->script); code >= 0) return code;

        UserDefault::setDataDirectoryName(info().dataDirectoryName);
        if (!options_.dataDir.empty()) UserDefault::setDataDirectory(options_.dataDir);
        if (std::string error; !delegate.checkOptions(options_, error)) {
            const int code = badOption(error);
            if (!kSkipsBadOptions) return code;
            // The delegate checks only its own options: the run goes on without them.
            const size_t before = words.size();
            for (size_t i = words.size(); i-- > 1;)
                if (ownOptionAt(words, i)) {
                    const bool separateValue = i + 1 < words.size() &&
                                               words[i].find('=') == std::string::npos &&
                                               words[i + 1].rfind("--", 0) != 0;
                    ignoreOption(words, static_cast<int>(i), static_cast<int>(separateValue ? i + 1 : i));
                }
            if (words.size() == before) return code;
            continue;
        }
        break;
    }

    if (run->script)
        run->loop.cursor.emplace([reader = run->script.get()](ScriptCommand& c) { return reader->next(c); });
    run->fpsGiven = fpsGiven;
    Platform& p = run->p;
    p.delegate = &delegate;
    if (!startSdl(options_)) return 1;

    trace::setEnabled(options_.trace);
    trace::setClock([] { return Director::getInstance()->getTotalTime(); });
    setLogSink([](const std::string& line) { trace::emit("log " + line); });
    if (!options_.headless) log("Video driver %s", SDL_GetCurrentVideoDriver());

    // The SDL renderer makes its own context; the delegate's attributes stay with the view.
    delegate.initGLContextAttrs();
    if (!openOutput(p, options_)) return 1;
    // Without a device (an offscreen surface that could not be made) the null device stands in.
    RenderDevice::setCurrent(p.device.get());
    GLView::setPlatformHooks([&p] { return frameSize(p); },
                             [&p](const std::string& title) {
                                 if (p.window) SDL_SetWindowTitle(p.window, title.c_str());
                             });

    seedRandom(options_);
    AudioEngine::getInstance()->open(options_.headless);
#ifdef __EMSCRIPTEN__
    // The page brings the sounds and the music after the first frame.
    if (!options_.headless) AudioEngine::getInstance()->expectFiles();
#endif

    run_ = run.release();
#ifdef __EMSCRIPTEN__
    // In a page the game launches in the first frame, a task of its own: the page can answer
    // between the platform's start and the game's, which together would hold it up for long.
    if (!options_.headless) {
        run_->launchPending = true;
        return -1;
    }
#endif
    if (!launch()) return finish();
    return -1;
}

bool Application::launch()
{
    Run& r = *run_;
    if (!r.p.delegate->applicationDidFinishLaunching()) {
        log("The game did not start");
        r.exitCode = 1;
        return false;
    }
    // The start frame: the first scene enters the stage before any input or time passes.
    Director::getInstance()->mainLoop(0.0f);
    r.loop.last = SDL_GetPerformanceCounter();
    r.loop.fixedStep = options_.fixedStep;
    return true;
}

bool Application::frame()
{
    if (!run_) return false;
    Run& r = *run_;
    if (!options_.headless && r.launchPending) {
        r.launchPending = false;
        return launch();
    }
    if (!options_.headless) return windowedFrame(r.p, r.loop, options_.fps, r.fpsGiven) != FrameOutcome::Over;
    // Headless the script is the clock: without one the start frame was the one frame. While the
    // director's animation is stopped (in the background) frames pass without game time.
    Director* director = Director::getInstance();
    if (!r.loop.cursor || !advanceScript(r.p, *r.loop.cursor, r.loop.framesLeft)) return false;
    if (director->isAnimating()) director->mainLoop(1.0f / static_cast<float>(options_.fps));
    return true;
}

int Application::finish()
{
    if (!run_) return 0;
    std::unique_ptr<Run> run(run_);
    run_ = nullptr;
    Platform& p = run->p;
#ifdef __EMSCRIPTEN__
    disconnectPage();
#endif
    // A line read from a pipe as the run reached it, malformed: the run stopped there.
    if (run->script && run->script->failed()) {
        reportScriptFailure(options_, *run->script);
        run->exitCode = 2;
    }
    if (p.failedShots > 0) {
        std::fprintf(stderr, "%s: %d screenshot%s could not be saved\n", name(), p.failedShots,
                     p.failedShots == 1 ? "" : "s");
        if (run->exitCode == 0) run->exitCode = 1;
    }

    // Nodes and caches let go of their textures before the renderer goes; what stays held
    // elsewhere no longer touches SDL.
    trace::setEnabled(false);
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeAll();
    TextureCache::getInstance()->removeAll();
    AudioEngine::getInstance()->close();
    GLView::setPlatformHooks(nullptr, nullptr);
    RenderDevice::setCurrent(nullptr);
    p.device.reset();
    currentWindow = nullptr;
    if (p.window) SDL_DestroyWindow(p.window);
    setLogSink(nullptr);
    trace::setClock(nullptr);
    SDL_Quit();
    return run->exitCode;
}

} // namespace engine

#ifdef __EMSCRIPTEN__
// What the page calls in the game.
extern "C" {

// The browser's back action is the back key.
EMSCRIPTEN_KEEPALIVE void engine_back_pressed()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// The sounds and the music come after the first frame.
EMSCRIPTEN_KEEPALIVE void engine_sounds_arrived()
{
    engine::AudioEngine::getInstance()->filesArrived();
}

// The browser's storage has just been read in over this page's copy of the settings (under the
// page's lock on it): this tab's changes are merged into it, to be copied back.
EMSCRIPTEN_KEEPALIVE void engine_settings_merge()
{
    engine::UserDefault::getInstance()->mergeShared();
}
}
#endif
