// The sprite-frame cache and the atlas reader. An atlas is checked whole before any of its
// frames is added, so a damaged one adds nothing rather than a part of itself.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextureCache.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace engine {
namespace {

// Names already reported as unknown: a missing frame asked for every frame would flood the log.
std::set<std::string>& reportedUnknown()
{
    static std::set<std::string> names;
    return names;
}

bool readWhole(const Value& v, long long& out)
{
    if (v.getType() == Value::Type::Integer) {
        out = v.asInt();
        return true;
    }
    if (v.getType() == Value::Type::Float) {
        double d = v.asDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e9) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return false;
}

struct FrameRect {
    std::string name;
    Rect rect;
};

// Checks the atlas dictionary; gives the reason it is unusable, or "" with its frames filled in.
std::string checkAtlas(const ValueMap& atlas, std::string& texture, std::vector<FrameRect>& frames)
{
    auto get = [&](const char* key) -> const Value& {
        static const Value none;
        auto it = atlas.find(key);
        return it == atlas.end() ? none : it->second;
    };
    const Value& tex = get("texture");
    if (tex.getType() != Value::Type::String || tex.asString().empty()) return "no texture file is named";
    texture = tex.asString();

    const Value& size = get("size");
    long long texW = 0, texH = 0;
    if (size.getType() != Value::Type::Map || !readWhole(size["w"], texW) || !readWhole(size["h"], texH) ||
        texW <= 0 || texH <= 0)
        return "no texture size (size: w, h)";

    const Value& list = get("frames");
    if (list.getType() != Value::Type::Map) return "no frames dictionary";
    for (const auto& [name, f] : list.asMap()) {
        long long x, y, w, h;
        if (f.getType() != Value::Type::Map || !readWhole(f["x"], x) || !readWhole(f["y"], y) ||
            !readWhole(f["w"], w) || !readWhole(f["h"], h))
            return "frame " + name + " lacks a whole x, y, w or h";
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > texW || y + h > texH)
            return "frame " + name + " does not lie inside the " + std::to_string(texW) + " x " +
                   std::to_string(texH) + " texture";
        frames.push_back({name, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h))});
    }
    return "";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        log("Sprite atlas %s not found", plist.c_str());
        return false;
    }
    Value root = files->getValueFromFile(path); // logs a file it cannot read or parse
    if (root.isNull()) return false;
    if (root.getType() != Value::Type::Map) {
        log("Sprite atlas %s: its root is not a dictionary", path.c_str());
        return false;
    }
    std::string textureName;
    std::vector<FrameRect> rects;
    std::string problem = checkAtlas(root.asMap(), textureName, rects);
    if (!problem.empty()) {
        log("Sprite atlas %s: %s", path.c_str(), problem.c_str());
        return false;
    }

    std::filesystem::path texturePath = std::filesystem::path(path).parent_path() / textureName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(texturePath, ec)) {
        log("Sprite atlas %s: its texture %s is missing", path.c_str(), texturePath.string().c_str());
        return false;
    }
    Texture* texture =
        TextureCache::getInstance()->addImage(texturePath.string()); // the device logs a bad image
    if (!texture) return false;

    float scale = Stage::getInstance()->getContentScaleFactor();
    for (const FrameRect& r : rects)
        addSpriteFrame(SpriteFrame::create(texture, r.rect, scale), r.name);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    frames_[name] = frame;
    reportedUnknown().erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (reportedUnknown().insert(name).second) log("Unknown sprite frame: %s", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeAll()
{
    frames_.clear();
    reportedUnknown().clear();
}

} // namespace engine
