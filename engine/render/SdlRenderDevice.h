// The render device on SDL2's renderer: pixel files, PNG and JPEG images decoded by ImageFile
// straight into textures (not in the browser build, which has none of its libraries), others
// through SDL2_image, text through SDL2_ttf, and each frame's draw list as image copies for the
// quads that are rectangles on screen and SDL_RenderGeometry for the rest, into a window or an
// offscreen surface.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/BackBufferProbe.h"
#include "engine/render/CoverPlanner.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/TextRasteriser.h"
#include "engine/render/TurnedCopies.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class ImageFile;

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws into the window: an accelerated renderer with vsync where there is one, else the
    // software renderer. Null (with a log line) when no renderer can be made.
    static std::unique_ptr<SdlRenderDevice> createForWindow(SDL_Window* window);
    // Draws into a surface of width x height pixels with the software renderer; needs no display.
    static std::unique_ptr<SdlRenderDevice> createOffscreen(int width, int height);
    ~SdlRenderDevice() override;

    RefPtr<Texture> loadTexture(const std::string& fullPath) override;
    bool readsPixelFiles() const override;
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
    // How many turned pictures are kept turned (tests look).
    int keptTurnedPictures() const;
    // How many stretched copies of pictures were made so far (tests look).
    unsigned long long stretchedCopiesMade() const { return scaled_.made(); }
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
    // Where frames are kept between presents: the window itself for the software renderer, or
    // for others whose back buffer is found to keep its pixels across presents, else a texture of
    // the output's size (null while it cannot be made: frames are then drawn whole).
    bool keepsPixels();
    // `tex` is the picture's pixels, null for one not read yet. The copy holds the tint's colour
    // (multiplied in as a copy onto the frame multiplies it) when `tinted` comes back true.
    SDL_Texture* scaledCopy(SDL_Texture* tex, const Texture* texture, const SDL_Rect& src, int w, int h,
                            const SDL_Color& tint, bool& tinted);
    // Lets go of kept copies that no frame has drawn for a while (frames drawn in parts use them
    // only where something changed, so a copy may be made again later).
    void dropStaleCopies();
    // The picture's pixels, read from its file first when they are not yet; null when it has none.
    SDL_Texture* pixelsOf(const Texture* texture);
    void dropUnusedScaledCopies();
    // What one quad (four frame-space vertices in drawing order) draws: an image copy or a filled
    // rectangle, or triangles when it is not a rectangle on screen with one tint. `cut` tells
    // whether a clip rectangle will be set while it is drawn.
    struct RectPlan;
    // `tex` is the picture's pixels; one read when first drawn is read here if the plan needs it.
    RectPlan planRectangle(SDL_Texture*& tex, const Texture* texture, const SDL_Vertex* quad, bool cut);
    // The picture turned (or mirrored) as the plan says, kept from the second time it is drawn so:
    // null the first time, or when it cannot be made. `at` gets where it goes, from the plan's
    // dst's corner, and its size.
    SDL_Texture* turnedCopy(SDL_Texture* tex, const Texture* texture, const RectPlan& plan, SDL_Rect& at);
    void drawRectangle(SDL_Texture* tex, const RectPlan& plan);
    // Whether every texel of `src` in the picture is opaque (known only where a lock hands out
    // the texture's pixels; remembered per picture and part).
    bool opaqueIn(const Texture* texture, SDL_Texture* tex, const SDL_Rect& src);
    // Whether a stretched copy is opaque throughout, where texture locks hand out no pixels:
    // read back once per part of a picture (a copy under kReadBackArea pixels counts as
    // translucent); the copies and their reads are declared below with the region key.
    static constexpr int kReadBackArea = 32 * 32;
    static constexpr size_t kMostReadBack = 4096;
    // Changed areas are being drawn (reading back costs a wait, which the first frame is spared).
    bool drawingAreas_ = false;
    void drawTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices, const int* indices,
                       int indexCount);
    RefPtr<Texture> textureFromSurface(SDL_Surface* surface, const std::string& what);
    // A texture of w x h ARGB8888 pixels that `fill` writes (pixels, pitch in bytes); null when
    // it cannot be made or `fill` fails (which logs why).
    RefPtr<Texture> textureOfPixels(int w, int h, bool opaque, const std::string& what,
                                    const std::function<bool(void*, int)>& fill);
#if ENGINE_DIRECT_DECODE
    // A texture of the opened file's pixels, decoded straight into it; null (logged) on failure.
    RefPtr<Texture> decodedTexture(ImageFile& file);
    // Whether the plan's picture, not read yet, is stretched straight into the offscreen frame.
    bool streamsIntoFrame(const Texture* texture, const RectPlan& plan, bool cut) const;
    void streamIntoFrame(const RectPlan& plan);
    // The JPEG stretched to w x h as it is decoded, never held at its own size; null (logged) on failure.
    SDL_Texture* stretchedJpeg(const std::string& fullPath, int w, int h);
    // Pictures of at least this many pixels may wait to be read until they are drawn.
    static constexpr long long kWaitingPictureArea = 512 * 512;
#endif
    // Textures of at least this many bytes give back the pages nothing can show once filled.
    static constexpr long long kSparsePictureBytes = 4LL << 20;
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
    bool changesOnly_ = false;
    bool drew_ = false;
    bool presentDue_ = false;
    bool software_ = false;
    // Texture locks hand out the texture's own pixels (the software renderer), not a copy.
    bool lockable_ = false;
    bool targetFailed_ = false;
    BackBufferProbe backBuffer_;
    bool opengl_ = false; // SDL's desktop OpenGL renderer
    // An accelerated renderer whose driver shades every pixel on the CPU (Mesa's llvmpipe).
    bool cpuShaded_ = false;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    FrameDamage damage_;
    // The mapping of the last frame (output size and the view's transform): another means a
    // frame drawn whole.
    float mapping_[6] = {};
    std::vector<Rect> areas_;
    // Pictures stretched once to their size on screen, for exact partial redraws on the
    // software renderer; a whole frame lets go of those it did not use.
    using ScaledKey = ScaledCopies::Key;
    bool prescale_ = false;
    ScaledCopies scaled_;
    // Whether a picture stretched to w x h is stretched once and kept although prescale_ is off
    // (offscreen frames drawn whole), and the big ones drawn so in this and the last whole frame.
    // `cut`: a clip rectangle will be set while it is drawn.
    bool stretchesOnce(const ScaledKey& key, int w, int h, bool cut);
    std::set<ScaledKey> bigDrawn_, bigDrawnBefore_;
    // The alpha each tinted picture was last drawn with, and in which frame (the colour's place in
    // the key holds the tint without its alpha).
    struct AlphaSeen {
        int alpha = -1;
        unsigned long long frame = 0;
    };
    std::map<ScaledKey, AlphaSeen> alphaSeen_;
    // The tinted copies made of each picture at a size (the key's colour is 0) since a frame: a
    // picture that made kTintsKept of them within kTintWindow frames is tinted as it is copied.
    struct TintsMade {
        int made = 0;
        unsigned long long since = 0;
    };
    std::map<ScaledKey, TintsMade> tintsMade_;
    static constexpr int kTintsKept = 8;
    static constexpr unsigned long long kTintWindow = 60;
    TurnedCopies turned_;
    // Frames drawn, the clock of the kept copies.
    unsigned long long framesDrawn_ = 0;
    // Parts of pictures found opaque or not, with whether the last whole frame used them.
    struct Opacity {
        bool opaque = false;
        bool used = false;
    };
    using RegionKey = std::tuple<unsigned long long, int, int, int, int>;
    std::map<RegionKey, Opacity> opaqueRegions_;
    bool copyIsOpaque(SDL_Texture* copy, const RegionKey& key);
    std::map<RegionKey, bool> copyOpaque_;
    // Scratch of drawList: each piece to draw, and what the pieces above it cover.
    struct Piece;
    std::vector<Piece> pieces_;
    CoverPlanner covers_;
    // Scratch of partial frames: each piece's pixel bounds, and the pieces of one changed area.
    std::vector<SDL_Rect> itemAreas_;
    DrawList partial_;
    // Textures outlive the device in caches; they must not free what SDL_DestroyRenderer freed.
    std::shared_ptr<Life> life_;
    std::set<std::string> failedFiles_;
    // Big textures filled before a window's first present, whose unseen pages are given back
    // right after it (offscreen, at once).
    std::vector<RefPtr<Texture>> unseenPending_;
    bool presented_ = false;
    void releaseUnseenPages();
    // Declared after the failures it shares.
    TextRasteriser text_;
};

} // namespace engine
