// JPEG files read through libjpeg, as 32-bit pixels at their own size or stretched as they are
// decoded; the render device puts what they give into textures.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <string>
// After the standard headers it needs (FILE, size_t).
#include <cstdio>
#include <jpeglib.h>

namespace engine {

// libjpeg reports a broken file by calling error_exit, which must not return: it jumps back to
// the setjmp of the call that failed. The calls below keep only plain data in their frames, so
// jumping out of them skips no destructor.
struct JpegReader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX]; // the first thing found wrong in a file that still decodes
    FILE* file;
    bool created;
};

// The line logged for a file that decoded with damage.
std::string jpegDamage(const JpegReader* r, const std::string& path);
// Opens the file and reads its header; false (with `message` set, or left empty for colours
// libjpeg cannot give as 32-bit pixels) when it cannot be decoded.
bool jpegBegin(JpegReader* r, const char* path);
// Decodes every row into ARGB8888 pixels; false (with `message` set) on failure.
bool jpegRows(JpegReader* r, unsigned char* pixels, int pitch);
void jpegEnd(JpegReader* r);
// Decodes the rows stretched to h rows, of which it writes rowCount from firstRow, `w` columns
// each (see the definition for the scratch it takes).
bool jpegStretch(JpegReader* r, unsigned char* out, int pitch, int w, int h, int firstRow, int rowCount,
                 unsigned char* rows, const int* xs, const int* xw, uint64_t* mid, uint32_t* midG);

} // namespace engine
