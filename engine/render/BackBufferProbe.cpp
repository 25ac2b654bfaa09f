// The probe of whether a window's back buffer keeps the last frame presented, by a mark drawn
// into a corner at one present and looked for at the next.
#include "engine/render/BackBufferProbe.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

void BackBufferProbe::probeAgain()
{
    if (state_ != State::Kept) return;
    state_ = State::Probing;
    marksFound_ = 0;
    markShown_ = -1;
}

namespace {

// Marks of colours that differ in the top bits of a channel (they survive a 16-bit window), dark
// enough that a pixel in the corner for a frame goes unseen; four, so that a chain of up to four
// buffers presented in turn shows a mark other than the one expected.
constexpr SDL_Color kMarks[4] = {
    {0x30, 0, 0, 255}, {0, 0x30, 0, 255}, {0, 0, 0x30, 255}, {0x30, 0x30, 0, 255}};
// Marks to find again in a row before the back buffer is trusted to keep its pixels.
constexpr int kMarksToFind = 8;

} // namespace

void BackBufferProbe::checkMark(SDL_Renderer* renderer, bool opengl)
{
    if (state_ != State::Probing || markShown_ < 0) return;
    // OpenGL reads the back buffer of a window unless told otherwise; it is said once more, as
    // the front one shows the mark whichever way buffers are presented.
    if (opengl) {
        using ReadBuffer = void (*)(unsigned int);
        constexpr unsigned int kGlBack = 0x0405;
        if (auto readBuffer = reinterpret_cast<ReadBuffer>(SDL_GL_GetProcAddress("glReadBuffer")))
            readBuffer(kGlBack);
    }
    Uint32 pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    const SDL_Color& m = kMarks[markShown_];
    const bool found = SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0 &&
                       ((pixel >> 20) & 0xF) == (m.r >> 4u) && ((pixel >> 12) & 0xF) == (m.g >> 4u) &&
                       ((pixel >> 4) & 0xF) == (m.b >> 4u);
    markShown_ = -1;
    if (found) {
        ++marksFound_;
        return;
    }
    state_ = State::Lost;
    log("The window's back buffer does not keep its pixels: frames are kept in a texture");
}

void BackBufferProbe::trust()
{
    state_ = State::Kept;
    if (trusted_) return;
    trusted_ = true;
    log("The window's back buffer keeps its pixels: changed areas are drawn straight into it");
}

void BackBufferProbe::mark(SDL_Renderer* renderer)
{
    if (state_ != State::Probing) return;
    if (marksFound_ >= kMarksToFind) {
        // This present shows the frame without a mark: from the next one on, frames are drawn
        // straight into the back buffer, which holds it.
        trust();
        return;
    }
    markShown_ = marksFound_ % 4;
    const SDL_Color& m = kMarks[markShown_];
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, m.r, m.g, m.b, m.a);
    SDL_RenderFillRect(renderer, &corner);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

} // namespace engine
