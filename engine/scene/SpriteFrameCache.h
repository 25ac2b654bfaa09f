// The sprite-frame cache: the named frames of the loaded atlases (see docs/atlas-format.md).
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/SpriteFrame.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads an atlas property list (found through the file search paths) and its texture, and
    // adds its frames; a missing or malformed atlas logs one line naming it and adds nothing.
    // The texture is the atlas's pixel file where it names one and the device reads those (it
    // loads several times faster), else its PNG.
    // Sizes are divided by the stage's content scale factor at the time of the call.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame, or null with a log line naming the unknown frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    void removeAll();

  private:
    // The texture of the atlas's pixel file when it names one, the device reads it and it is
    // sound and of the declared size; else null (with a log line when the file is at fault).
    Texture* pixelTexture(const std::string& plist, const std::filesystem::path& folder,
                          const ValueMap& atlas);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace engine
