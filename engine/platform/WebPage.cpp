// The browser glue: what the game asks of the page, and what the page calls in the game.
#ifdef __EMSCRIPTEN__
#include "engine/platform/WebPage.h"

#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine::detail {

// In a browser the page owns the loop: one frame per display refresh, and when the run ends the
// page is told, so that it can offer to start again instead of showing a dead canvas.
void webFrame(void*)
{
    Application* app = Application::getInstance();
    if (app->frame()) return;
    emscripten_cancel_main_loop();
    pageRunEnded(app->finish());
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

void pageRunEnded(int code)
{
    EM_ASM(
        {
            if (Module.onRunEnded) Module.onRunEnded($0);
        },
        code);
}

void pageIgnoredOption(const std::string& message)
{
    EM_ASM(
        {
            if (Module.onIgnoredOption) Module.onIgnoredOption(UTF8ToString($0));
        },
        message.c_str());
}

void pageAnnounce(const std::string& text)
{
    EM_ASM(
        {
            if (Module.announce) Module.announce(UTF8ToString($0));
        },
        text.c_str());
}

bool pageShareText(const std::string& text)
{
    return EM_ASM_INT({ return Module.shareText ? Module.shareText(UTF8ToString($0)) : 0; }, text.c_str()) !=
           0;
}

void pageVibrate(const std::vector<int>& pattern)
{
    EM_ASM(
        {
            if (!navigator.vibrate) return;
            const pattern = [];
            for (let i = 0; i < $1; ++i)
                pattern.push(HEAP32[($0 >> 2) + i]);
            navigator.vibrate(pattern);
        },
        pattern.data(), static_cast<int>(pattern.size()));
}

} // namespace engine::detail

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
