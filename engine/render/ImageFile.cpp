// Picture files told apart by their first bytes and decoded into the caller's pixels.
#include "engine/render/ImageFile.h"

#include "engine/render/JpegReader.h"
#include "engine/render/PixelFile.h"

#include <SDL_endian.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

// Recognises a picture file by its first bytes, reads its header, then decodes the rows straight
// into memory the caller holds. A successful open() leaves its state waiting in png_, jpeg_ or
// bytes_, with kind_ saying which; decode() or decodeStretched() uses it up and ends in close()
// whether it worked or not, so each decode needs its own open(). Failures are put into error_,
// while Kind::Other with an empty error_ leaves the file to another decoder.
struct ImageFile::Png {
    png_image image{};
    Png() { image.version = PNG_IMAGE_VERSION; }
    ~Png() { png_image_free(&image); }
};

ImageFile::ImageFile(std::string path) : path_(std::move(path)) {}

ImageFile::~ImageFile()
{
    close();
}

// Leaves kind_, the size, error_ and damage_ alone, so they can still be read after a decode.
// JpegReader has no destructor, so jpegEnd() must run before the reset or the file and libjpeg's
// memory would leak.
void ImageFile::close()
{
    png_.reset();
    if (jpeg_) jpegEnd(jpeg_.get());
    jpeg_.reset();
    bytes_.clear();
    bytes_.shrink_to_fit();
}

// Callers pass messages stored inside png_ or jpeg_, so this must run before either is reset.
void ImageFile::fail(const char* what, const std::string& why)
{
    error_ = std::string("Could not ") + what + " image " + path_ + ": " + why;
}

bool ImageFile::open()
{
    close();
    error_.clear();
    damage_.clear();
    // Stands until a signature matches, so a file that is missing or too short ends as Other with
    // no error.
    kind_ = Kind::Other;
    unsigned char magic[8] = {};
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) return false; // left to the other decoder, whose message names the file
    // May read fewer than eight bytes; the checks below look at the count, so the zeros left in
    // magic are never taken for file content.
    const size_t got = std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
    if (PixelFile::hasMagic(magic, got)) return openPixelFile();
    if (got == sizeof magic && png_sig_cmp(magic, 0, sizeof magic) == 0) return openPng();
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) return openJpeg();
    return false;
}

bool ImageFile::openPixelFile()
{
    kind_ = Kind::PixelFile;
    std::string why;
    PixelFile::Header header;
    if (PixelFile::readFile(path_, bytes_, why))
        why = PixelFile::readHeader(bytes_.data(), bytes_.size(), header);
    if (!why.empty()) {
        fail("load", why);
        bytes_.clear();
        return false;
    }
    // decode() rebuilds the header from these three values.
    width_ = header.width;
    height_ = header.height;
    opaque_ = header.opaque;
    return true;
}

bool ImageFile::openPng()
{
    kind_ = Kind::Png;
    png_ = std::make_unique<Png>();
    png_image& image = png_->image;
    if (!png_image_begin_read_from_file(&image, path_.c_str())) {
        fail("load", image.message);
        png_.reset();
        return false;
    }
    // The file's own format says whether it has alpha (an alpha channel or a transparent colour).
    opaque_ = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    // ARGB8888 is one 32-bit word a pixel: blue first in memory on little-endian machines. Eight
    // bits a channel keep the alpha straight, as drawing expects.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    return true;
}

bool ImageFile::openJpeg()
{
    kind_ = Kind::Jpeg;
    jpeg_ = std::make_unique<JpegReader>();
    if (!jpegBegin(jpeg_.get(), path_.c_str())) {
        // Colours libjpeg does not turn into 32-bit pixels are left to another decoder.
        if (jpeg_->message[0] == 0)
            kind_ = Kind::Other;
        else
            fail("load", jpeg_->message);
        // Comes last because the message tested and copied above lives in jpeg_.
        close();
        return false;
    }
    width_ = static_cast<int>(jpeg_->info.output_width);
    height_ = static_cast<int>(jpeg_->info.output_height);
    // jpegBegin() accepts only YCbCr, RGB and greyscale files, none of which has alpha.
    opaque_ = true;
    return true;
}

bool ImageFile::decode(unsigned char* pixels, size_t pitch)
{
    bool ok = false;
    switch (kind_) {
    case Kind::PixelFile: {
        PixelFile::Header header;
        header.width = width_;
        header.height = height_;
        header.opaque = opaque_;
        const std::string why = bytes_.empty()
                                    ? std::string("it was not opened")
                                    : PixelFile::decode(bytes_.data(), bytes_.size(), header, pixels, pitch);
        ok = why.empty();
        if (!ok) fail("decode", why);
        break;
    }
    case Kind::Png:
        // The row stride counts components, which at eight bits each are bytes, so the pitch fits
        // as it is. No background is needed because the output keeps its alpha.
        ok = png_ &&
             png_image_finish_read(&png_->image, nullptr, pixels, static_cast<png_int_32>(pitch), nullptr);
        if (!ok) fail("decode", png_ ? png_->image.message : "it was not opened");
        break;
    case Kind::Jpeg:
        ok = jpeg_ && jpegRows(jpeg_.get(), pixels, static_cast<int>(pitch));
        if (!ok) fail("decode", jpeg_ ? jpeg_->message : "it was not opened");
        // A damaged JPEG still counts as decoded; its warning must be copied before close() frees
        // the reader.
        if (ok && jpeg_->warning[0]) damage_ = jpegDamage(jpeg_.get(), path_);
        break;
    default:
        fail("decode", "it is not a picture file read here");
        break;
    }
    close();
    return ok;
}

bool ImageFile::decodeStretched(unsigned char* pixels, size_t pitch, int w, int h, const Part& part)
{
    // Passing this also means w and h are at least 1, so the divisions by them are sound.
    const bool inside = part.w > 0 && part.h > 0 && part.x >= 0 && part.y >= 0 && part.x + part.w <= w &&
                        part.y + part.h <= h;
    if (kind_ != Kind::Jpeg || !jpeg_ || !inside) {
        fail("decode", kind_ != Kind::Jpeg ? "only a JPEG is stretched as it is decoded"
                       : !jpeg_            ? "it was not opened"
                                           : "the part asked for lies outside the stretched picture");
        close();
        return false;
    }
    const int sw = width_;
    // Two source rows of four bytes a pixel. The scratch buffers belong to this function because a
    // libjpeg error jumps out of jpegStretch(), which would skip destructors there.
    std::vector<unsigned char> rows(static_cast<size_t>(sw) * 8);
    std::vector<uint64_t> mid(static_cast<size_t>(sw));
    std::vector<uint32_t> midG(static_cast<size_t>(sw));
    std::vector<int> xs(static_cast<size_t>(part.w)), xw(static_cast<size_t>(part.w));
    for (int i = 0; i < part.w; ++i) {
        const int x = part.x + i;
        // Taken from the column's place in the whole stretched picture, so a part gets the same
        // pixels as a full decode. With sw 4 and w 8, column 3 gives 3.5 * 4 / 8 - 0.5 = 1.25:
        // source column 1, with weight 64 of 256 for column 2. Column 0 gives -0.25 and is clamped
        // to 0.
        float fx = (static_cast<float>(x) + 0.5f) * static_cast<float>(sw) / static_cast<float>(w) - 0.5f;
        fx = std::min(std::max(fx, 0.0f), static_cast<float>(sw - 1));
        xs[static_cast<size_t>(i)] = static_cast<int>(fx);
        xw[static_cast<size_t>(i)] = static_cast<int>(std::lround((fx - std::floor(fx)) * 256.0f));
    }
    // Takes the full height h for the vertical scale, but only the part's width, since xs and xw
    // start at the part's first column.
    const bool ok = jpegStretch(jpeg_.get(), pixels, static_cast<int>(pitch), part.w, h, part.y, part.h,
                                rows.data(), xs.data(), xw.data(), mid.data(), midG.data());
    if (!ok) fail("decode", jpeg_->message);
    if (ok && jpeg_->warning[0]) damage_ = jpegDamage(jpeg_.get(), path_);
    close();
    return ok;
}

} // namespace engine
