// A texture owned by the render device: its pixel size and the device's handle.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <atomic>

namespace engine {

class Texture : public Ref {
  public:
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The device's own object (an SDL_Texture* for the SDL device); null for the null device.
    void* getHandle() const { return handle_; }
    // Unique for the program's life, unlike the address, which a later texture may reuse: what
    // tells one frame's texture from the last frame's.
    unsigned long long getSerial() const { return serial_; }
    // Every pixel is fully opaque (a picture without an alpha channel): drawn untinted in alpha,
    // it covers what is below and needs no blending.
    bool isOpaque() const { return opaque_; }

  protected:
    Texture(int w, int h, void* handle)
        : pixelsWide_(w), pixelsHigh_(h), handle_(handle), serial_(nextSerial_.fetch_add(1) + 1)
    {
    }

    void setOpaque(bool opaque) { opaque_ = opaque; }
    void setHandle(void* handle) { handle_ = handle; }

  private:
    int pixelsWide_;
    int pixelsHigh_;
    void* handle_;
    unsigned long long serial_;
    bool opaque_ = false;
    static inline std::atomic<unsigned long long> nextSerial_{0};
};

} // namespace engine
