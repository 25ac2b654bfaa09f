// One picture file read into 32-bit ARGB8888 pixels that the caller holds: pixel files through
// libzstd, PNG through libpng, JPEG through libjpeg (whole, or stretched while it is decoded).
// It knows nothing of textures, so whoever holds the pixels (a texture's lock, a buffer) decodes
// straight into them. Not in the browser build, which has none of these libraries.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct JpegReader;

class ImageFile {
  public:
    enum class Kind {
        Unread,    // open() not called yet
        PixelFile, // the atlases' compressed pixels (docs/atlas-format.md)
        Png,
        Jpeg,
        Other, // none of these, or one this class leaves to another decoder (CMYK JPEG, no file)
    };

    explicit ImageFile(std::string path);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Reads the file's header. False either with error() set (a damaged file of a kind read
    // here) or, for Kind::Other, with error() empty: another decoder may try it.
    bool open();
    const std::string& path() const { return path_; }
    Kind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel opaque, as the file's format says (no alpha channel or transparent colour).
    bool opaque() const { return opaque_; }

    // Decodes every row into `height()` rows of `pitch` bytes (at least width() x 4) as ARGB8888
    // words of this machine, alpha straight. False with error() set; the rows then hold what was
    // written before the fault. Once only, after a successful open().
    bool decode(unsigned char* pixels, size_t pitch);
    // A JPEG stretched to w x h as it is decoded (linearly, pixel centres on pixel centres, as
    // SDL stretches), holding two of its rows and never the whole picture. Once only.
    bool decodeStretched(unsigned char* pixels, size_t pitch, int w, int h)
    {
        return decodeStretched(pixels, pitch, w, h, {0, 0, w, h});
    }
    // Only the part of the stretched picture within `part` (its columns x to x + w and rows y
    // to y + h), written from the first pixel of `pixels`; rows below it are not decoded.
    struct Part {
        int x, y, w, h;
    };
    bool decodeStretched(unsigned char* pixels, size_t pitch, int w, int h, const Part& part);

    // The line to log for the failure: "Could not load image PATH: why" (open) or
    // "Could not decode image PATH: why" (decode); empty when nothing failed.
    const std::string& error() const { return error_; }
    // The line to log for a file that decoded with damage (a JPEG cut short), else empty.
    const std::string& damage() const { return damage_; }

  private:
    bool openPixelFile();
    bool openPng();
    bool openJpeg();
    void fail(const char* what, const std::string& why);
    // Lets go of the decoder's state (the file, libpng's and libjpeg's structures, the bytes).
    void close();

    std::string path_;
    Kind kind_ = Kind::Unread;
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    std::string error_, damage_;
    // A pixel file's whole bytes, from open() to decode().
    std::vector<unsigned char> bytes_;
    // libpng's simplified reader (a png_image), opaque here so no caller sees png.h.
    struct Png;
    std::unique_ptr<Png> png_;
    std::unique_ptr<JpegReader> jpeg_;
};

} // namespace engine
