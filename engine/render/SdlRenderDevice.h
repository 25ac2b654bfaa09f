// The render device on SDL2's renderer: images through SDL2_image, text through SDL2_ttf, and each
// frame's draw list as image copies for the quads that are rectangles on screen and
// SDL_RenderGeometry for the rest, into a window or an offscreen surface.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/RenderDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    // The frame as drawn so far, row by row from the top, and its size (tests compare pixels).
    std::vector<Color4B> readFrame(int& width, int& height) const;

  private:
    struct Life {
        bool alive = true;
    };
    class SdlTexture;

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync);
    TTF_Font* font(const std::string& path, int pixelSize);
    // One quad (four frame-space vertices in drawing order) as an image copy or a filled
    // rectangle; false when it is not a rectangle on screen with one tint.
    bool drawRectangle(SDL_Texture* tex, const Texture* texture, const SDL_Vertex* quad);
    void drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices, const int* indices,
                       int indexCount);
    RefPtr<Texture> textureFromSurface(SDL_Surface* surface, const std::string& what);
    // Logs the failure once per file, so a label redrawn every frame does not flood the log.
    void logOnce(const std::string& file, const std::string& message);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // the offscreen target, or null for a window
    bool vsync_;
    bool ttfReady_ = false;
    // Textures outlive the device in caches; they must not free what SDL_DestroyRenderer freed.
    std::shared_ptr<Life> life_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failedFiles_;
};

} // namespace engine
