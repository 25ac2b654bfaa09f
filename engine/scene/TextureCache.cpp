// The texture cache: one texture per image file, made by the current render device.
#include "engine/scene/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderDevice.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache instance;
    return &instance;
}

Texture* TextureCache::addImage(const std::string& file)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("Image not found: %s", file.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    // The device logs a file it cannot decode; nothing is cached so that a fixed file loads later.
    RefPtr<Texture> texture = RenderDevice::current()->loadTexture(path);
    if (!texture) return nullptr;
    Texture* raw = texture.get();
    textures_[path] = std::move(texture);
    return raw;
}

void TextureCache::removeImage(const std::string& fullPath)
{
    textures_.erase(FileUtils::getInstance()->fullPathForFilename(fullPath));
}

void TextureCache::removeAll()
{
    textures_.clear();
}

} // namespace engine
