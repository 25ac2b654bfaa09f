// Turned pictures kept turned: made from the second time one is drawn at one angle, let go when
// no frame drew them for a while or when they take too much memory.
#include "engine/render/TurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

SDL_Texture* TurnedCopies::get(SDL_Renderer* renderer, SDL_Texture* tex, unsigned long long serial,
                               const SDL_Rect& src, int w, int h, double angle, bool mirrored,
                               unsigned long long frame, SDL_Rect& at)
{
    // A piece that moves while it turns (the map scrolling) meets its angle again only to within
    // the rounding of its corners: to a 65536th of a degree is the same angle.
    const long long angleBits = std::llround(angle * 65536.0);
    const Key key{serial, src.x, src.y, src.w, src.h, w, h, angleBits, mirrored};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_[key].lastUse = frame;
        return nullptr;
    }
    Entry& entry = it->second;
    entry.lastUse = frame;
    if (entry.texture) {
        at = {entry.at[0], entry.at[1], entry.at[2], entry.at[3]};
        return entry.texture;
    }
    if (entry.failed || !tex) return nullptr;
    entry.failed = true; // until it is made

    // SDL turns the picture onto a clear canvas wide enough for any angle; drawn without
    // blending, the canvas gets the turned pixels as they are, which a blended copy onto the
    // frame then treats as SDL's own turned copy would be treated: the same pixels.
    constexpr int kMostSide = 2048;
    const int side =
        static_cast<int>(std::ceil(std::hypot(static_cast<double>(w), static_cast<double>(h)))) + 4;
    if (side > kMostSide) return nullptr;
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!canvas) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipping = SDL_RenderIsClipEnabled(renderer);
    if (clipping) SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const int ox = (side - w) / 2, oy = (side - h) / 2;
    const SDL_FRect onCanvas{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(w),
                             static_cast<float>(h)};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    std::vector<Uint32> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    bool ok = SDL_RenderCopyExF(renderer, tex, &src, &onCanvas, angle, nullptr,
                                mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) == 0 &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), side * 4) == 0;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
    SDL_DestroyTexture(canvas);
    if (!ok) return nullptr;

    // Kept only as far as it shows: pixels of no alpha leave the frame as it is.
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y) {
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(side);
        for (int x = 0; x < side; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return nullptr;
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
    if (!copy) return nullptr;
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy, nullptr, &out, &pitch) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    for (int y = 0; y < ch; ++y)
        std::memcpy(static_cast<Uint8*>(out) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    pixels.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(side) + x0,
                    static_cast<size_t>(cw) * 4);
    SDL_UnlockTexture(copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    entry = {copy, {x0 - ox, y0 - oy, cw, ch}, false, frame};
    bytes_ += static_cast<long long>(cw) * ch * 4;
    at = {x0 - ox, y0 - oy, cw, ch};
    return copy;
}

int TurnedCopies::kept() const
{
    int n = 0;
    for (const auto& [key, entry] : entries_)
        n += entry.texture != nullptr;
    return n;
}

void TurnedCopies::dropStale(unsigned long long frame, unsigned long long keptFrames)
{
    // Turned copies stay within a few full frames' worth of memory, the least lately drawn going
    // first.
    constexpr long long kMostBytes = 16LL << 20;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse + keptFrames >= frame) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            bytes_ -= static_cast<long long>(it->second.at[2]) * it->second.at[3] * 4;
            SDL_DestroyTexture(it->second.texture);
        }
        it = entries_.erase(it);
    }
    while (bytes_ > kMostBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture &&
                (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) break;
        bytes_ -= static_cast<long long>(oldest->second.at[2]) * oldest->second.at[3] * 4;
        SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

void TurnedCopies::clear()
{
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

} // namespace engine
