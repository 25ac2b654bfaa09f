// Fuzz target: the pixel file reader on any bytes; a file it takes decodes without reading or
// writing outside its buffers, whatever the frame holds.
#include "engine/render/PixelFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::PixelFile::Header header;
    if (!engine::PixelFile::readHeader(data, size, header).empty()) return 0;
    if (header.width <= 0 || header.height <= 0) std::abort();
    // The header may declare any size up to the limit; only pictures that fit a fuzzer's memory
    // are decoded, at a pitch wider than the rows so both ways of writing them are taken.
    const size_t row = static_cast<size_t>(header.width) * 4;
    if (row * static_cast<size_t>(header.height) > (size_t{64} << 20)) return 0;
    for (size_t pitch : {row, row + 4}) {
        std::vector<unsigned char> pixels(pitch * static_cast<size_t>(header.height));
        engine::PixelFile::decode(data, size, header, pixels.data(), pitch);
    }
    return 0;
}
