// Which whole memory pages of a picture's 32-bit pixels no drawing can ever show, so that they can
// be given back to the system (they read as zeros afterwards): pages of zeros, and pages whose
// pixels are all transparent and lie two pixels or more from any pixel that is not. A transparent
// pixel's colour shows only when a stretch or a turn blends it with a visible neighbour (every
// filter here reads a 2 x 2 block), so zeroing it farther away changes no frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class UnseenPages {
  public:
    // The byte ranges (start, length) within `pixels`, each a run of whole pages of `pageSize`
    // bytes, that may go. `pixels` holds `height` rows of `pitch` bytes, `width` ARGB8888 words
    // each (alpha in the top byte); `address` is where they lie, for the pages' boundaries.
    // Transparent pages count only where rows are whole pages apart (pitch a multiple of the page
    // and no padding); elsewhere only pages of zeros go.
    // `zerosOnly` looks at pages of zeros alone (a quick look: most pages stop at their first word).
    static std::vector<std::pair<size_t, size_t>> find(const uint32_t* pixels, uintptr_t address, int width,
                                                       int height, size_t pitch, size_t pageSize,
                                                       bool zerosOnly = false);
    // Gives the pages that find() names back to the system (Linux); the rest is untouched.
    static void release(void* pixels, int width, int height, size_t pitch, bool zerosOnly = false);
};

} // namespace engine
