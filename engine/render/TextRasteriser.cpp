// Text as white pixels with the glyphs in the alpha: lines wrapped by the line breaker, drawn by
// SDL_ttf, aligned, and thickened when asked.
#include "engine/render/TextRasteriser.h"

#include "engine/core/Log.h"
#include "engine/render/LineBreaker.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Width in pixels of one line of UTF-8 text as SDL_ttf would lay it out. A failed measurement
// counts as 0, the same as empty text.
int textWidth(TTF_Font* font, const std::string& s)
{
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Thickens the glyphs of a locked ARGB8888 surface (white, coverage in alpha) by `radius` pixels:
// each pixel takes the strongest coverage within that distance, the last fraction of a pixel
// weighted, so that strokes grow round and smooth rather than square.
void thickenAlpha(SDL_Surface* s, float radius)
{
    // Rounded up so the search window takes in the last fraction of a pixel: a radius of 1.2 looks
    // 2 pixels each way.
    const int w = s->w, h = s->h, r = static_cast<int>(std::ceil(radius));
    // The coverage is copied out first because the surface is rewritten in place; reading it
    // directly would let pixels that were already thickened spread again.
    std::vector<Uint8> src(static_cast<size_t>(w) * h);
    auto* base = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(base + y * s->pitch);
        for (int x = 0; x < w; ++x)
            src[static_cast<size_t>(y) * w + x] = static_cast<Uint8>(row[x] >> 24);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(base + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Starting from the pixel's own coverage means thickening never makes a pixel weaker.
            float best = src[static_cast<size_t>(y) * w + x];
            for (int dy = -r; dy <= r; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w) continue;
                    // Full weight up to half a pixel inside the radius, fading to nothing half a
                    // pixel beyond it. With radius 1, a neighbour at distance 1 weighs 0.5 and a
                    // diagonal one about 0.09, so coverage 200 lends them 100 and 17.
                    const float weight =
                        std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, weight * src[static_cast<size_t>(yy) * w + xx]);
                }
            }
            // The weight is at most 1, so the result stays within 255 and fits the alpha byte.
            row[x] = (static_cast<Uint32>(std::lround(best)) << 24) | 0x00FFFFFFu;
        }
    }
}

} // namespace

// The set of failed files belongs to the caller and is shared, so it must outlive this object.
TextRasteriser::TextRasteriser(std::set<std::string>& failedFiles) : failedFiles_(failedFiles)
{
    ready_ = TTF_Init() == 0;
    if (!ready_) log("Text is off: SDL_ttf did not start: %s", TTF_GetError());
}

TextRasteriser::~TextRasteriser()
{
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
    // TTF_Init is counted, so only a start that succeeded is paired with a quit.
    if (ready_) TTF_Quit();
}

void TextRasteriser::logOnce(const std::string& file, const std::string& message)
{
    // The insertion succeeds only the first time a file is named. The same entry also makes font()
    // refuse that path from then on.
    if (failedFiles_.insert(file).second) engine::logOnce(file, message);
}

TTF_Font* TextRasteriser::font(const std::string& path, int pixelSize)
{
    // A font is opened at one size, so each pixel size of the same file has its own entry.
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Failures are kept by path alone: a file that failed at size 20 is not tried at 30 either.
    // Sizes already in the cache are found above and still served.
    if (!ready_ || failedFiles_.count(path)) return nullptr;
    // At SDL_ttf's 72 dpi one point is one pixel.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        logOnce(path, "Could not open font " + (path.empty() ? std::string("(no file named)") : path) + ": " +
                          TTF_GetError());
        return nullptr;
    }
    // A cut-off font file still opens, but its glyphs draw nothing: try one before trusting it.
    bool draws = false;
    if (SDL_Surface* probe = TTF_RenderGlyph32_Blended(f, 'A', SDL_Color{255, 255, 255, 255})) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(probe, SDL_PIXELFORMAT_ARGB8888, 0);
        // Stops at the first pixel with any coverage. A failed conversion leaves the font counted
        // as drawing nothing.
        for (int y = 0; argb && !draws && y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; !draws && x < argb->w; ++x)
                draws = (row[x] >> 24) != 0;
        }
        if (argb) SDL_FreeSurface(argb);
        SDL_FreeSurface(probe);
    }
    if (!draws) {
        // It has not entered the cache, so the destructor would not close it.
        TTF_CloseFont(f);
        logOnce(path, "Font " + path + " is damaged: its glyphs draw nothing, so text is not shown");
        return nullptr;
    }
    // From here the cache owns the font; callers must not close it.
    fonts_[key] = f;
    return f;
}

// Returns a new surface that the caller must free, or null for empty text, an unusable font or a
// failed allocation. A single line that fails to render is logged and left blank.
SDL_Surface* TextRasteriser::render(const TextRequest& request)
{
    if (request.text.empty()) return nullptr;
    // Rounded to a whole pixel size and kept at 1 or more: 17.6 opens size 18, 0.3 opens size 1.
    int px = std::max(1, static_cast<int>(std::lround(request.fontSizePx)));
    TTF_Font* f = font(request.fontPath, px);
    if (!f) return nullptr;

    std::vector<std::string> lines;
    size_t start = 0;
    // Each newline ends a paragraph that is wrapped by itself. "a\r\nb" gives "a" and "b", while
    // "a\n" gives "a" and then an empty paragraph.
    while (true) {
        size_t nl = request.text.find('\n', start);
        std::string para =
            request.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        for (auto& l : LineBreaker::wrap(para, request.maxWidthPx, [f](const std::string& s) {
                 return static_cast<float>(textWidth(f, s));
             }))
            lines.push_back(std::move(l));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const SDL_Color white{255, 255, 255, 255};
    // Runs parallel to the lines; an empty or failed line stays null but keeps its place, so the
    // lines below it do not move up.
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int width = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        rendered[i] = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        if (!rendered[i]) {
            log("Could not render text \"%s\" with %s: %s", lines[i].c_str(), request.fontPath.c_str(),
                TTF_GetError());
            continue;
        }
        width = std::max(width, rendered[i]->w);
    }
    const int lineHeight = TTF_FontHeight(f);
    // At least 1, so strongly negative spacing cannot stack lines upwards: a skip of 24 with
    // spacing -30 advances by 1.
    const int advance =
        std::max(1, TTF_FontLineSkip(f) + static_cast<int>(std::lround(request.lineSpacingPx)));
    const int count = static_cast<int>(lines.size());
    // An emboldened text grows by its stroke on every side, so no glyph edge is cut off.
    const int pad = request.emboldenPx > 0 ? static_cast<int>(std::ceil(request.emboldenPx)) : 0;
    width += 2 * pad;
    // The last line takes its full height instead of an advance: 3 lines with advance 24, height
    // 22 and pad 2 make 2 * 24 + 22 + 4 = 74.
    const int height = std::max(1, (count - 1) * advance + lineHeight) + 2 * pad;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        // White everywhere; the glyphs live in the alpha. Lines that overlap (negative spacing)
        // keep the stronger coverage instead of cutting each other off.
        SDL_LockSurface(block);
        auto* dst = static_cast<Uint8*>(block->pixels);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(dst + y * block->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = 0x00FFFFFFu;
        }
        for (int i = 0; i < count; ++i) {
            SDL_Surface* s = rendered[static_cast<size_t>(i)];
            if (!s) continue;
            // Converted so that the coverage is in the top byte, where the merge below reads it.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (!argb) continue;
            int x0 = pad;
            // The padding is equal on both sides, so it drops out when centring. In a block 104
            // wide with pad 2, a line of 60 starts at 22 when centred and at 42 when
            // right-aligned.
            if (request.hAlign == TextHAlignment::Center) x0 = (width - argb->w) / 2;
            if (request.hAlign == TextHAlignment::Right) x0 = width - pad - argb->w;
            int y0 = pad + i * advance;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int ty = y0 + y;
                // A rendered line may reach past the block, so rows and columns outside it are
                // skipped.
                if (ty < 0 || ty >= height) continue;
                auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                            y * argb->pitch);
                auto* row = reinterpret_cast<Uint32*>(dst + ty * block->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    int tx = x0 + x;
                    if (tx < 0 || tx >= width) continue;
                    Uint32 a = std::max(src[x] >> 24, row[tx] >> 24);
                    row[tx] = (a << 24) | 0x00FFFFFFu;
                }
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        // Runs once all lines are merged, while the block is still locked, and spreads into the
        // padding reserved above.
        if (request.emboldenPx > 0) thickenAlpha(block, request.emboldenPx);
        SDL_UnlockSurface(block);
    } else {
        log("Could not make a surface for text \"%s\": %s", request.text.c_str(), SDL_GetError());
    }
    // The line surfaces are freed here whether or not the block could be made.
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return block;
}

} // namespace engine
