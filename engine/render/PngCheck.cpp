// A PNG is its eight-byte signature and then chunks: a big-endian length, a four-letter type, the
// data and a CRC-32 of type and data; the IEND chunk ends it.
#include "engine/render/PngCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>
#include <zlib.h>

namespace engine {
namespace {

uint32_t be32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The largest chunk a PNG may declare (2^31 - 1 by the format); a picture of the game is far
// smaller, so a chunk is read in pieces of this.
constexpr size_t kPiece = 1 << 16;

} // namespace

std::string PngCheck::check(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("it cannot be opened (") + std::strerror(errno) + ")";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8) || std::memcmp(head, kSignature, 8) != 0)
        return "it is not a PNG image";
    std::vector<unsigned char> piece(kPiece);
    for (int chunks = 0;; ++chunks) {
        if (!in.read(reinterpret_cast<char*>(head), 8))
            return chunks == 0 ? "it is cut short after its signature" : "it is cut short before its end";
        uint32_t length = be32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (length > 0x7FFFFFFFu) return "its " + type + " chunk has an impossible length";
        uLong crc = crc32(0L, head + 4, 4);
        while (length > 0) {
            const size_t n = std::min<size_t>(length, kPiece);
            if (!in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(n)))
                return "it is cut short in its " + type + " chunk";
            crc = crc32(crc, piece.data(), static_cast<uInt>(n));
            length -= static_cast<uint32_t>(n);
        }
        unsigned char stored[4];
        if (!in.read(reinterpret_cast<char*>(stored), 4)) return "it is cut short in its " + type + " chunk";
        if (be32(stored) != static_cast<uint32_t>(crc))
            return "its " + type + " chunk does not match its checksum";
        if (type == "IEND") return "";
    }
}

} // namespace engine
