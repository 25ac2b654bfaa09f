// Reading pixel files: a header in a zstd skippable frame, then one zstd frame of ARGB8888 pixels.
#include "engine/render/PixelFile.h"

#include <zstd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Puts the word together byte by byte, so the result does not depend on the machine's byte order
// and p needs no alignment. Four bytes must be readable at p; 50 2A 4D 18 gives 0x184D2A50.
uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Widens each side before multiplying, so the product is not computed in int. The largest size
// readHeader accepts, 16384 x 16384, gives 1073741824 bytes.
size_t pixelBytes(const PixelFile::Header& h)
{
    return static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4;
}

} // namespace

bool PixelFile::hasMagic(const unsigned char* data, size_t size)
{
    return size >= 4 && le32(data) == kFrameMagic;
}

std::string PixelFile::readHeader(const unsigned char* data, size_t size, Header& header)
{
    if (!hasMagic(data, size)) return "it is not a pixel file";
    // Must come before the field reads below, which reach as far as data[23].
    if (size < kHeaderSize) return "it is cut short in its header";
    const unsigned char* h = data + 8;
    // A skippable frame's length field leaves out its own first 8 bytes, so it must say 24 - 8 =
    // 16.
    if (le32(data + 4) != kHeaderSize - 8 || std::memcmp(h, "MWPX", 4) != 0) return "its header is not ours";
    if (h[4] != kVersion)
        return "it is of version " + std::to_string(h[4]) + ", not " + std::to_string(kVersion);
    if (h[5] != kFormatArgb8888) return "its pixel format " + std::to_string(h[5]) + " is unknown";
    if ((h[6] & ~kFlagOpaque) != 0 || h[7] != 0) return "its header has unknown flags";
    const uint32_t w = le32(h + 8), ht = le32(h + 12);
    if (w == 0 || ht == 0 || w > kMaxSide || ht > kMaxSide)
        return "its size " + std::to_string(w) + " x " + std::to_string(ht) + " is out of range";
    // The header is filled before the last checks because pixelBytes needs it, so after a
    // non-empty result its values must not be used.
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(ht);
    header.opaque = (h[6] & kFlagOpaque) != 0;
    // The frame's own header says how many bytes it holds; it must be the picture, exactly.
    const unsigned long long declared = ZSTD_getFrameContentSize(data + kHeaderSize, size - kHeaderSize);
    // Both special results are huge unsigned values; tested first, they are not reported below as
    // a byte count.
    if (declared == ZSTD_CONTENTSIZE_ERROR) return "its pixels are not a zstd frame or are cut short";
    if (declared == ZSTD_CONTENTSIZE_UNKNOWN) return "its pixels' frame does not give its size";
    if (declared != pixelBytes(header))
        return "its pixels' frame holds " + std::to_string(declared) + " bytes, not the " +
               std::to_string(pixelBytes(header)) + " of " + std::to_string(w) + " x " + std::to_string(ht) +
               " pixels";
    return "";
}

// Needs the same bytes and header that readHeader accepted: with fewer than kHeaderSize bytes, the
// subtraction for frameSize would wrap around.
std::string PixelFile::decode(const unsigned char* data, size_t size, const Header& header,
                              unsigned char* pixels, size_t pitch)
{
    const size_t row = static_cast<size_t>(header.width) * 4, total = pixelBytes(header);
    const unsigned char* frame = data + kHeaderSize;
    const size_t frameSize = size - kHeaderSize;
    // Exactly one frame, to the file's end: anything after it is damage too.
    const size_t used = ZSTD_findFrameCompressedSize(frame, frameSize);
    if (ZSTD_isError(used)) return "its pixels are cut short or damaged";
    if (used != frameSize) return "it has " + std::to_string(frameSize - used) + " bytes after its pixels";
    // Straight into the rows when they lie end to end (the textures' own pitch), else through one
    // buffer of the picture's size.
    std::vector<unsigned char> packed;
    unsigned char* out = pixels;
    if (pitch != row) {
        packed.resize(total);
        out = packed.data();
    }
    ZSTD_DCtx* context = ZSTD_createDCtx();
    if (!context) return "out of memory";
    // total is the room at out, so a frame that unpacks to more than its header declared ends in
    // an error instead of running past the buffer.
    const size_t got = ZSTD_decompressDCtx(context, out, total, frame, frameSize);
    ZSTD_freeDCtx(context);
    if (ZSTD_isError(got)) return std::string("its pixels are damaged (") + ZSTD_getErrorName(got) + ")";
    if (got != total) return "its pixels are cut short";
    // Only the pixels of each row are copied. With width 3 and pitch 16, 12 bytes go to offsets 0,
    // 16, 32 and so on, and the 4 bytes of padding stay untouched.
    if (out != pixels)
        for (int y = 0; y < header.height; ++y)
            std::memcpy(pixels + static_cast<size_t>(y) * pitch, out + static_cast<size_t>(y) * row, row);
    // Reverses each pixel in place, from blue, green, red, alpha to alpha, red, green, blue. It
    // steps by pitch, so it serves both the direct and the copied rows.
    if constexpr (std::endian::native == std::endian::big) {
        for (int y = 0; y < header.height; ++y) {
            auto* p = pixels + static_cast<size_t>(y) * pitch;
            for (size_t x = 0; x < row; x += 4) {
                std::swap(p[x], p[x + 3]);
                std::swap(p[x + 1], p[x + 2]);
            }
        }
    }
    return "";
}

bool PixelFile::readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "it cannot be opened";
        return false;
    }
    // One read of the known size: the file is read once, into one buffer.
    bool failed = std::fseek(f, 0, SEEK_END) != 0;
    const long length = failed ? -1 : std::ftell(f);
    failed = failed || length < 0 || std::fseek(f, 0, SEEK_SET) != 0;
    if (!failed) {
        // An empty file succeeds with an empty buffer, which hasMagic then rejects. After a short
        // read the buffer keeps its full size, so its contents count only when true is returned.
        bytes.resize(static_cast<size_t>(length));
        failed = std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size();
    }
    std::fclose(f);
    if (failed) why = "it cannot be read";
    return !failed;
}

} // namespace engine
