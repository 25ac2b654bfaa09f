// The windowed frame loop and its pacing: each frame's time step, and the sleep or vsync wait
// that holds the loop to its interval.
#include "engine/platform/FramePacing.h"

#include "engine/director/Director.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/SdlInput.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Longer frames (a debugger stop, a dragged window) are not replayed as one big step.
constexpr double kMaxFrameSeconds = 0.1;

} // namespace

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

} // namespace engine::detail
