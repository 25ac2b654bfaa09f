// The program around the game on SDL2: the run's start (options, SDL, the window or headless
// twin, the delegate's launch), its frames and its end, and the services the game asks of the
// platform between frames.
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptReader.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/WebPage.h"
#include "engine/render/GLView.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

using namespace detail;

// The window of the run under way, for the services asked of it between frames.
SDL_Window* currentWindow = nullptr;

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
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
        // The page's style sizes the canvas to the browser window; a size unlike that style
        // tells SDL to follow it (and the device's pixel ratio) whenever the window changes.
        w = h = 1;
        // The renderer is GL's: a window made for it is not made again when the renderer comes,
        // which would resize the canvas four more times and make its GL context again.
        flags |= SDL_WINDOW_OPENGL;
#else
        if (w <= 0 || h <= 0) fitWindow(w, h);
#endif
        p.window = SDL_CreateWindow(info().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                    h, flags);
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
    return pageShareText(text);
#else
    return setClipboardText(text);
#endif
}

void Application::announce(const std::string& text)
{
    trace::emit("announce " + text);
#ifdef __EMSCRIPTEN__
    if (options_.headless) return;
    pageAnnounce(text);
#endif
}

void Application::vibrate(const std::vector<int>& pattern)
{
#ifdef __EMSCRIPTEN__
    if (options_.headless || pattern.empty()) return;
    pageVibrate(pattern);
#else
    (void)pattern;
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
        pageRunEnded(code);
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
