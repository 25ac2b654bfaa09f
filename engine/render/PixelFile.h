// Pictures kept as the texture's own pixels, compressed: read with no per-pixel work (the format
// is described in docs/atlas-format.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PixelFile {
  public:
    // The file starts as a zstd skippable frame that holds this header, so the whole file is a
    // standard zstd stream (`zstd -d` gives the bare pixels); one zstd frame of the pixels follows.
    static constexpr uint32_t kFrameMagic = 0x184D2A50; // little-endian, the first skippable one
    static constexpr size_t kHeaderSize = 24;           // the skippable frame: 8 + 16 bytes
    static constexpr uint8_t kVersion = 1;
    // ARGB8888 words stored little-endian: blue, green, red, alpha in each pixel's four bytes,
    // the alpha straight (not premultiplied).
    static constexpr uint8_t kFormatArgb8888 = 1;
    static constexpr uint8_t kFlagOpaque = 1;
    // Far above any picture of the game; it keeps a damaged size from asking for gigabytes.
    static constexpr uint32_t kMaxSide = 16384;

    struct Header {
        int width = 0;
        int height = 0;
        bool opaque = false; // every alpha is 255
    };

    // True when the bytes start as a pixel file (before anything else is checked).
    static bool hasMagic(const unsigned char* data, size_t size);
    // Reads and checks the header and the pixels' frame size; "" or why the file is unusable.
    static std::string readHeader(const unsigned char* data, size_t size, Header& header);
    // Decompresses the pixels into `height` rows of `pitch` bytes (at least width x 4) as ARGB8888
    // words of this machine, checking the frame's checksum; "" or why it failed. On failure the
    // rows hold whatever was written before the fault was found.
    static std::string decode(const unsigned char* data, size_t size, const Header& header,
                              unsigned char* pixels, size_t pitch);
    // The whole file, or false with `why` set.
    static bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why);
};

} // namespace engine
