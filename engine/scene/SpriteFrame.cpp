// Sprite frames: a pixel rectangle of a texture, sized in design units by the art's scale.
#include "engine/scene/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rectInPixels, float contentScaleFactor)
{
    if (!texture) return nullptr;
    // A scale of zero or less would give infinite sizes; such art is taken at one pixel per unit.
    float scale = contentScaleFactor > 0 ? contentScaleFactor : 1.0f;
    auto frame = makeRef<SpriteFrame>();
    frame->texture_ = texture;
    frame->rectInPixels_ = rectInPixels;
    frame->originalSize_ = Size(rectInPixels.size.width / scale, rectInPixels.size.height / scale);
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture, float contentScaleFactor)
{
    if (!texture) return nullptr;
    return create(texture,
                  Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                       static_cast<float>(texture->getPixelsHigh())),
                  contentScaleFactor);
}

} // namespace engine
