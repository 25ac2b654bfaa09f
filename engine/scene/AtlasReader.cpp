// Reading a sprite atlas: the dictionary checked whole, each frame inside the texture the atlas
// declares and inside the image file itself.
#include "engine/scene/AtlasReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Checks a sprite atlas in two independent steps, each answering with a reason or an empty string.
// checkAtlas() goes through the dictionary and collects the frames, while checkImage() compares
// the size declared there with the one pngSize() reads from the image file. Both take their
// numbers through readWhole(), which leaves its output untouched when a value is not whole.
// Nothing is kept between calls.
bool readWhole(const Value& v, long long& out)
{
    if (v.getType() == Value::Type::Integer) {
        out = v.asInt();
        return true;
    }
    if (v.getType() == Value::Type::Float) {
        double d = v.asDouble();
        // The bound also keeps the cast within range: 64.0 is accepted as 64, while 64.5, infinity
        // and NaN are refused.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e9) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return false;
}

} // namespace

std::string checkAtlas(const ValueMap& atlas, std::string& texture, std::vector<AtlasFrame>& frames)
{
    // A missing key yields one static default Value, so the returned reference stays valid and
    // callers need only test the type.
    auto get = [&](const char* key) -> const Value& {
        static const Value none;
        auto it = atlas.find(key);
        return it == atlas.end() ? none : it->second;
    };
    const Value& tex = get("texture");
    if (tex.getType() != Value::Type::String || tex.asString().empty()) return "no texture file is named";
    // Written before the size and frames are checked, so a caller must not rely on either output
    // when a reason comes back.
    texture = tex.asString();

    const Value& size = get("size");
    long long texW = 0, texH = 0;
    if (size.getType() != Value::Type::Map || !readWhole(size["w"], texW) || !readWhole(size["h"], texH) ||
        texW <= 0 || texH <= 0)
        return "no texture size (size: w, h)";

    const Value& list = get("frames");
    if (list.getType() != Value::Type::Map) return "no frames dictionary";
    for (const auto& [name, f] : list.asMap()) {
        // These stay unset until readWhole() fills them; the chained test returns before an unread
        // one could be used.
        long long x, y, w, h;
        if (f.getType() != Value::Type::Map || !readWhole(f["x"], x) || !readWhole(f["y"], y) ||
            !readWhole(f["w"], w) || !readWhole(f["h"], h))
            return "frame " + name + " lacks a whole x, y, w or h";
        // As differences, so that no sum of two large values can overflow.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > texW - w || y > texH - h)
            return "frame " + name + " does not lie inside the " + std::to_string(texW) + " x " +
                   std::to_string(texH) + " texture";
        // In a texture 256 wide, a frame 64 wide gets here with x at 192 but not at 193.
        frames.push_back({name, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h))});
    }
    return "";
}

bool pngSize(const std::string& path, long long& w, long long& h)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Holds the 8 signature bytes, the first chunk's length and type, then width and height at
    // offsets 16 and 20.
    unsigned char b[24] = {};
    size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n != sizeof b || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    // The top byte is widened before its shift so that 0x80 and above cannot reach an int's sign
    // bit. Bytes 0, 0, 2, 0 give 512.
    auto be32 = [&](int at) {
        return (static_cast<long long>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

std::string checkImage(const std::string& imagePath, const ValueMap& atlas)
{
    long long w = 0, h = 0;
    if (!pngSize(imagePath, w, h)) return "its texture " + imagePath + " is not a PNG image";
    // An absent or unreadable size stays 0 and so never matches, since pngSize() succeeds only
    // with positive sizes.
    long long declaredW = 0, declaredH = 0;
    auto size = atlas.find("size");
    if (size != atlas.end()) {
        readWhole(size->second["w"], declaredW);
        readWhole(size->second["h"], declaredH);
    }
    if (w != declaredW || h != declaredH)
        return "its texture " + imagePath + " is " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, not the " + std::to_string(declaredW) + " x " + std::to_string(declaredH) +
               " the atlas declares";
    return "";
}

} // namespace engine
