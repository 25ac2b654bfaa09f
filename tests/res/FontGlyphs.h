// Looks up glyphs in a TrueType font's Unicode character map (formats 4 and 12), so a
// test can tell whether the game font can draw every character of the game's texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The glyph index a TrueType font's Unicode cmap gives a character (0: no glyph).
class FontGlyphs {
  public:
    // Walks the table directory to find the cmap table, then picks the subtables glyph() can read.
    // Whatever is not found keeps offset 0, which means absent.
    explicit FontGlyphs(std::string data) : font_(std::move(data))
    {
        if (font_.size() < 12) return;
        const uint32_t tables = at(4, 2);
        for (uint32_t t = 0; t < tables && 12 + 16 * (t + 1) <= font_.size(); ++t) {
            // A directory record is 16 bytes: tag, checksum, offset, length. The offset therefore
            // sits 8 bytes in.
            if (font_.compare(12 + 16 * t, 4, "cmap") == 0) cmap_ = at(12 + 16 * t + 8, 4);
        }
        if (!cmap_ || cmap_ + 4 > font_.size()) return;
        const uint32_t subtables = at(cmap_ + 2, 2);
        for (uint32_t i = 0; i < subtables; ++i) {
            const size_t rec = cmap_ + 4 + 8 * i;
            const uint32_t platform = at(rec, 2), encoding = at(rec + 2, 2);
            // Subtable offsets count from the start of the cmap table, not of the file.
            const size_t sub = cmap_ + at(rec + 4, 4);
            const uint32_t format = at(sub, 2);
            // Encoding 10 covers all of Unicode, encoding 1 only the characters up to U+FFFF.
            if (platform == 3 && encoding == 10 && format == 12) format12_ = sub;
            if (platform == 3 && encoding == 1 && format == 4) format4_ = sub;
        }
    }

    bool usable() const { return format12_ || format4_; }

    uint32_t glyph(uint32_t cp) const
    {
        // Format 12 wins when both exist, and a miss in it does not fall back to format 4.
        if (format12_) {
            const uint32_t groups = at(format12_ + 12, 4);
            for (uint32_t g = 0; g < groups; ++g) {
                const size_t group = format12_ + 16 + 12 * g;
                const uint32_t first = at(group, 4), last = at(group + 4, 4);
                // A group from 0x41 with first glyph 36 gives 0x43 the glyph 36 + 2 = 38.
                if (cp >= first && cp <= last) return at(group + 8, 4) + (cp - first);
            }
            return 0;
        }
        if (!format4_ || cp > 0xFFFF) return 0;
        const uint32_t segments = at(format4_ + 6, 2) / 2;
        // The extra 2 skips the padding word between the end codes and the start codes.
        const size_t ends = format4_ + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                     offsets = deltas + 2 * segments;
        for (uint32_t s = 0; s < segments; ++s) {
            // Segments are sorted by end code, so the first one ending at or after cp is the only
            // candidate.
            if (cp > at(ends + 2 * s, 2)) continue;
            const uint32_t start = at(starts + 2 * s, 2);
            if (cp < start) return 0;
            const uint32_t delta = at(deltas + 2 * s, 2), offset = at(offsets + 2 * s, 2);
            // The sum wraps at 16 bits: 0x41 + 0xFFE3 = 0x10024 becomes glyph 0x24.
            if (offset == 0) return (cp + delta) & 0xFFFF;
            // The offset counts in bytes from its own entry in the offsets array.
            const uint32_t g = at(offsets + 2 * s + offset + 2 * (cp - start), 2);
            return g == 0 ? 0 : (g + delta) & 0xFFFF;
        }
        return 0;
    }

  private:
    uint32_t at(size_t offset, int bytes) const
    {
        uint32_t v = 0;
        // Bytes past the end of the font read as 0, so a truncated file yields zeros instead of an
        // overrun.
        for (int i = 0; i < bytes; ++i)
            v = offset + i < font_.size() ? (v << 8) | static_cast<unsigned char>(font_[offset + i]) : v << 8;
        return v;
    }

    std::string font_;
    size_t cmap_ = 0, format12_ = 0, format4_ = 0;
};
