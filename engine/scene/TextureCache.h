// Textures by file, loaded once through the render device.
#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
  public:
    static TextureCache* getInstance();
    // The texture of the image file (looked up through the search paths), or null with a log line.
    Texture* addImage(const std::string& file);
    // Lets go of the texture of the file at fullPath (as addImage found it), if it is cached.
    void removeImage(const std::string& fullPath);
    void removeAll();

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
