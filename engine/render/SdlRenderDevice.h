// The render device on SDL2's renderer: PNG and JPEG images through libpng and libjpeg, others
// through SDL2_image, text through SDL2_ttf, and each frame's draw list as image copies for the
// quads that are rectangles on screen and SDL_RenderGeometry for the rest, into a window or an
// offscreen surface.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderDevice.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws into the window: an accelerated renderer with vsync where there is one, else the
    // software renderer. Null (with a log line) when no renderer can be made.
    static std::unique_ptr<SdlRenderDevice> createForWindow(SDL_Window* window);
    // Draws into a surface of width x height pixels with the software renderer; needs no display.
    static std::unique_ptr<SdlRenderDevice> createOffscreen(int width, int height);
    ~SdlRenderDevice() override;

    RefPtr<Texture> loadTexture(const std::string& fullPath) override;
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void drawFrame(const DrawList& list, const GLView& view) override;
    bool saveScreenshot(const std::string& path) override;
    void present() override;

    // The pixel size drawn into: the window's drawable or the offscreen surface.
    Size getOutputSize() const;
    // True when presenting waits for the display's refresh, so the frame loop need not sleep.
    bool hasVsync() const { return vsync_; }
    // Drawing only what changed since the last frame, and presenting nothing when nothing did
    // (on for windows, where it is what an idle screen costs; off offscreen, where every frame
    // is drawn whole as before). The picture is the same either way.
    void setRedrawChangesOnly(bool on);
    bool isRedrawChangesOnly() const { return changesOnly_; }
    // The next frame is drawn and presented whole (the window's pixels were lost or exposed).
    void redrawWhole();
    // Whether the last drawFrame changed any pixel (a frame equal to the one before does not).
    bool lastFrameDrew() const { return drew_; }
    // The frame as drawn so far, row by row from the top, and its size (tests compare pixels).
    std::vector<Color4B> readFrame(int& width, int& height) const;

  private:
    struct Life {
        bool alive = true;
    };
    class SdlTexture;

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync);
    // Draws the list over what is there, within `area` when one is given (the clip rectangle set).
    void drawList(const DrawList& list, const GLView& view, float sx, float sy, const SDL_Rect* area);
    // Where frames are kept between presents: the window itself for the software renderer, else
    // a texture of the output's size (null while it cannot be made: frames are then drawn whole).
    bool keepsPixels();
    SDL_Texture* scaledCopy(SDL_Texture* tex, unsigned long long serial, const SDL_Rect& src, int w, int h);
    void dropUnusedScaledCopies();
    TTF_Font* font(const std::string& path, int pixelSize);
    // One quad (four frame-space vertices in drawing order) as an image copy or a filled
    // rectangle; false when it is not a rectangle on screen with one tint.
    bool drawRectangle(SDL_Texture* tex, const Texture* texture, const SDL_Vertex* quad);
    void drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices, const int* indices,
                       int indexCount);
    RefPtr<Texture> textureFromSurface(SDL_Surface* surface, const std::string& what);
    // A texture of w x h ARGB8888 pixels that `fill` writes (pixels, pitch in bytes); null when
    // it cannot be made or `fill` fails (which logs why).
    RefPtr<Texture> textureOfPixels(int w, int h, bool opaque, const std::string& what,
                                    const std::function<bool(void*, int)>& fill);
#if MIRROWEND_DIRECT_DECODE
    RefPtr<Texture> loadPng(const std::string& fullPath);
#endif
    // Null with `other` set when the file holds colours libjpeg does not give as 32-bit pixels.
#if MIRROWEND_DIRECT_DECODE
    RefPtr<Texture> loadJpeg(const std::string& fullPath, bool& other);
#endif
#ifdef __EMSCRIPTEN__
    // The picture the page decoded for this file while the game loaded, put straight into a
    // texture; null when the page has none (the file is then read as anywhere else).
    RefPtr<Texture> pagePicture(const std::string& fullPath);
#endif
    // Logs the failure once per file, so a label redrawn every frame does not flood the log.
    void logOnce(const std::string& file, const std::string& message);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // the offscreen target, or null for a window
    bool vsync_;
    bool ttfReady_ = false;
    bool changesOnly_ = false;
    bool drew_ = false;
    bool presentDue_ = false;
    bool software_ = false;
    // Texture locks hand out the texture's own pixels (the software renderer), not a copy.
    bool lockable_ = false;
    bool targetFailed_ = false;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    FrameDamage damage_;
    // The mapping of the last frame (output size and the view's transform): another means a
    // frame drawn whole.
    float mapping_[6] = {};
    std::vector<Rect> areas_;
    // Pictures stretched once to their size on screen, for exact partial redraws on the
    // software renderer; a whole frame lets go of those it did not use.
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    using ScaledKey = std::tuple<unsigned long long, int, int, int, int, int, int>;
    bool prescale_ = false;
    std::map<ScaledKey, ScaledEntry> scaled_;
    // Whether a picture stretched to w x h is stretched once and kept although prescale_ is off
    // (offscreen frames drawn whole), and the big ones drawn so in this and the last whole frame.
    bool stretchesOnce(const ScaledKey& key, int w, int h);
    std::set<ScaledKey> bigDrawn_, bigDrawnBefore_;
    // Scratch of partial frames: each piece's pixel bounds, and the pieces of one changed area.
    std::vector<SDL_Rect> itemAreas_;
    DrawList partial_;
    // Textures outlive the device in caches; they must not free what SDL_DestroyRenderer freed.
    std::shared_ptr<Life> life_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failedFiles_;
};

} // namespace engine
