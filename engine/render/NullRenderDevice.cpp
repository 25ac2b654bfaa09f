// Size-only textures for runs that draw nothing.
#include "engine/render/NullRenderDevice.h"

#include "engine/core/Log.h"

#include <cmath>
#include <fstream>

namespace engine {
namespace {

// Lets a run without video still measure images and text, by handing out textures that have a size
// only. Image sizes are read from the PNG header and text sizes are estimated from the character
// count. RenderDevice::current returns a shared NullRenderDevice while no device is set, including
// after setCurrent is given null.
class SizeOnlyTexture : public Texture {
  public:
    SizeOnlyTexture(int w, int h) : Texture(w, h, nullptr) {}
};

NullRenderDevice& fallback()
{
    static NullRenderDevice device;
    return device;
}

RenderDevice*& currentDevice()
{
    static RenderDevice* device = nullptr;
    return device;
}

} // namespace

RenderDevice* RenderDevice::current()
{
    return currentDevice() ? currentDevice() : &fallback();
}
void RenderDevice::setCurrent(RenderDevice* device)
{
    // Only the pointer is kept, so the device must stay alive for as long as it is current.
    currentDevice() = device;
}

RefPtr<Texture> NullRenderDevice::loadTexture(const std::string& fullPath)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("Could not load image: %s", fullPath.c_str());
        return nullptr;
    }
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each, which puts the width at byte 16 and the height at 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() == 24 && std::equal(kPng, kPng + 8, head)) {
        // PNG numbers have the highest byte first: 0, 0, 1, 64 is 320.
        auto be32 = [&](int at) {
            return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                    head[at + 3]);
        };
        return RefPtr<Texture>::adopt(new SizeOnlyTexture(be32(16), be32(20)));
    }
    // Other formats and files shorter than 24 bytes still give a texture, of 1 x 1.
    return RefPtr<Texture>::adopt(new SizeOnlyTexture(1, 1));
}

RefPtr<Texture> NullRenderDevice::renderText(const TextRequest& request)
{
    if (request.text.empty()) return nullptr;
    // Count code points, not bytes, so Hangul is not three times as wide.
    int chars = 0;
    // In UTF-8 each byte after a character's first has 10 as its top bits.
    for (unsigned char c : request.text)
        if ((c & 0xC0) != 0x80) ++chars;
    float width = chars * request.fontSizePx * 0.6f;
    int lines = 1;
    if (request.maxWidthPx > 0 && width > request.maxWidthPx) {
        // Ten characters at size 20 are 120 wide; with a maximum of 50 that makes 3 lines, 72 high
        // plus two line spacings.
        lines = static_cast<int>(std::ceil(width / request.maxWidthPx));
        width = request.maxWidthPx;
    }
    float height = lines * request.fontSizePx * 1.2f + (lines - 1) * request.lineSpacingPx;
    return RefPtr<Texture>::adopt(
        new SizeOnlyTexture(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))));
}

bool NullRenderDevice::saveScreenshot(const std::string& path)
{
    log("Cannot save screenshot %s: nothing is drawn without a video device", path.c_str());
    return false;
}

} // namespace engine
