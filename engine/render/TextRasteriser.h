// The render device's text: a request drawn into a surface of white pixels whose alpha holds the
// glyphs, through SDL_ttf, with the fonts it opened kept open.
#pragma once

#include "engine/render/RenderDevice.h"

#include <map>
#include <set>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextRasteriser {
  public:
    // `failedFiles` is the device's record of files already named in the log (shared, so a font is
    // named once whoever asks for it).
    explicit TextRasteriser(std::set<std::string>& failedFiles);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    // The text as an ARGB8888 surface the caller frees; null for no text or a font that cannot
    // draw (logged once).
    SDL_Surface* render(const TextRequest& request);

  private:
    TTF_Font* font(const std::string& path, int pixelSize);
    void logOnce(const std::string& file, const std::string& message);

    std::set<std::string>& failedFiles_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine
