// The pages a picture may give back: zeroing them changes no pixel that a 2 x 2 filter reads
// together with a visible one, wherever the pages' boundaries fall, and only pages of zeros go
// where rows are not whole pages apart.
#include "engine/render/UnseenPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr size_t kPage = 256; // bytes: 64 pixels, so a 128-wide row is two pages

// A 128 x 48 picture: transparent white (a colour that must not show where it matters), a
// visible sprite, a lone visible pixel and a band of zeros.
std::vector<uint32_t> picture(int w, int h)
{
    std::vector<uint32_t> p(static_cast<size_t>(w) * static_cast<size_t>(h), 0x00FFFFFFu);
    auto at = [&](int x, int y) -> uint32_t& {
        return p[static_cast<size_t>(y) * static_cast<size_t>(w) + x];
    };
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 50; ++x)
            at(x, y) = 0xFF102030u;
    at(100, 30) = 0x80405060u;
    for (int y = 40; y < 44; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = 0;
    return p;
}

// The picture with the found ranges zeroed, as the system gives them back.
std::vector<uint32_t> released(const std::vector<uint32_t>& p, uintptr_t address,
                               const std::vector<std::pair<size_t, size_t>>& runs)
{
    std::vector<uint32_t> q = p;
    auto* bytes = reinterpret_cast<unsigned char*>(q.data());
    for (const auto& [start, length] : runs) {
        EXPECT_EQ((address + start) % kPage, 0u) << "a run starts inside a page";
        EXPECT_EQ(length % kPage, 0u);
        for (size_t i = start; i < start + length; ++i)
            bytes[i] = 0;
    }
    return q;
}

TEST(UnseenPagesTest, NoPixelReadBesideAVisibleOneChangesWhereverPagesBegin)
{
    const int w = 128, h = 48;
    const std::vector<uint32_t> p = picture(w, h);
    // Pages that begin at each row's start, a quarter into a page and just before a boundary.
    for (uintptr_t shift : {uintptr_t{0}, uintptr_t{64}, uintptr_t{252}}) {
        const uintptr_t address = 0x100000 + shift;
        const auto runs = UnseenPages::find(p.data(), address, w, h, static_cast<size_t>(w) * 4, kPage);
        const std::vector<uint32_t> q = released(p, address, runs);
        size_t gone = 0;
        for (const auto& run : runs)
            gone += run.second;
        // Most of it is empty: far more than the band of zeros goes.
        EXPECT_GT(gone, static_cast<size_t>(w) * 4 * 20) << "shift " << shift;
        // Every 2 x 2 block with a visible pixel in it reads as before.
        for (int y = 0; y + 1 < h; ++y)
            for (int x = 0; x + 1 < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                const size_t block[4] = {i, i + 1, i + w, i + w + 1};
                bool visible = false;
                for (size_t k : block)
                    visible = visible || (p[k] >> 24) != 0;
                if (!visible) continue;
                for (size_t k : block)
                    ASSERT_EQ(q[k], p[k]) << "shift " << shift << ": pixel " << k % w << "," << k / w;
            }
    }
}

TEST(UnseenPagesTest, WithoutWholePageRowsOnlyPagesOfZerosGo)
{
    const int w = 100, h = 48; // 400 bytes of pixels in rows 512 apart
    const size_t pitch = 512;
    std::vector<uint32_t> p(pitch / 4 * h, 0x00FFFFFFu);
    for (int y = 20; y < 30; ++y)
        for (size_t x = 0; x < pitch / 4; ++x)
            p[static_cast<size_t>(y) * (pitch / 4) + x] = 0;
    const auto runs = UnseenPages::find(p.data(), 0x200000, w, h, pitch, kPage);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 20 * pitch);
    EXPECT_EQ(runs[0].second, 10 * pitch);

    // Nothing to look at, or pages too small to be real: nothing goes.
    EXPECT_TRUE(UnseenPages::find(nullptr, 0, w, h, pitch, kPage).empty());
    EXPECT_TRUE(UnseenPages::find(p.data(), 0x200000, 0, h, pitch, kPage).empty());
    EXPECT_TRUE(UnseenPages::find(p.data(), 0x200000, w, h, pitch, 12).empty());
}

} // namespace
