// The render device: loads images, rasterises text and draws a frame's draw list. The SDL device
// draws into the window (or an offscreen surface when headless); the null device makes
// size-only textures so that logic tests need no video at all.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

class DrawList;
class GLView;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A request for one block of text rendered white on transparent, in device pixels.
struct TextRequest {
    std::string fontPath; // full path of a true-type font
    float fontSizePx = 12;
    std::string text;        // UTF-8
    float maxWidthPx = 0;    // 0: no wrapping; otherwise lines wrap at word (or Hangul syllable) breaks
    float lineSpacingPx = 0; // extra space between lines
    TextHAlignment hAlign = TextHAlignment::Left;
    float emboldenPx = 0; // strokes thickened by this much on every side (the picture grows alike)
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // A texture of the image file at fullPath (PNG or JPEG), or null with a log line naming the file.
    virtual RefPtr<Texture> loadTexture(const std::string& fullPath) = 0;
    // Whether loadTexture reads pixel files (engine/render/PixelFile.h), which an atlas may name
    // beside its PNG: they load several times faster.
    virtual bool readsPixelFiles() const { return false; }
    // The text as one white texture, lines aligned within the widest line; null with a log line
    // when the font cannot be opened. An empty text gives a null texture without a log line.
    virtual RefPtr<Texture> renderText(const TextRequest& request) = 0;
    // Clears the frame and draws the list; coordinates go through the view's design resolution.
    virtual void drawFrame(const DrawList& list, const GLView& view) = 0;
    // Saves the last drawn frame as PNG; false with a log line on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Shows the drawn frame on screen (a no-op offscreen).
    virtual void present() = 0;

    static RenderDevice* current();
    // The device everyone draws with; a null device is used while none is set.
    static void setCurrent(RenderDevice* device);
};

} // namespace engine
