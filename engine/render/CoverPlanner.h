// Which parts of a frame's pieces are worth drawing: from the top down, what opaque pieces cover
// need not be drawn below them. Pure geometry on pixel rectangles, so it is tested without SDL.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A rectangle of whole pixels, laid out as SDL's (left, top, width, height).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class CoverPlanner {
  public:
    // At most this many covers are kept (the largest), and a piece cut into more parts than this
    // is drawn whole.
    static constexpr size_t kMostCovers = 32, kMostParts = 16;

    // Starts a frame: no covers, no parts.
    void begin();
    // The next piece down: its pixel bounds, whether it is opaque wherever it draws (`covers`) and
    // whether drawing it clipped to parts of itself leaves its pixels as whole (`exactWhenCut`).
    // Returns how it is drawn: whole (-1), not at all (0), or only within the `firstPart`..
    // parts() given back.
    int place(const PixelRect& bounds, bool covers, bool exactWhenCut, int& firstPart);
    const std::vector<PixelRect>& parts() const { return parts_; }

    // The overlap of a and b; false when either is empty or they do not overlap (as SDL's).
    static bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out);
    // r less c, as up to four rectangles appended to `out`; false (nothing appended) when c misses r.
    static bool subtract(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out);

  private:
    void addCover(const PixelRect& c);

    std::vector<PixelRect> covers_, parts_, rest_, restNext_;
};

} // namespace engine
