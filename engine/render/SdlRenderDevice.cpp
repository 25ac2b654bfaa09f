// SDL2 rendering: textures from image files and text, frames drawn as batched triangles, and
// screenshots read back from the renderer.
#include "engine/render/SdlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

class SdlRenderDevice::SdlTexture : public Texture {
  public:
    SdlTexture(int w, int h, SDL_Texture* t, std::shared_ptr<Life> life)
        : Texture(w, h, t), life_(std::move(life))
    {
    }
    ~SdlTexture() override
    {
        if (life_->alive) SDL_DestroyTexture(static_cast<SDL_Texture*>(getHandle()));
    }

  private:
    std::shared_ptr<Life> life_;
};

namespace {

// Byte length of the UTF-8 sequence that starts with c (1 for stray continuation bytes, so a
// broken string still advances).
size_t codePointLength(unsigned char c)
{
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

int textWidth(TTF_Font* font, const std::string& s)
{
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy wrapping of one paragraph: lines break at spaces (the spaces at a break are dropped);
// a run without spaces that is wider than the line breaks between code points, which is how
// Hangul and long words wrap.
std::vector<std::string> wrapParagraph(TTF_Font* font, const std::string& para, float maxWidth)
{
    std::vector<std::string> lines;
    if (maxWidth <= 0) return {para};
    std::string line;
    auto fits = [&](const std::string& s) { return static_cast<float>(textWidth(font, s)) <= maxWidth; };
    auto breakRun = [&](const std::string& run) {
        // `line` is empty here; fill lines code point by code point, at least one per line.
        std::string chunk;
        for (size_t i = 0; i < run.size();) {
            size_t n = std::min(codePointLength(static_cast<unsigned char>(run[i])), run.size() - i);
            std::string cp = run.substr(i, n);
            if (!chunk.empty() && !fits(chunk + cp)) {
                lines.push_back(chunk);
                chunk.clear();
            }
            chunk += cp;
            i += n;
        }
        line = chunk;
    };
    size_t i = 0;
    const size_t n = para.size();
    while (i < n) {
        size_t j = i;
        while (j < n && para[j] == ' ')
            ++j;
        size_t k = j;
        while (k < n && para[k] != ' ')
            ++k;
        std::string spaces = para.substr(i, j - i);
        std::string word = para.substr(j, k - j);
        // Leading spaces of a paragraph indent it; those at a wrap vanish.
        bool wrapped = !lines.empty() && line.empty();
        std::string candidate = line + (wrapped ? "" : spaces) + word;
        if (fits(candidate)) {
            line = candidate;
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            if (fits(word))
                line = word;
            else
                breakRun(word);
        } else {
            breakRun(candidate);
        }
        i = k;
    }
    lines.push_back(line);
    return lines;
}

} // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createForWindow(SDL_Window* window)
{
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        log("No accelerated renderer (%s); drawing with the software renderer", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log("Could not create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    bool vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, vsync));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("Could not create an offscreen surface of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log("Could not create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, surface, false));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
    : renderer_(renderer), surface_(surface), vsync_(vsync), life_(std::make_shared<Life>())
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log("Text is off: SDL_ttf did not start: %s", TTF_GetError());
}

SdlRenderDevice::~SdlRenderDevice()
{
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
    // The renderer frees its textures; the ones still held elsewhere must not free them again.
    life_->alive = false;
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::logOnce(const std::string& file, const std::string& message)
{
    if (failedFiles_.insert(file).second) log("%s", message.c_str());
}

RefPtr<Texture> SdlRenderDevice::textureFromSurface(SDL_Surface* surface, const std::string& what)
{
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        log("Could not make a texture of %s: %s", what.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return RefPtr<Texture>::adopt(new SdlTexture(surface->w, surface->h, t, life_));
}

RefPtr<Texture> SdlRenderDevice::loadTexture(const std::string& fullPath)
{
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logOnce(fullPath, "Could not load image " + fullPath + ": " + IMG_GetError());
        return nullptr;
    }
    // One format for every image, with its alpha kept straight.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logOnce(fullPath, "Could not convert image " + fullPath + ": " + SDL_GetError());
        return nullptr;
    }
    RefPtr<Texture> t = textureFromSurface(rgba, fullPath);
    SDL_FreeSurface(rgba);
    return t;
}

TTF_Font* SdlRenderDevice::font(const std::string& path, int pixelSize)
{
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!ttfReady_ || failedFiles_.count(path)) return nullptr;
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
        TTF_CloseFont(f);
        logOnce(path, "Font " + path + " is damaged: its glyphs draw nothing, so text is not shown");
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

namespace {
// Thickens the glyphs of a locked ARGB8888 surface (white, coverage in alpha) by `radius` pixels:
// each pixel takes the strongest coverage within that distance, the last fraction of a pixel
// weighted, so that strokes grow round and smooth rather than square.
void thickenAlpha(SDL_Surface* s, float radius)
{
    const int w = s->w, h = s->h, r = static_cast<int>(std::ceil(radius));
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
            float best = src[static_cast<size_t>(y) * w + x];
            for (int dy = -r; dy <= r; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w) continue;
                    const float weight =
                        std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, weight * src[static_cast<size_t>(yy) * w + xx]);
                }
            }
            row[x] = (static_cast<Uint32>(std::lround(best)) << 24) | 0x00FFFFFFu;
        }
    }
}
} // namespace

RefPtr<Texture> SdlRenderDevice::renderText(const TextRequest& request)
{
    if (request.text.empty()) return nullptr;
    int px = std::max(1, static_cast<int>(std::lround(request.fontSizePx)));
    TTF_Font* f = font(request.fontPath, px);
    if (!f) return nullptr;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = request.text.find('\n', start);
        std::string para =
            request.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        for (auto& l : wrapParagraph(f, para, request.maxWidthPx))
            lines.push_back(std::move(l));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const SDL_Color white{255, 255, 255, 255};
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
    const int advance =
        std::max(1, TTF_FontLineSkip(f) + static_cast<int>(std::lround(request.lineSpacingPx)));
    const int count = static_cast<int>(lines.size());
    // An emboldened text grows by its stroke on every side, so no glyph edge is cut off.
    const int pad = request.emboldenPx > 0 ? static_cast<int>(std::ceil(request.emboldenPx)) : 0;
    width += 2 * pad;
    const int height = std::max(1, (count - 1) * advance + lineHeight) + 2 * pad;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    RefPtr<Texture> result;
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
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (!argb) continue;
            int x0 = pad;
            if (request.hAlign == TextHAlignment::Center) x0 = (width - argb->w) / 2;
            if (request.hAlign == TextHAlignment::Right) x0 = width - pad - argb->w;
            int y0 = pad + i * advance;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int ty = y0 + y;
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
        if (request.emboldenPx > 0) thickenAlpha(block, request.emboldenPx);
        SDL_UnlockSurface(block);
        result = textureFromSurface(block, "text \"" + request.text + "\"");
        SDL_FreeSurface(block);
    } else {
        log("Could not make a surface for text \"%s\": %s", request.text.c_str(), SDL_GetError());
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return result;
}

Size SdlRenderDevice::getOutputSize() const
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::drawFrame(const DrawList& list, const GLView& view)
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const auto& verts = list.vertices();
    if (verts.empty()) return;

    // The view maps to its frame; should the drawable differ (a resize not yet seen), stretch.
    Size out = getOutputSize();
    Size frame = view.getFrameSize();
    float sx = frame.width > 0 ? out.width / frame.width : 1.0f;
    float sy = frame.height > 0 ? out.height / frame.height : 1.0f;

    // Kept between frames: a frame's vertices are converted every frame, not reallocated.
    static std::vector<SDL_Vertex> sdl;
    sdl.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = verts[i];
        Vec2 p = view.designToFrame(Vec2(v.x, v.y));
        sdl[i].position = {p.x * sx, p.y * sy};
        sdl[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        sdl[i].tex_coord = {v.u, v.v};
    }
    // Cut to the visible area when it does not fill the drawable (a frame wider than the
    // widest shape), except for what fills the frame.
    const Rect visible = view.getVisibleRectInFrame();
    const int left = static_cast<int>(std::lround(visible.getMinX() * sx)),
              top = static_cast<int>(std::lround(visible.getMinY() * sy)),
              right = static_cast<int>(std::lround(visible.getMaxX() * sx)),
              bottom = static_cast<int>(std::lround(visible.getMaxY() * sy));
    const SDL_Rect clip{left, top, right - left, bottom - top};
    const bool cuts = left > 0 || top > 0 || right < static_cast<int>(std::lround(out.width)) ||
                      bottom < static_cast<int>(std::lround(out.height));
    bool clipping = false;

    const auto& indices = list.indices();
    for (const auto& b : list.batches()) {
        if (b.indexCount <= 0) continue;
        if (cuts && b.clipped != clipping) {
            clipping = b.clipped;
            SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
        }
        auto* tex = b.texture ? static_cast<SDL_Texture*>(b.texture->getHandle()) : nullptr;
        if (b.quads) {
            for (int k = 0; k + 6 <= b.indexCount; k += 6) {
                const int first = indices[static_cast<size_t>(b.firstIndex + k)];
                if (!drawRectangle(tex, b.texture, &sdl[static_cast<size_t>(first)]))
                    drawTriangles(tex, sdl, indices.data() + b.firstIndex + k, 6);
            }
        } else {
            drawTriangles(tex, sdl, indices.data() + b.firstIndex, b.indexCount);
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderDevice::drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices,
                                    const int* indices, int indexCount)
{
    // Triangles take their tint from the vertices; a tint left by a rectangle copy must not add.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    if (SDL_RenderGeometry(renderer_, tex, vertices.data(), static_cast<int>(vertices.size()), indices,
                           indexCount) != 0)
        log("Drawing a batch failed: %s", SDL_GetError());
}

bool SdlRenderDevice::drawRectangle(SDL_Texture* tex, const Texture* texture, const SDL_Vertex* q)
{
    // SDL's software renderer rasterises big textured triangles badly (seams, misplaced spans)
    // and can crash when a few texels are stretched over much of the frame; a rectangle on
    // screen, turned or mirrored or not, is drawn as one image copy instead, which every SDL
    // renderer does exactly. Quads of mixed tint, or skewed ones, are left to the triangles.
    const SDL_Color c = q[0].color;
    for (int i = 1; i < 4; ++i)
        if (q[i].color.r != c.r || q[i].color.g != c.g || q[i].color.b != c.b || q[i].color.a != c.a)
            return false;
    if (c.a == 0) return true;

    // Corners a (least u and v), b (the u edge's end) and d (the v edge's end), in drawing order
    // bottom-left, bottom-right, top-right, top-left. Untextured quads count as u along the
    // first edge and v along the last.
    int a = 3, b = 2, d = 0;
    SDL_Rect src{0, 0, 0, 0};
    if (tex) {
        const float tw = static_cast<float>(texture->getPixelsWide()),
                    th = static_cast<float>(texture->getPixelsHigh());
        float u0 = q[0].tex_coord.x, u1 = u0, v0 = q[0].tex_coord.y, v1 = v0;
        for (int i = 1; i < 4; ++i) {
            u0 = std::min(u0, q[i].tex_coord.x);
            u1 = std::max(u1, q[i].tex_coord.x);
            v0 = std::min(v0, q[i].tex_coord.y);
            v1 = std::max(v1, q[i].tex_coord.y);
        }
        const float eps = 1e-5f;
        auto near = [eps](float x, float y) { return std::fabs(x - y) <= eps; };
        a = b = d = -1;
        for (int i = 0; i < 4; ++i) {
            const float u = q[i].tex_coord.x, v = q[i].tex_coord.y;
            if (!(near(u, u0) || near(u, u1)) || !(near(v, v0) || near(v, v1))) return false;
            if (near(u, u0) && near(v, v0)) a = i;
            if (near(u, u1) && near(v, v0) && !near(u0, u1)) b = i;
            if (near(u, u0) && near(v, v1) && !near(v0, v1)) d = i;
        }
        if (a < 0 || b < 0 || d < 0 || (b - a + 4) % 2 == 0 || (d - a + 4) % 2 == 0 || b == d) return false;
        // Whole texels: atlas regions and text lie on them; a cut between texels snaps to one.
        const int x0 = static_cast<int>(std::lround(u0 * tw)), y0 = static_cast<int>(std::lround(v0 * th));
        src = {x0, y0, static_cast<int>(std::lround(u1 * tw)) - x0,
               static_cast<int>(std::lround(v1 * th)) - y0};
        if (src.w <= 0 || src.h <= 0) return true;
    }
    const int cIndex = 6 - a - b - d; // the fourth corner
    const float ex = q[b].position.x - q[a].position.x, ey = q[b].position.y - q[a].position.y;
    const float fx = q[d].position.x - q[a].position.x, fy = q[d].position.y - q[a].position.y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1e-3f || h < 1e-3f) return true; // nothing to cover
    const float tolerance = 0.01f * std::max(1.0f, std::max(w, h));
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h ||
        std::fabs(q[a].position.x + ex + fx - q[cIndex].position.x) > tolerance ||
        std::fabs(q[a].position.y + ey + fy - q[cIndex].position.y) > tolerance)
        return false;

    // The copy's x axis runs along the u edge; when the v edge is not a quarter turn clockwise
    // from it on screen (y down), the picture is mirrored.
    const float centreX = q[a].position.x + (ex + fx) / 2, centreY = q[a].position.y + (ey + fy) / 2;
    SDL_FRect dst{centreX - w / 2, centreY - h / 2, w, h};
    const bool mirrored = ex * fy - ey * fx < 0;
    const double angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
    const bool turned = std::fabs(angle) > 1e-3;
    if (!turned) {
        // Edges on whole pixels, each rounded once: pieces that meet (a nine-slice frame) share
        // their edge instead of overlapping or parting by a pixel as renderers truncate.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    } else {
        // The software renderer turns a whole-pixel rectangle (it truncates the rest); giving
        // every renderer that same rectangle keeps their pictures alike.
        dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    }
    if (dst.w <= 0 || dst.h <= 0) return true;

    if (!tex) {
        if (turned) return false;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRectF(renderer_, &dst) != 0) log("Drawing a rectangle failed: %s", SDL_GetError());
        return true;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    int result;
    if (!turned && !mirrored)
        result = SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        result = SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr,
                                   mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    if (result != 0) log("Drawing a picture failed: %s", SDL_GetError());
    return true;
}

std::vector<Color4B> SdlRenderDevice::readFrame(int& width, int& height) const
{
    Size out = getOutputSize();
    width = static_cast<int>(out.width);
    height = static_cast<int>(out.height);
    std::vector<Color4B> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (pixels.empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        width = height = 0;
        return {};
    }
    return pixels;
}

bool SdlRenderDevice::saveScreenshot(const std::string& path)
{
    int w = 0, h = 0;
    std::vector<Color4B> pixels = readFrame(w, h);
    if (pixels.empty()) {
        log("Could not read the frame for screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("Could not save screenshot %s: %s", path.c_str(), IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

void SdlRenderDevice::present()
{
    if (!surface_) SDL_RenderPresent(renderer_);
}

} // namespace engine
