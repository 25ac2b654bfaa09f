// SDL2 rendering: textures from image files and text, frames drawn as batched triangles, and
// screenshots read back from the renderer.
#include "engine/render/SdlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/UnseenPages.h"

#include <SDL.h>
#include <SDL_image.h>
// The browser build has no libpng or libjpeg of its own: SDL2_image decodes there.
#if ENGINE_DIRECT_DECODE
#include "engine/render/ImageFile.h"

#include <png.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

class SdlRenderDevice::SdlTexture : public Texture {
  public:
    SdlTexture(int w, int h, SDL_Texture* t, std::shared_ptr<Life> life, bool opaque = false)
        : Texture(w, h, t), life_(std::move(life))
    {
        setOpaque(opaque);
    }
    // A picture whose pixels are not read yet: drawn stretched, its file is stretched as it is
    // decoded, so only the sizes it is drawn at are ever held; `file` gives it its pixels when
    // something draws it as it is.
    SdlTexture(int w, int h, std::shared_ptr<Life> life, std::string file)
        : Texture(w, h, nullptr), life_(std::move(life)), file_(std::move(file))
    {
        setOpaque(true);
    }
    ~SdlTexture() override
    {
        if (life_->alive && getHandle()) SDL_DestroyTexture(static_cast<SDL_Texture*>(getHandle()));
    }
    // The file still to be read, or empty once the texture has its pixels (or they failed).
    const std::string& unreadFile() const { return file_; }
    void takePixels(SDL_Texture* t)
    {
        setHandle(t);
        file_.clear();
    }
    SDL_Texture* releasePixels()
    {
        auto* t = static_cast<SDL_Texture*>(getHandle());
        setHandle(nullptr);
        return t;
    }

  private:
    std::shared_ptr<Life> life_;
    std::string file_;
};

struct SdlRenderDevice::RectPlan {
    enum class Kind {
        Triangles, // not a rectangle on screen with one tint
        Nothing,   // covers no pixel, or fully transparent
        Fill,      // a flat rectangle
        Copy,      // a picture copied, maybe stretched, turned or mirrored
    };
    Kind kind = Kind::Triangles;
    SDL_Color c{};
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    bool turned = false;
    bool mirrored = false;
    // Opaque wherever it draws, drawn without blending: nothing below shows within dst.
    bool covers = false;
    // Drawn without blending whatever its alpha (the clearing of an area).
    bool replaces = false;
    // The picture stretched once to dst's size, copied pixel for pixel (null: SDL stretches).
    SDL_Texture* scaled = nullptr;
    // `scaled` holds the tint's colour already, and its alpha too when `alphaInCopy`.
    bool tinted = false;
    bool alphaInCopy = false;
    // A picture not read yet, stretched from its file straight into the offscreen frame as it is
    // decoded (drawn opaque and untinted where nothing cuts it): no copy of it is held at all.
    const Texture* streamed = nullptr;
    // The picture turned once and kept, copied unturned at `preturnedAt` (null: SDL turns it).
    SDL_Texture* preturned = nullptr;
    SDL_FRect preturnedAt{};
};

struct SdlRenderDevice::Piece {
    SDL_Texture* tex = nullptr;
    int firstIndex = 0; // into the list's indices
    int indexCount = 0;
    RectPlan plan;
    SDL_Rect bounds{};             // the pixels it may touch, within its cut
    const SDL_Rect* cut = nullptr; // the clip rectangle it is drawn under; null for none
    // Drawn whole (-1), not at all (0), or only within the cover planner's parts from firstPart.
    int partCount = -1;
    int firstPart = 0;
};

namespace {

// The changed areas in output pixels, merged where they overlap; none when together they cover
// most of the frame, which is then drawn whole. mapping: output width and height, then the view's
// offset and scale each way.
// A rectangle in design units as output pixels, widened by two pixels for rounding and filtering
// and cut to the output; empty when nothing of it shows.
SDL_Rect pixelArea(const Rect& a, const float mapping[6])
{
    const int outW = static_cast<int>(mapping[0]), outH = static_cast<int>(mapping[1]);
    constexpr int kMargin = 2;
    float x0 = mapping[2] + a.origin.x * mapping[4];
    float x1 = mapping[2] + (a.origin.x + a.size.width) * mapping[4];
    float y0 = mapping[3] + a.origin.y * mapping[5];
    float y1 = mapping[3] + (a.origin.y + a.size.height) * mapping[5];
    int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))) - kMargin);
    int right = std::min(outW, static_cast<int>(std::ceil(std::max(x0, x1))) + kMargin);
    int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))) - kMargin);
    int bottom = std::min(outH, static_cast<int>(std::ceil(std::max(y0, y1))) + kMargin);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::vector<SDL_Rect> pixelAreas(const std::vector<Rect>& areas, const float mapping[6])
{
    const int outW = static_cast<int>(mapping[0]), outH = static_cast<int>(mapping[1]);
    constexpr size_t kMostAreas = 24;
    std::vector<SDL_Rect> rects;
    for (const Rect& a : areas) {
        SDL_Rect r = pixelArea(a, mapping);
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    }
    // Overlapping areas become one, until no two overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    long long covered = 0;
    for (const SDL_Rect& r : rects)
        covered += static_cast<long long>(r.w) * r.h;
    if (rects.size() > kMostAreas || covered * 2 > static_cast<long long>(outW) * outH) rects.clear();
    return rects;
}

// True for an OpenGL renderer whose driver draws on the CPU (Mesa's llvmpipe, softpipe, swrast):
// a machine without a usable GPU.
bool rasterisesOnTheCpu(const SDL_RendererInfo& info)
{
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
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
    bool known = SDL_GetRendererInfo(r, &info) == 0;
    if (known && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && rasterisesOnTheCpu(info)) {
        // An OpenGL that is a CPU rasteriser shades every pixel of every copy; SDL's own
        // software renderer costs a fraction of that for the same picture. Naming a driver in
        // SDL_RENDER_DRIVER keeps it.
        log("OpenGL is a CPU rasteriser here; drawing with the software renderer");
        SDL_DestroyRenderer(r);
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            log("Could not create a renderer for the window: %s", SDL_GetError());
            return nullptr;
        }
        known = SDL_GetRendererInfo(r, &info) == 0;
    }
    bool vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, vsync));
    device->cpuShaded_ = known && rasterisesOnTheCpu(info);
    // The software renderer draws into the window's own pixels, which stay between frames.
    device->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    device->lockable_ = device->software_;
    device->opengl_ = known && info.name && std::strcmp(info.name, "opengl") == 0;
    // A driver whose back buffer passes the probe but loses its pixels later can be told off.
    if (SDL_GetHintBoolean("ENGINE_KEEP_FRAMES_IN_TEXTURE", SDL_FALSE)) {
        device->backBuffer_.lose();
        if (!device->software_) log("Frames are kept in a texture, as ENGINE_KEEP_FRAMES_IN_TEXTURE asks");
    }
#ifdef __EMSCRIPTEN__
    // A browser clears the canvas's drawing buffer after showing it (the page asks for no preserved
    // buffer), so there is nothing to probe, and the probe's read-back would wait for the GPU.
    device->backBuffer_.lose();
#endif
    device->setRedrawChangesOnly(true);
    return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("Could not create an offscreen surface of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // SDL has written zeros all over the new frame; until the first frame is drawn its pages are
    // given back (they read as zeros), so the atlas, decoded in the meantime, is not held beside
    // a frame of nothing.
    UnseenPages::release(surface->pixels, surface->w, surface->h, static_cast<size_t>(surface->pitch));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log("Could not create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, surface, false));
    device->lockable_ = true;
    return device;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
    : renderer_(renderer), surface_(surface), vsync_(vsync), life_(std::make_shared<Life>()),
      text_(failedFiles_)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlRenderDevice::~SdlRenderDevice()
{
    // The renderer frees its textures; the ones still held elsewhere must not free them again.
    life_->alive = false;
    scaled_.clear();
    turned_.clear();
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::logOnce(const std::string& file, const std::string& message)
{
    // Labels and the device share what has been said, so a file is named once whoever asks for it.
    if (failedFiles_.insert(file).second) engine::logOnce(file, message);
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

RefPtr<Texture> SdlRenderDevice::textureOfPixels(int w, int h, bool opaque, const std::string& what,
                                                 const std::function<bool(void*, int)>& fill)
{
    // The software renderer's texture is a surface whose pixels a lock hands out as they are, so
    // the picture is written there and nowhere else; other renderers keep their own copy, filled
    // from one buffer that goes as soon as it is handed over.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          lockable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        logOnce(what, "Could not make a texture of " + what + ": " + SDL_GetError());
        return nullptr;
    }
    bool filled = false;
    bool lookLater = false;
    if (lockable_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            filled = fill(pixels, pitch);
            // Only the big ones (the atlases) are worth the look: their empty places, zeros or
            // transparent pixels far from any drawn one, take no memory from then on. Before a
            // window's first present only its pages of zeros go (a quick look); the rest, which
            // would delay that frame by a few milliseconds, right after it.
            if (filled && static_cast<long long>(pitch) * h >= kSparsePictureBytes) {
                lookLater = !surface_ && !presented_;
                UnseenPages::release(pixels, w, h, static_cast<size_t>(pitch), lookLater);
            }
            SDL_UnlockTexture(t);
        }
    } else {
        std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        filled = fill(pixels.data(), w * 4) && SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4) == 0;
    }
    if (!filled) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    RefPtr<Texture> texture = RefPtr<Texture>::adopt(new SdlTexture(w, h, t, life_, opaque));
    // Held until the look, so the texture cannot go before it.
    if (lookLater) unseenPending_.push_back(texture);
    return texture;
}

void SdlRenderDevice::releaseUnseenPages()
{
    presented_ = true;
    for (const RefPtr<Texture>& texture : unseenPending_) {
        auto* t = static_cast<SDL_Texture*>(texture->getHandle());
        void* pixels = nullptr;
        int pitch = 0;
        int w = 0, h = 0;
        if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 &&
            SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            UnseenPages::release(pixels, w, h, static_cast<size_t>(pitch));
            SDL_UnlockTexture(t);
        }
    }
    unseenPending_.clear();
}

#ifdef __EMSCRIPTEN__
namespace {
// The page's decoded pictures (Module.pictures, by the file's path in the file system): their
// width, height and whether they are opaque.
EM_JS(int, pagePictureSize, (const char* path, int* size), {
    const picture = Module.pictures && Module.pictures.get(UTF8ToString(path));
    if (!picture) return 0;
    HEAP32[size >> 2] = picture.bitmap.width;
    HEAP32[(size >> 2) + 1] = picture.bitmap.height;
    HEAP32[(size >> 2) + 2] = picture.opaque ? 1 : 0;
    return 1;
});
// Into the texture bound in GL; the page then lets go of its copy. A picture the page has already
// put into a texture of its own is taken as it is: that texture stands in for the bound one under
// the same name, so no pixel is uploaded or copied while the game starts.
EM_JS(int, pagePictureUpload, (const char* path), {
    const adopt = function(texture)
    {
        const bound = GLctx.getParameter(GLctx.TEXTURE_BINDING_2D);
        if (!bound || !bound.name || GL.textures[bound.name] != bound) return false;
        texture.name = bound.name;
        GL.textures[bound.name] = texture;
        GLctx.bindTexture(GLctx.TEXTURE_2D, texture);
        GLctx.deleteTexture(bound);
        return true;
    };
    try {
        return Module.uploadPicture(GLctx, UTF8ToString(path), adopt) ? 1 : 0;
    } catch (e) {
        console.error('picture upload: ' + UTF8ToString(path) + ': ' + e.message);
        return 0;
    }
});
} // namespace

RefPtr<Texture> SdlRenderDevice::pagePicture(const std::string& fullPath)
{
    int size[3] = {0, 0, 0};
    if (!pagePictureSize(fullPath.c_str(), size)) return nullptr;
    // The page's pixels are red, green, blue, alpha in memory, as ABGR8888 names them on
    // little-endian machines (which every browser's wasm is): GL takes them as they are.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size[0], size[1]);
    if (!t) {
        logOnce(fullPath, "Could not make a texture of " + fullPath + ": " + SDL_GetError());
        return nullptr;
    }
    const bool bound = SDL_GL_BindTexture(t, nullptr, nullptr) == 0;
    const bool uploaded = bound && pagePictureUpload(fullPath.c_str());
    if (bound) SDL_GL_UnbindTexture(t);
    if (!uploaded) {
        logOnce(fullPath, "Could not load image " + fullPath + ": the page's decoded picture did not upload" +
                              (bound ? "" : std::string(" (") + SDL_GetError() + ")"));
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return RefPtr<Texture>::adopt(new SdlTexture(size[0], size[1], t, life_, size[2] != 0));
}
#endif

SDL_Texture* SdlRenderDevice::pixelsOf(const Texture* texture)
{
    if (!texture) return nullptr;
    if (texture->getHandle()) return static_cast<SDL_Texture*>(texture->getHandle());
#if ENGINE_DIRECT_DECODE
    auto* waiting = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
    if (!waiting || waiting->unreadFile().empty()) return nullptr;
    const std::string file = waiting->unreadFile();
    ImageFile image(file);
    RefPtr<Texture> read;
    if (image.open())
        read = decodedTexture(image);
    else
        logOnce(file, image.error().empty()
                          ? "Could not load image " + file + ": it cannot be opened any more"
                          : image.error());
    // Read once: a file that failed is not read again every frame.
    waiting->takePixels(read ? static_cast<SdlTexture*>(read.get())->releasePixels() : nullptr);
    return static_cast<SDL_Texture*>(waiting->getHandle());
#else
    return nullptr;
#endif
}

bool SdlRenderDevice::readsPixelFiles() const
{
#if ENGINE_DIRECT_DECODE
    return true;
#else
    return false;
#endif
}

RefPtr<Texture> SdlRenderDevice::loadTexture(const std::string& fullPath)
{
#ifdef __EMSCRIPTEN__
    // In a browser the page decodes the art set's pictures itself, while the game is still arriving.
    if (RefPtr<Texture> t = pagePicture(fullPath)) return t;
#endif
#if ENGINE_DIRECT_DECODE
    // Pixel files (the atlases), PNG and JPEG (the backgrounds) are decoded straight into the
    // texture's pixels: the biggest picture of the game is then held once, not three times (file
    // decoded, converted, copied into the texture) while its texture is made.
    ImageFile file(fullPath);
    if (file.open()) {
        const int w = file.width(), h = file.height();
        // A big picture in a window whose pictures are stretched once (the background) is read
        // when it is drawn, at the size it is drawn: holding it whole beside its stretched copy
        // would cost more than the copy.
        // Offscreen, it is stretched straight into the frame (or kept stretched once frames follow).
        if (file.kind() == ImageFile::Kind::Jpeg && (prescale_ || surface_) && lockable_ &&
            static_cast<long long>(w) * h >= kWaitingPictureArea)
            return RefPtr<Texture>::adopt(new SdlTexture(w, h, life_, fullPath));
        return decodedTexture(file);
    }
    if (file.kind() != ImageFile::Kind::Other) {
        logOnce(fullPath, file.error());
        return nullptr;
    }
#endif
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logOnce(fullPath, "Could not load image " + fullPath + ": " + IMG_GetError());
        return nullptr;
    }
    // One format for every image, with its alpha kept straight.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) && !SDL_HasColorKey(loaded);
    RefPtr<Texture> t = textureOfPixels(loaded->w, loaded->h, opaque, fullPath, [&](void* pixels, int pitch) {
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                              SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0)
            return true;
        logOnce(fullPath, "Could not convert image " + fullPath + ": " + SDL_GetError());
        return false;
    });
    SDL_FreeSurface(loaded);
    return t;
}

#if ENGINE_DIRECT_DECODE
RefPtr<Texture> SdlRenderDevice::decodedTexture(ImageFile& file)
{
    const std::string& path = file.path();
    RefPtr<Texture> t =
        textureOfPixels(file.width(), file.height(), file.opaque(), path, [&](void* pixels, int pitch) {
            if (file.decode(static_cast<unsigned char*>(pixels), static_cast<size_t>(pitch))) return true;
            logOnce(path, file.error());
            return false;
        });
    if (t && !file.damage().empty()) logOnce(path, file.damage());
    return t;
}

bool SdlRenderDevice::streamsIntoFrame(const Texture* texture, const RectPlan& plan, bool cut) const
{
    auto* waiting = dynamic_cast<const SdlTexture*>(texture);
    const SDL_Color c = plan.c;
    return surface_ && !changesOnly_ && !cut && waiting && !waiting->unreadFile().empty() && !plan.turned &&
           !plan.mirrored && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && plan.src.x == 0 &&
           plan.src.y == 0 && plan.src.w == texture->getPixelsWide() &&
           plan.src.h == texture->getPixelsHigh();
}

void SdlRenderDevice::streamIntoFrame(const RectPlan& plan)
{
    auto* waiting = static_cast<const SdlTexture*>(plan.streamed);
    const std::string file = waiting->unreadFile();
    const int x = static_cast<int>(plan.dst.x), y = static_cast<int>(plan.dst.y);
    const int w = static_cast<int>(plan.dst.w), h = static_cast<int>(plan.dst.h);
    const SDL_Rect whole{x, y, w, h}, frame{0, 0, surface_->w, surface_->h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&whole, &frame, &shown)) return;
    // What is queued (the clearing) lands first; what follows is drawn over these pixels.
    SDL_RenderFlush(renderer_);
    ImageFile image(file);
    std::string why;
    if (!image.open() || image.kind() != ImageFile::Kind::Jpeg) {
        why = image.error().empty() ? "Could not decode image " + file + ": it cannot be opened any more"
                                    : image.error();
    } else {
        auto* pixels = static_cast<unsigned char*>(surface_->pixels) +
                       static_cast<size_t>(shown.y) * static_cast<size_t>(surface_->pitch) +
                       static_cast<size_t>(shown.x) * 4;
        if (!image.decodeStretched(pixels, static_cast<size_t>(surface_->pitch), w, h,
                                   {shown.x - x, shown.y - y, shown.w, shown.h}))
            why = image.error();
    }
    if (!why.empty())
        logOnce(file, why);
    else if (!image.damage().empty())
        logOnce(file, image.damage());
}

SDL_Texture* SdlRenderDevice::stretchedJpeg(const std::string& fullPath, int w, int h)
{
    ImageFile file(fullPath);
    SDL_Texture* t = nullptr;
    std::string why;
    if (!file.open() || file.kind() != ImageFile::Kind::Jpeg) {
        why = file.error().empty() ? "Could not decode image " + fullPath + ": it cannot be opened any more"
                                   : file.error();
    } else if (!(t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w,
                                       h))) {
        why = "Could not decode image " + fullPath + ": " + SDL_GetError();
    } else {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            why = "Could not decode image " + fullPath + ": " + SDL_GetError();
        } else {
            if (!file.decodeStretched(static_cast<unsigned char*>(pixels), static_cast<size_t>(pitch), w, h))
                why = file.error();
            SDL_UnlockTexture(t);
        }
    }
    if (why.empty()) {
        if (!file.damage().empty()) logOnce(fullPath, file.damage());
        return t;
    }
    logOnce(fullPath, why);
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}
#endif

RefPtr<Texture> SdlRenderDevice::renderText(const TextRequest& request)
{
    SDL_Surface* block = text_.render(request);
    if (!block) return nullptr;
    RefPtr<Texture> result = textureFromSurface(block, "text \"" + request.text + "\"");
    SDL_FreeSurface(block);
    return result;
}

Size SdlRenderDevice::getOutputSize() const
{
    int w = 0, h = 0;
    // While frames are kept in a texture, the renderer reports that texture's size; the window's
    // own is what a resize changes.
    SDL_Window* window = target_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window) {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::setRedrawChangesOnly(bool on)
{
    changesOnly_ = on;
    damage_.forget();
    // The software renderer stretches a picture cut by a clip rectangle from a rounded part of
    // it, so a part redrawn would not match the pixels around it; pictures are stretched once,
    // whole, and copied pixel for pixel instead. Other renderers sample each pixel on its own.
    // An OpenGL that shades on the CPU reads a picture shrunk from the atlas texel by texel far
    // apart for every pixel of every frame; stretched once to its size on screen, it is read in
    // order, one texel a pixel (a changed area of the idle map cost about half as much so).
    prescale_ = on && (software_ || surface_ || cpuShaded_);
    if (!prescale_) scaled_.clear();
}

void SdlRenderDevice::redrawWhole()
{
    damage_.forget();
}

bool SdlRenderDevice::keepsPixels()
{
    if (surface_ || software_) return true;
    if (backBuffer_.isKept()) {
        if (target_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyTexture(target_);
            target_ = nullptr;
        }
        return true;
    }
    if (targetFailed_) return false;
    Size out = getOutputSize();
    const int w = static_cast<int>(out.width), h = static_cast<int>(out.height);
    if (target_ && w == targetW_ && h == targetH_) return true;
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (w <= 0 || h <= 0) return false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
        log("Frames are drawn whole: no texture to keep them in (%s)", SDL_GetError());
        if (target_) SDL_DestroyTexture(target_);
        target_ = nullptr;
        targetFailed_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    targetW_ = w;
    targetH_ = h;
    damage_.forget(); // a new texture holds no frame yet
    return true;
}

SDL_Texture* SdlRenderDevice::scaledCopy(SDL_Texture* tex, const Texture* texture, const SDL_Rect& src, int w,
                                         int h, const SDL_Color& tint, bool& tinted)
{
    const unsigned colour = (static_cast<unsigned>(tint.a) << 24) | (static_cast<unsigned>(tint.r) << 16) |
                            (static_cast<unsigned>(tint.g) << 8) | tint.b;
    const ScaledKey key{texture->getSerial(), src.x, src.y, src.w, src.h, w, h, colour};
    if (SDL_Texture* kept = scaled_.find(key, framesDrawn_, tinted)) return kept;
    tinted = false;
#if ENGINE_DIRECT_DECODE
    // A picture not read yet is stretched from its file as it is decoded (again at a new size);
    // a tint is then left to the copy onto the frame.
    auto* waiting = tex ? nullptr : dynamic_cast<const SdlTexture*>(texture);
    if (waiting && !waiting->unreadFile().empty() && src.x == 0 && src.y == 0 &&
        src.w == texture->getPixelsWide() && src.h == texture->getPixelsHigh()) {
        SDL_Texture* copy = stretchedJpeg(waiting->unreadFile(), w, h);
        if (!copy) return nullptr;
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        scaled_.keep(key, copy, false, framesDrawn_);
        return copy;
    }
#endif
    if (!tex) tex = pixelsOf(texture);
    if (!tex) return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // The picture stretched whole, as one copy onto the frame would stretch it when nothing cuts it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipping = SDL_RenderIsClipEnabled(renderer_);
    if (clipping) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // SDL multiplies a copy's colour into each pixel after stretching it, as here: the copy onto
    // the frame is then a plain blend, several times cheaper than one that multiplies colours too.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    const bool ok = SDL_RenderCopy(renderer_, tex, &src, nullptr) == 0;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    tinted = colour != 0xFFFFFFFFu;
    scaled_.keep(key, copy, tinted, framesDrawn_);
    if (tinted) {
        TintsMade& made = tintsMade_[{texture->getSerial(), src.x, src.y, src.w, src.h, w, h, 0}];
        if (made.since + kTintWindow < framesDrawn_) made = {0, framesDrawn_};
        ++made.made;
    }
    return copy;
}

SDL_Texture* SdlRenderDevice::turnedCopy(SDL_Texture* tex, const Texture* texture, const RectPlan& plan,
                                         SDL_Rect& at)
{
    return turned_.get(renderer_, tex, texture->getSerial(), plan.src, static_cast<int>(plan.dst.w),
                       static_cast<int>(plan.dst.h), plan.angle, plan.mirrored, framesDrawn_, at);
}

int SdlRenderDevice::keptTurnedPictures() const
{
    return turned_.kept();
}

void SdlRenderDevice::dropStaleCopies()
{
    // A ring turns through its poses in a quarter of a second; what no frame drew for ten
    // seconds is let go (and made again should it come back).
    constexpr unsigned long long kKeptFrames = 600;
    auto stale = [&](unsigned long long lastUse) { return lastUse + kKeptFrames < framesDrawn_; };
    turned_.dropStale(framesDrawn_, kKeptFrames);
    for (auto it = alphaSeen_.begin(); it != alphaSeen_.end();) {
        if (stale(it->second.frame))
            it = alphaSeen_.erase(it);
        else
            ++it;
    }
    for (auto it = tintsMade_.begin(); it != tintsMade_.end();) {
        if (stale(it->second.since))
            it = tintsMade_.erase(it);
        else
            ++it;
    }
    scaled_.dropStale(framesDrawn_, kKeptFrames);
}

bool SdlRenderDevice::stretchesOnce(const ScaledKey& key, int w, int h, bool cut)
{
    // Offscreen frames drawn whole keep their pictures stretched too, which spares stretching
    // every copy every frame. SDL stretches an uncut copy whole, as the kept copy is, so the
    // pixels are the same; a clip rectangle would cut it, so none may be set.
    if (!surface_ || cut) return false;
    const long long area = static_cast<long long>(w) * h;
    if (area * 8 <= static_cast<long long>(surface_->w) * surface_->h) return true;
    // A big one (the background) is kept once the frame before drew it too: a single shot
    // holds no frame-sized copy, frames that follow each other stretch it once.
    bigDrawn_.insert(key);
    return bigDrawnBefore_.count(key) != 0;
}

void SdlRenderDevice::dropUnusedScaledCopies()
{
    bigDrawnBefore_.swap(bigDrawn_);
    bigDrawn_.clear();
    scaled_.dropUnused();
    for (auto it = opaqueRegions_.begin(); it != opaqueRegions_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = opaqueRegions_.erase(it);
        }
    }
}

void SdlRenderDevice::drawFrame(const DrawList& list, const GLView& view)
{
    // The view maps to its frame; should the drawable differ (a resize not yet seen), stretch.
    Size out = getOutputSize();
    Size frame = view.getFrameSize();
    float sx = frame.width > 0 ? out.width / frame.width : 1.0f;
    float sy = frame.height > 0 ? out.height / frame.height : 1.0f;

    std::vector<SDL_Rect> rects;
    if (changesOnly_) {
        const Vec2 o = view.designToFrame(Vec2(0, 0)), e = view.designToFrame(Vec2(1, 1));
        const float mapping[6] = {out.width, out.height,       o.x * sx,
                                  o.y * sy,  (e.x - o.x) * sx, (e.y - o.y) * sy};
        if (!std::equal(mapping, mapping + 6, mapping_)) {
            std::copy(mapping, mapping + 6, mapping_);
            damage_.forget();
            // A back buffer of another size may be kept otherwise (a window made full-screen).
            backBuffer_.probeAgain();
        }
        const bool kept = keepsPixels();
        FrameDamage::Change change = damage_.compare(list, areas_);
        drew_ = change != FrameDamage::Change::Nothing;
        if (!drew_) return;
        presentDue_ = true;
        if (change == FrameDamage::Change::Areas && kept) rects = pixelAreas(areas_, mapping);
    } else {
        drew_ = true;
    }
    if (++framesDrawn_ % 64 == 0) dropStaleCopies();

    if (rects.empty()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawList(list, view, sx, sy, nullptr);
        // A whole frame used every stretched copy still to be seen.
        dropUnusedScaledCopies();
        return;
    }
    // Each changed area is cleared and drawn again with every piece that reaches into it, from the
    // bottom up, so its pixels are those a whole frame would have.
    const auto& items = list.items();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    itemAreas_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Vertex* v = vertices.data() + items[i].firstVertex;
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int k = 1; k < items[i].vertexCount; ++k) {
            x0 = std::min(x0, v[k].x);
            x1 = std::max(x1, v[k].x);
            y0 = std::min(y0, v[k].y);
            y1 = std::max(y1, v[k].y);
        }
        itemAreas_[i] = pixelArea(Rect(x0, y0, x1 - x0, y1 - y0), mapping_);
    }
    std::vector<int> local;
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(renderer_, &r);
        partial_.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!SDL_HasIntersection(&itemAreas_[i], &r)) continue;
            const DrawList::Item& it = items[i];
            partial_.setClipped(it.clipped);
            if (it.quad) {
                partial_.addQuad(it.texture, vertices.data() + it.firstVertex);
                continue;
            }
            local.assign(indices.begin() + it.firstIndex, indices.begin() + it.firstIndex + it.indexCount);
            for (int& k : local)
                k -= it.firstVertex;
            partial_.addTriangles(it.texture, vertices.data() + it.firstVertex, it.vertexCount, local.data(),
                                  it.indexCount);
        }
        drawingAreas_ = true;
        drawList(partial_, view, sx, sy, &r);
        drawingAreas_ = false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {

// The pixels between the corners of a frame-space polygon, widened by two pixels for rounding
// and filtering (as a changed area is).
SDL_Rect looseBounds(const std::vector<SDL_Vertex>& vertices, const int* indices, int count)
{
    float x0 = vertices[static_cast<size_t>(indices[0])].position.x, x1 = x0;
    float y0 = vertices[static_cast<size_t>(indices[0])].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(indices[i])].position;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr int kMargin = 2;
    const int left = static_cast<int>(std::floor(x0)) - kMargin,
              top = static_cast<int>(std::floor(y0)) - kMargin;
    return {left, top, static_cast<int>(std::ceil(x1)) + kMargin - left,
            static_cast<int>(std::ceil(y1)) + kMargin - top};
}

} // namespace

void SdlRenderDevice::drawList(const DrawList& list, const GLView& view, float sx, float sy,
                               const SDL_Rect* area)
{
    const Size out = getOutputSize();
    const auto& verts = list.vertices();
    if (verts.empty() && !area) return;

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
    const int outW = static_cast<int>(std::lround(out.width)),
              outH = static_cast<int>(std::lround(out.height));
    const int left = static_cast<int>(std::lround(visible.getMinX() * sx)),
              top = static_cast<int>(std::lround(visible.getMinY() * sy)),
              right = static_cast<int>(std::lround(visible.getMaxX() * sx)),
              bottom = static_cast<int>(std::lround(visible.getMaxY() * sy));
    SDL_Rect clip{left, top, right - left, bottom - top};
    const bool cuts = left > 0 || top > 0 || right < outW || bottom < outH;
    // Within an area drawn again, both cuts hold.
    const bool clipShows = !area || SDL_IntersectRect(&clip, area, &clip);
    const SDL_Rect frame{0, 0, outW, outH};

    // Every piece as it will be drawn, with the pixels it may touch. An area drawn again is
    // cleared first, as a whole frame is (unless what lies above covers it).
    const auto& indices = list.indices();
    pieces_.clear();
    if (area) {
        Piece clear;
        clear.plan.kind = RectPlan::Kind::Fill;
        clear.plan.c = {0, 0, 0, 255};
        clear.plan.dst = {static_cast<float>(area->x), static_cast<float>(area->y),
                          static_cast<float>(area->w), static_cast<float>(area->h)};
        clear.plan.replaces = true;
        clear.bounds = *area;
        clear.cut = area;
        pieces_.push_back(clear);
    }
    for (const auto& b : list.batches()) {
        if (b.indexCount <= 0) continue;
        const SDL_Rect* cut = cuts && b.clipped ? &clip : area;
        if (cut == &clip && !clipShows) continue;
        auto* tex = b.texture ? static_cast<SDL_Texture*>(b.texture->getHandle()) : nullptr;
        const int count = b.quads ? 6 : b.indexCount;
        for (int k = 0; k + count <= b.indexCount; k += count) {
            Piece piece;
            piece.tex = tex;
            piece.firstIndex = b.firstIndex + k;
            piece.indexCount = count;
            piece.cut = cut;
            const int* first = indices.data() + piece.firstIndex;
            if (b.quads)
                piece.plan = planRectangle(piece.tex, b.texture, &sdl[static_cast<size_t>(*first)], cut);
            // Triangles need the picture's own pixels, read from its file first when they are not yet.
            if (piece.plan.kind == RectPlan::Kind::Triangles && !piece.tex && b.texture)
                piece.tex = pixelsOf(b.texture);
            const RectPlan& plan = piece.plan;
            if (plan.kind == RectPlan::Kind::Nothing) continue;
            if ((plan.kind == RectPlan::Kind::Fill || plan.kind == RectPlan::Kind::Copy) && !plan.turned &&
                !plan.mirrored)
                piece.bounds = {static_cast<int>(plan.dst.x), static_cast<int>(plan.dst.y),
                                static_cast<int>(plan.dst.w), static_cast<int>(plan.dst.h)};
            else
                piece.bounds = looseBounds(sdl, first, count);
            if (!SDL_IntersectRect(&piece.bounds, cut ? cut : &frame, &piece.bounds) ||
                !SDL_IntersectRect(&piece.bounds, &frame, &piece.bounds))
                continue;
            pieces_.push_back(piece);
        }
    }

    // What an opaque piece covers need not be drawn below it: from the top down, each piece keeps
    // the parts of it that no cover above hides. A piece wholly hidden is left out; one partly
    // hidden is drawn only in its visible parts where clipping leaves its pixels as they are (a
    // flat rectangle, a picture copied pixel for pixel), else whole.
    covers_.begin();
    for (size_t n = pieces_.size(); n-- > 0;) {
        Piece& piece = pieces_[n];
        const RectPlan& plan = piece.plan;
        const bool exactWhenCut = !plan.turned && !plan.mirrored &&
                                  (plan.kind == RectPlan::Kind::Fill ||
                                   (plan.kind == RectPlan::Kind::Copy &&
                                    (plan.scaled || (plan.src.w == static_cast<int>(plan.dst.w) &&
                                                     plan.src.h == static_cast<int>(plan.dst.h)))));
        const SDL_Rect& b = piece.bounds;
        piece.partCount = covers_.place({b.x, b.y, b.w, b.h}, plan.covers, exactWhenCut, piece.firstPart);
    }
    const std::vector<PixelRect>& parts = covers_.parts();

    // Drawn from the bottom up; the clip rectangle is set only when it changes.
    bool clipOn = area != nullptr;
    SDL_Rect clipNow = area ? *area : SDL_Rect{0, 0, 0, 0};
    auto clipTo = [&](const SDL_Rect* r) {
        if ((r != nullptr) == clipOn && (!r || SDL_RectEquals(r, &clipNow))) return;
        clipOn = r != nullptr;
        if (r) clipNow = *r;
        SDL_RenderSetClipRect(renderer_, r);
    };
    for (const Piece& piece : pieces_) {
        if (piece.partCount == 0) continue;
        const int partCount = piece.partCount < 0 ? 1 : piece.partCount;
        for (int p = 0; p < partCount; ++p) {
            SDL_Rect part{};
            if (piece.partCount > 0) {
                const PixelRect& r = parts[static_cast<size_t>(piece.firstPart + p)];
                part = {r.x, r.y, r.w, r.h};
            }
            clipTo(piece.partCount < 0 ? piece.cut : &part);
            if (piece.plan.kind == RectPlan::Kind::Triangles)
                drawTriangles(piece.tex, sdl, indices.data() + piece.firstIndex, piece.indexCount);
            else
                drawRectangle(piece.tex, piece.plan);
        }
    }
    clipTo(area);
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

SdlRenderDevice::RectPlan SdlRenderDevice::planRectangle(SDL_Texture*& tex, const Texture* texture,
                                                         const SDL_Vertex* q, bool cut)
{
    // SDL's software renderer rasterises big textured triangles badly (seams, misplaced spans)
    // and can crash when a few texels are stretched over much of the frame; a rectangle on
    // screen, turned or mirrored or not, is drawn as one image copy instead, which every SDL
    // renderer does exactly. Quads of mixed tint, or skewed ones, are left to the triangles.
    RectPlan plan;
    const SDL_Color c = q[0].color;
    for (int i = 1; i < 4; ++i)
        if (q[i].color.r != c.r || q[i].color.g != c.g || q[i].color.b != c.b || q[i].color.a != c.a)
            return plan;
    plan.c = c;
    RectPlan nothing;
    nothing.kind = RectPlan::Kind::Nothing;
    if (c.a == 0) return nothing;

    // Corners a (least u and v), b (the u edge's end) and d (the v edge's end), in drawing order
    // bottom-left, bottom-right, top-right, top-left. Untextured quads count as u along the
    // first edge and v along the last.
    int a = 3, b = 2, d = 0;
    SDL_Rect src{0, 0, 0, 0};
    if (texture) {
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
            if (!(near(u, u0) || near(u, u1)) || !(near(v, v0) || near(v, v1))) return plan;
            if (near(u, u0) && near(v, v0)) a = i;
            if (near(u, u1) && near(v, v0) && !near(u0, u1)) b = i;
            if (near(u, u0) && near(v, v1) && !near(v0, v1)) d = i;
        }
        if (a < 0 || b < 0 || d < 0 || (b - a + 4) % 2 == 0 || (d - a + 4) % 2 == 0 || b == d) return plan;
        // Whole texels: atlas regions and text lie on them; a cut between texels snaps to one.
        const int x0 = static_cast<int>(std::lround(u0 * tw)), y0 = static_cast<int>(std::lround(v0 * th));
        src = {x0, y0, static_cast<int>(std::lround(u1 * tw)) - x0,
               static_cast<int>(std::lround(v1 * th)) - y0};
        if (src.w <= 0 || src.h <= 0) return nothing;
    }
    const int cIndex = 6 - a - b - d; // the fourth corner
    const float ex = q[b].position.x - q[a].position.x, ey = q[b].position.y - q[a].position.y;
    const float fx = q[d].position.x - q[a].position.x, fy = q[d].position.y - q[a].position.y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1e-3f || h < 1e-3f) return nothing; // nothing to cover
    const float tolerance = 0.01f * std::max(1.0f, std::max(w, h));
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h ||
        std::fabs(q[a].position.x + ex + fx - q[cIndex].position.x) > tolerance ||
        std::fabs(q[a].position.y + ey + fy - q[cIndex].position.y) > tolerance)
        return plan;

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
    if (dst.w <= 0 || dst.h <= 0) return nothing;
    if (!texture && turned) return plan;

    plan.kind = texture ? RectPlan::Kind::Copy : RectPlan::Kind::Fill;
    plan.src = src;
    plan.dst = dst;
    plan.angle = angle;
    plan.turned = turned;
    plan.mirrored = mirrored;
    if (!texture) {
        plan.covers = c.a == 255;
        return plan;
    }
    const int dstW = static_cast<int>(dst.w), dstH = static_cast<int>(dst.h);
    // The tint goes into the kept copy, and so does a translucency that held since the last
    // frame drawn (the board's translucent frame; not a fade or a pulse, which would make a copy
    // a frame).
    SDL_Color tint = c;
    if (c.a != 255) {
        tint.a = 255;
        if (lockable_ && !turned && !mirrored) {
            const ScaledKey seenKey{texture->getSerial(),
                                    src.x,
                                    src.y,
                                    src.w,
                                    src.h,
                                    dstW,
                                    dstH,
                                    (static_cast<unsigned>(c.r) << 16) | (static_cast<unsigned>(c.g) << 8) |
                                        c.b};
            AlphaSeen& seen = alphaSeen_[seenKey];
            if (seen.alpha == c.a && seen.frame + 1 >= framesDrawn_) tint.a = c.a;
            seen = {c.a, framesDrawn_};
        }
    }
    {
        // A colour that changes from frame to frame (a glow, a fade between colours) would make a
        // kept copy a frame; once a picture made many tinted copies lately, it is kept white and
        // the copy onto the frame tints it.
        auto seen = tintsMade_.find({texture->getSerial(), src.x, src.y, src.w, src.h, dstW, dstH, 0});
        if (seen != tintsMade_.end() && seen->second.since + kTintWindow >= framesDrawn_ &&
            seen->second.made >= kTintsKept)
            tint = {255, 255, 255, 255};
    }
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const unsigned colour = (static_cast<unsigned>(tint.a) << 24) | (static_cast<unsigned>(tint.r) << 16) |
                            (static_cast<unsigned>(tint.g) << 8) | tint.b;
    if (!turned && !mirrored && (dstW != src.w || dstH != src.h) &&
        (prescale_ || stretchesOnce({texture->getSerial(), src.x, src.y, src.w, src.h, dstW, dstH, colour},
                                    dstW, dstH, cut)))
        plan.scaled = scaledCopy(tex, texture, src, dstW, dstH, tint, plan.tinted);
    else if (!turned && !mirrored && (!white || tint.a != 255) && lockable_ && dstW == src.w && dstH == src.h)
        // A tinted picture copied as it is (the tiles at the art's own size) is kept tinted too.
        plan.scaled = scaledCopy(tex, texture, src, dstW, dstH, tint, plan.tinted);
    plan.alphaInCopy = plan.tinted && tint.a != 255;
#if ENGINE_DIRECT_DECODE
    if (!plan.scaled && !tex && streamsIntoFrame(texture, plan, cut)) {
        plan.streamed = texture;
        plan.covers = true;
        return plan;
    }
#endif
    // A picture read when first drawn is read now, unless only its stretched copy is drawn.
    if (!plan.scaled && !tex && !(tex = pixelsOf(texture))) return nothing; // its file has said why
    // On the software renderer (which turns a surface anew on every turned copy) a picture drawn
    // turned at the same angle again is turned once and kept.
    if ((turned || mirrored) && lockable_ && tex) {
        SDL_Rect at{};
        plan.preturned = turnedCopy(tex, texture, plan, at);
        plan.preturnedAt = {dst.x + static_cast<float>(at.x), dst.y + static_cast<float>(at.y),
                            static_cast<float>(at.w), static_cast<float>(at.h)};
    }
    // An opaque picture drawn opaque covers what is below: copied without blending, which gives the
    // same pixels for a fraction of the work (the backgrounds fill the frame, a panel hides the
    // board under it).
    plan.covers = c.a == 255 && !turned && !mirrored &&
                  (opaqueIn(texture, tex, src) ||
                   (plan.scaled && !lockable_ && drawingAreas_ &&
                    copyIsOpaque(plan.scaled, {texture->getSerial(), src.x, src.y, src.w, src.h})));
    return plan;
}

void SdlRenderDevice::drawRectangle(SDL_Texture* tex, const RectPlan& plan)
{
    const SDL_Color c = plan.c;
    if (plan.kind == RectPlan::Kind::Fill) {
        if (plan.replaces) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRectF(renderer_, &plan.dst) != 0)
            log("Drawing a rectangle failed: %s", SDL_GetError());
        if (plan.replaces) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (plan.kind != RectPlan::Kind::Copy) return;
#if ENGINE_DIRECT_DECODE
    if (plan.streamed) {
        streamIntoFrame(plan);
        return;
    }
#endif
    if (tex && !plan.preturned && !plan.scaled) {
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
    }
    int result;
    if (plan.preturned) {
        SDL_SetTextureColorMod(plan.preturned, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(plan.preturned, c.a);
        result = SDL_RenderCopyF(renderer_, plan.preturned, nullptr, &plan.preturnedAt);
    } else if (plan.scaled) {
        if (plan.tinted)
            SDL_SetTextureColorMod(plan.scaled, 255, 255, 255);
        else
            SDL_SetTextureColorMod(plan.scaled, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(plan.scaled, plan.alphaInCopy ? 255 : c.a);
        if (plan.covers) SDL_SetTextureBlendMode(plan.scaled, SDL_BLENDMODE_NONE);
        result = SDL_RenderCopyF(renderer_, plan.scaled, nullptr, &plan.dst);
        if (plan.covers) SDL_SetTextureBlendMode(plan.scaled, SDL_BLENDMODE_BLEND);
    } else if (!plan.turned && !plan.mirrored) {
        if (plan.covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        result = SDL_RenderCopyF(renderer_, tex, &plan.src, &plan.dst);
        if (plan.covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
        result = SDL_RenderCopyExF(renderer_, tex, &plan.src, &plan.dst, plan.angle, nullptr,
                                   plan.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    if (result != 0) log("Drawing a picture failed: %s", SDL_GetError());
}

bool SdlRenderDevice::copyIsOpaque(SDL_Texture* copy, const RegionKey& key)
{
    auto it = copyOpaque_.find(key);
    if (it != copyOpaque_.end()) return it->second;
    // Small copies hide too little below them to be worth reading back.
    int w = 0, h = 0;
    if (SDL_QueryTexture(copy, nullptr, nullptr, &w, &h) != 0 || w * h < kReadBackArea) return false;
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipping = SDL_RenderIsClipEnabled(renderer_);
    if (clipping) SDL_RenderGetClipRect(renderer_, &clip);
    bool opaque =
        SDL_SetRenderTarget(renderer_, copy) == 0 &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
    opaque = opaque && std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xFFu; });
    // One read per part of a picture, whatever the sizes it is drawn at (a piece growing or
    // shrinking makes a copy a frame); parts are few, but texts come and go.
    if (copyOpaque_.size() >= kMostReadBack) copyOpaque_.clear();
    copyOpaque_[key] = opaque;
    return opaque;
}

bool SdlRenderDevice::opaqueIn(const Texture* texture, SDL_Texture* tex, const SDL_Rect& src)
{
    if (texture->isOpaque()) return true;
    if (!lockable_) return false;
    // Text and other pictures made from surfaces cannot be locked: taken as translucent.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(tex, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888 || src.x < 0 || src.y < 0 || src.x + src.w > w ||
        src.y + src.h > h)
        return false;
    const RegionKey key{texture->getSerial(), src.x, src.y, src.w, src.h};
    auto it = opaqueRegions_.find(key);
    if (it != opaqueRegions_.end()) {
        it->second.used = true;
        return it->second.opaque;
    }
    bool opaque = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &src, &pixels, &pitch) == 0) {
        opaque = true;
        for (int y = 0; y < src.h && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch));
            for (int x = 0; x < src.w; ++x)
                if ((row[x] >> 24) != 0xFFu) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockTexture(tex);
    }
    opaqueRegions_[key] = {opaque, true};
    return opaque;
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
#if !ENGINE_DIRECT_DECODE
    int w = 0, h = 0;
    std::vector<Color4B> pixels = readFrame(w, h);
    if (pixels.empty()) {
        log("Could not read the frame for screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool saved = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!saved) log("Could not save screenshot %s: %s", path.c_str(), IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return saved;
#else
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool ok = false;
    if (surface_) {
        // Offscreen, the frame's own pixels are written as they are: no copy of a frame that may
        // be as big as the atlas. Strides count bytes here (eight-bit channels).
        SDL_RenderFlush(renderer_);
        image.width = static_cast<png_uint_32>(surface_->w);
        image.height = static_cast<png_uint_32>(surface_->h);
        image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
        ok =
            png_image_write_to_file(&image, path.c_str(), 0, surface_->pixels, surface_->pitch, nullptr) != 0;
    } else {
        int w = 0, h = 0;
        std::vector<Color4B> pixels = readFrame(w, h);
        if (pixels.empty()) {
            log("Could not read the frame for screenshot %s: %s", path.c_str(), SDL_GetError());
            return false;
        }
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), w * 4, nullptr) != 0;
    }
    if (!ok) log("Could not save screenshot %s: %s", path.c_str(), image.message);
    png_image_free(&image);
    return ok;
#endif
}

void SdlRenderDevice::present()
{
    if (surface_) return;
    if (changesOnly_) {
        // The screen already shows the last frame drawn.
        if (!presentDue_) return;
        presentDue_ = false;
    }
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        backBuffer_.checkMark(renderer_, opengl_);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        backBuffer_.mark(renderer_);
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, target_);
    } else {
        SDL_RenderPresent(renderer_);
    }
    if (!presented_) releaseUnseenPages();
}

} // namespace engine
