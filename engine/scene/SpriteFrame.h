// A named picture inside a texture: its pixel rectangle, and its size in design units.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // rectInPixels has y measured from the top row of the texture; the frame's design size is
    // the pixel size divided by the content scale factor.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rectInPixels, float contentScaleFactor);
    // The whole texture as one frame.
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture, float contentScaleFactor);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    // Size in design units.
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    RefPtr<Texture> texture_;
    Rect rectInPixels_;
    Size originalSize_;
};

} // namespace engine
