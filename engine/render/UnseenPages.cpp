// Pages of a picture told unseen from its alpha, row segment by row segment, each segment looked at
// once however many pages ask about it.
#include "engine/render/UnseenPages.h"

#include <algorithm>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define ENGINE_GIVES_PAGES_BACK 1
#endif

namespace engine {

namespace {

// How far from a visible pixel a transparent one may still be read with it: a 2 x 2 filter
// reaches one pixel; one more keeps rounding in the stretches' fixed-point steps safe.
constexpr int kReach = 2;

bool allZero(const unsigned char* p, size_t n)
{
    for (size_t i = 0; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w) return false;
    }
    return true;
}

} // namespace

std::vector<std::pair<size_t, size_t>> UnseenPages::find(const uint32_t* pixels, uintptr_t address, int width,
                                                         int height, size_t pitch, size_t pageSize,
                                                         bool zerosOnly)
{
    std::vector<std::pair<size_t, size_t>> runs;
    if (!pixels || width <= 0 || height <= 0 || pageSize < 64 || pageSize % 8) return runs;
    const size_t bytes = pitch * static_cast<size_t>(height);
    const uintptr_t first = (address + pageSize - 1) / pageSize * pageSize;
    const uintptr_t end = (address + bytes) / pageSize * pageSize;
    if (end <= first) return runs;
    const auto* base = reinterpret_cast<const unsigned char*>(pixels);

    // Rows that are whole pages apart cut into the same segments at the same columns: between the
    // row's start, each page boundary within it, and its end.
    const bool byRows = !zerosOnly && pitch == static_cast<size_t>(width) * 4 && pitch % pageSize == 0;
    std::vector<int> cuts;
    if (byRows) {
        const size_t perPage = pageSize / 4;
        const size_t offset = (first - address) % pageSize / 4; // the first boundary's column
        cuts.push_back(0);
        for (size_t c = offset; c < static_cast<size_t>(width); c += perPage)
            if (c > 0) cuts.push_back(static_cast<int>(c));
        cuts.push_back(width);
    }
    const int segments = byRows ? static_cast<int>(cuts.size()) - 1 : 0;
    // Per row and segment: unknown, or whether it and kReach pixels either side are transparent.
    std::vector<signed char> clear(byRows ? static_cast<size_t>(height) * static_cast<size_t>(segments) : 0,
                                   -1);
    auto segmentClear = [&](int y, int s) {
        if (y < 0 || y >= height) return true;
        signed char& known =
            clear[static_cast<size_t>(y) * static_cast<size_t>(segments) + static_cast<size_t>(s)];
        if (known < 0) {
            const int x0 = std::max(0, cuts[static_cast<size_t>(s)] - kReach);
            const int x1 = std::min(width, cuts[static_cast<size_t>(s) + 1] + kReach);
            const uint32_t* row = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * pitch);
            // Alphas gathered sixteen at a time (a loop the compiler turns into vector code),
            // stopping at the first block with one that is not zero.
            uint32_t seen = 0;
            int x = x0;
            for (; x + 16 <= x1 && !seen; x += 16)
                for (int k = 0; k < 16; ++k)
                    seen |= row[x + k];
            for (; x < x1; ++x)
                seen |= row[x];
            known = (seen >> 24) == 0 ? 1 : 0;
        }
        return known == 1;
    };
    auto unseen = [&](uintptr_t page) {
        const unsigned char* p = base + (page - address);
        if (allZero(p, pageSize)) return true;
        if (!byRows) return false;
        // The segments the page holds (one, or the end of a row and the start of the next), each
        // clear together with the same columns kReach rows above and below.
        size_t at = page - address;
        const size_t stop = at + pageSize;
        while (at < stop) {
            const int y = static_cast<int>(at / pitch);
            const int x = static_cast<int>(at % pitch / 4);
            const int s = static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), x) - cuts.begin()) - 1;
            for (int dy = -kReach; dy <= kReach; ++dy)
                if (!segmentClear(y + dy, s)) return false;
            at = static_cast<size_t>(y) * pitch + static_cast<size_t>(cuts[static_cast<size_t>(s) + 1]) * 4;
        }
        return true;
    };
    size_t runStart = 0, runLength = 0;
    for (uintptr_t page = first; page < end; page += pageSize) {
        if (unseen(page)) {
            if (!runLength) runStart = page - address;
            runLength += pageSize;
            continue;
        }
        if (runLength) runs.emplace_back(runStart, runLength);
        runLength = 0;
    }
    if (runLength) runs.emplace_back(runStart, runLength);
    return runs;
}

void UnseenPages::release(void* pixels, int width, int height, size_t pitch, bool zerosOnly)
{
#if ENGINE_GIVES_PAGES_BACK
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    auto* base = static_cast<unsigned char*>(pixels);
    for (const auto& [start, length] :
         find(static_cast<const uint32_t*>(pixels), reinterpret_cast<uintptr_t>(pixels), width, height, pitch,
              static_cast<size_t>(pageSize), zerosOnly))
        madvise(base + start, length, MADV_DONTNEED);
#else
    (void)pixels;
    (void)width;
    (void)height;
    (void)pitch;
    (void)zerosOnly;
#endif
}

} // namespace engine
