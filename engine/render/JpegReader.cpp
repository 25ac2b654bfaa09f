// libjpeg driven for the render device: errors jump back out of the library, rows come as
// ARGB8888 words, and a big picture is stretched while it is decoded.
#include "engine/render/JpegReader.h"

#include <SDL_endian.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

void jpegFailed(j_common_ptr info)
{
    auto* reader = reinterpret_cast<JpegReader*>(info->client_data);
    (*info->err->format_message)(info, reader->message);
    std::longjmp(reader->failed, 1);
}

// A file cut short or with damaged data decodes, the rest grey: libjpeg only warns of it.
void jpegWarning(j_common_ptr info, int level)
{
    auto* reader = reinterpret_cast<JpegReader*>(info->client_data);
    if (level < 0 && reader->warning[0] == 0) (*info->err->format_message)(info, reader->warning);
}

} // namespace

std::string jpegDamage(const JpegReader* r, const std::string& path)
{
    return "Image " + path + " is damaged (" + r->warning + "); what could be read of it is shown";
}

// Opens the file and reads its header; false (with `message` set) when it is no JPEG libjpeg
// reads, or one of colours it cannot give as 32-bit pixels (CMYK), which `message` leaves empty.
bool jpegBegin(JpegReader* r, const char* path)
{
    r->message[0] = 0;
    r->warning[0] = 0;
    r->created = false;
    r->file = std::fopen(path, "rb");
    if (!r->file) return false;
    r->info.err = jpeg_std_error(&r->errors);
    r->errors.error_exit = jpegFailed;
    r->errors.emit_message = jpegWarning;
    r->info.client_data = r;
    if (setjmp(r->failed)) return false;
    jpeg_create_decompress(&r->info);
    r->created = true;
    jpeg_stdio_src(&r->info, r->file);
    jpeg_read_header(&r->info, TRUE);
    const J_COLOR_SPACE space = r->info.jpeg_color_space;
    if (space != JCS_YCbCr && space != JCS_RGB && space != JCS_GRAYSCALE) return false;
    // ARGB8888 words, blue first in memory on little-endian machines.
    r->info.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&r->info);
    return true;
}

bool jpegRows(JpegReader* r, unsigned char* pixels, int pitch)
{
    if (setjmp(r->failed)) return false;
    while (r->info.output_scanline < r->info.output_height) {
        JSAMPROW row = pixels + static_cast<size_t>(r->info.output_scanline) * static_cast<size_t>(pitch);
        jpeg_read_scanlines(&r->info, &row, 1);
    }
    jpeg_finish_decompress(&r->info);
    return true;
}

void jpegEnd(JpegReader* r)
{
    if (r->created) jpeg_destroy_decompress(&r->info);
    if (r->file) std::fclose(r->file);
    r->created = false;
    r->file = nullptr;
}

// Decodes the rows into `out` stretched to a picture of h rows as they come (rows firstRow to
// firstRow + rowCount of it, `w` columns each: those that `xs` and `xw` describe), linearly in both
// directions with pixel centres on pixel centres as SDL stretches, holding two of the picture's
// rows (`rows`, two rows' bytes) and never the whole picture. `xs` and `xw` are, for each column,
// the left one of the two source columns it reads and the right one's weight of 256. `mid` and
// `midG` hold a row blended between its two source rows, red and blue in the two halves of a
// 64-bit word, green alone, unrounded: the sums are those of blending across first.
bool jpegStretch(JpegReader* r, unsigned char* out, int pitch, int w, int h, int firstRow, int rowCount,
                 unsigned char* rows, const int* xs, const int* xw, uint64_t* mid, uint32_t* midG)
{
    if (setjmp(r->failed)) return false;
    const int sw = static_cast<int>(r->info.output_width), sh = static_cast<int>(r->info.output_height);
    const size_t rowBytes = static_cast<size_t>(sw) * 4;
    int lastY0 = -1, lastWy = -1;
    for (int y = firstRow; y < firstRow + rowCount; ++y) {
        float fy = (static_cast<float>(y) + 0.5f) * static_cast<float>(sh) / static_cast<float>(h) - 0.5f;
        fy = std::min(std::max(fy, 0.0f), static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, sh - 1);
        const uint32_t wy = static_cast<uint32_t>(std::lround((fy - static_cast<float>(y0)) * 256.0f));
        // Row n is kept in buffer n % 2: once row y1 is read, the two buffers hold y1 and the one
        // before it, which is y0.
        while (static_cast<int>(r->info.output_scanline) <= y1) {
            JSAMPROW row = rows + (r->info.output_scanline % 2) * rowBytes;
            jpeg_read_scanlines(&r->info, &row, 1);
        }
        if (y0 != lastY0 || static_cast<int>(wy) != lastWy) {
            const unsigned char* top = rows + (y0 % 2) * rowBytes;
            const unsigned char* bottom = rows + (y1 % 2) * rowBytes;
            for (int i = 0; i < sw; ++i) {
                uint32_t t, b;
                std::memcpy(&t, top + 4 * i, 4);
                std::memcpy(&b, bottom + 4 * i, 4);
                const uint32_t rb = (t & 0x00FF00FFu) * (256 - wy) + (b & 0x00FF00FFu) * wy;
                mid[i] = (rb & 0xFFFFu) | (static_cast<uint64_t>(rb >> 16) << 32);
                midG[i] = ((t >> 8) & 0xFFu) * (256 - wy) + ((b >> 8) & 0xFFu) * wy;
            }
            lastY0 = y0;
            lastWy = static_cast<int>(wy);
        }
        unsigned char* dst = out + static_cast<size_t>(y - firstRow) * static_cast<size_t>(pitch);
        for (int x = 0; x < w; ++x) {
            const int left = xs[x], right = std::min(left + 1, sw - 1);
            const uint32_t wx = static_cast<uint32_t>(xw[x]);
            const uint64_t rb = mid[left] * (256 - wx) + mid[right] * wx + 0x0000800000008000ull;
            const uint32_t g = midG[left] * (256 - wx) + midG[right] * wx + 0x8000u;
            const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>((rb >> 32) & 0xFF0000u) |
                                   ((g >> 8) & 0xFF00u) | static_cast<uint32_t>((rb >> 16) & 0xFFu);
            std::memcpy(dst + 4 * x, &pixel, 4);
        }
    }
    // The rows below the last one read are not needed; when none is left, the file's end is
    // read, so that a file cut short there is noticed.
    if (r->info.output_scanline == r->info.output_height)
        jpeg_finish_decompress(&r->info);
    else
        jpeg_abort_decompress(&r->info);
    return true;
}

} // namespace engine
