// The sprite-frame cache and the atlas reader. An atlas is checked whole before any of its
// frames is added, so a damaged one adds nothing rather than a part of itself. Its pixel file,
// where the device reads those, is preferred to its PNG; a damaged one is named and the PNG used.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngCheck.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/AtlasReader.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextureCache.h"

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
    std::vector<AtlasFrame> rects;
    std::string problem = checkAtlas(root.asMap(), textureName, rects);
    if (!problem.empty()) {
        log("Sprite atlas %s: %s", path.c_str(), problem.c_str());
        return false;
    }

    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    Texture* texture = pixelTexture(path, folder, root.asMap());
#ifndef __EMSCRIPTEN__
    // The PNG is not read while its pixel file is good, yet it is what stands in when that one
    // fails: a damaged one is named now rather than on the day it is needed.
    if (texture) {
        const std::string png = (folder / textureName).string();
        if (std::string bad = PngCheck::check(png); !bad.empty())
            log("Sprite atlas %s: its PNG %s is damaged (%s); its pixel file is used", path.c_str(),
                png.c_str(), bad.c_str());
    }
#endif
    if (!texture) {
        std::filesystem::path texturePath = folder / textureName;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(texturePath, ec)) {
            log("Sprite atlas %s: its texture %s is missing", path.c_str(), texturePath.string().c_str());
            return false;
        }
        if (std::string bad = checkImage(texturePath.string(), root.asMap()); !bad.empty()) {
            log("Sprite atlas %s: %s", path.c_str(), bad.c_str());
            return false;
        }
        texture = TextureCache::getInstance()->addImage(texturePath.string()); // the device logs a bad image
        if (!texture) return false;
    }

    float scale = Stage::getInstance()->getContentScaleFactor();
    for (const AtlasFrame& r : rects)
        addSpriteFrame(SpriteFrame::create(texture, r.rect, scale), r.name);
    return true;
}

Texture* SpriteFrameCache::pixelTexture(const std::string& plist, const std::filesystem::path& folder,
                                        const ValueMap& atlas)
{
    auto entry = atlas.find("pixels");
    if (entry == atlas.end() || !RenderDevice::current()->readsPixelFiles()) return nullptr;
    if (entry->second.getType() != Value::Type::String || entry->second.asString().empty()) {
        log("Sprite atlas %s: its pixels entry names no file; the PNG is used", plist.c_str());
        return nullptr;
    }
    const std::string file = (folder / entry->second.asString()).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log("Sprite atlas %s: its pixel file %s is missing; the PNG is used", plist.c_str(), file.c_str());
        return nullptr;
    }
    TextureCache* textures = TextureCache::getInstance();
    Texture* texture = textures->addImage(file); // the device logs a damaged file
    if (!texture) return nullptr;
    const Value& size = atlas.at("size"); // checkAtlas has seen it
    const long long w = size["w"].asInt(), h = size["h"].asInt();
    if (texture->getPixelsWide() != w || texture->getPixelsHigh() != h) {
        log("Sprite atlas %s: its pixel file %s is %d x %d pixels, not the %lld x %lld the atlas declares; "
            "the "
            "PNG is used",
            plist.c_str(), file.c_str(), texture->getPixelsWide(), texture->getPixelsHigh(), w, h);
        textures->removeImage(file); // before the PNG is decoded, so the two are never held at once
        return nullptr;
    }
    return texture;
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
