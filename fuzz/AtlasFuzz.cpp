// Fuzz target: the sprite atlas checks on any property list; every frame an atlas passes with
// lies inside the texture it declares.
#include "engine/io/Plist.h"
#include "engine/scene/AtlasReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Value v = engine::readPlist(std::string(reinterpret_cast<const char*>(data), size), nullptr);
    if (v.getType() != engine::Value::Type::Map) return 0;
    std::string texture;
    std::vector<engine::AtlasFrame> frames;
    if (!engine::checkAtlas(v.asMap(), texture, frames).empty()) return 0;
    const engine::Value& declared = v["size"];
    const double w = declared["w"].asDouble(), h = declared["h"].asDouble();
    for (const engine::AtlasFrame& f : frames) {
        const engine::Rect& r = f.rect;
        if (r.origin.x < 0 || r.origin.y < 0 || r.size.width <= 0 || r.size.height <= 0 ||
            r.getMaxX() > w * 1.0000001 || r.getMaxY() > h * 1.0000001)
            std::abort();
    }
    return 0;
}
