// A texture owned by the render device: its pixel size and the device's handle.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public Ref {
  public:
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The device's own object (an SDL_Texture* for the SDL device); null for the null device.
    void* getHandle() const { return handle_; }

  protected:
    Texture(int w, int h, void* handle) : pixelsWide_(w), pixelsHigh_(h), handle_(handle) {}

  private:
    int pixelsWide_;
    int pixelsHigh_;
    void* handle_;
};

} // namespace engine
