// The null render device: textures that carry only a size, and frames that draw nothing.
// Logic tests and headless runs without a screenshot use it.
#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
  public:
    // Reads the pixel size from a PNG header; other images are taken as 1 x 1.
    RefPtr<Texture> loadTexture(const std::string& fullPath) override;
    // A rough size: 0.6 of the font size per character, one line per wrap of maxWidth.
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void drawFrame(const DrawList&, const GLView&) override {}
    bool saveScreenshot(const std::string& path) override;
    void present() override {}
};

} // namespace engine
