// Nine quads on a 4 x 4 grid of points: the grid lines sit at the insets in the picture and at
// the corner sizes inside the stretched content.
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    auto sprite = makeRef<Scale9Sprite>();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    frame_ = frame;
    setContentSize(getOriginalSize());
    setCapInsets(Rect());
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    Size s = getOriginalSize();
    if (insets.size.width <= 0 && insets.size.height <= 0)
        capInsets_ = Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
    else
        capInsets_ = insets;
}

void Scale9Sprite::draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                        uint8_t displayedOpacity)
{
    Texture* texture = frame_ ? frame_->getTexture() : nullptr;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 || displayedOpacity == 0)
        return;
    Size original = getOriginalSize();
    if (original.width <= 0 || original.height <= 0) return;

    // Border widths in design units, from the insets.
    float left = std::clamp(capInsets_.getMinX(), 0.0f, original.width);
    float right = std::clamp(original.width - capInsets_.getMaxX(), 0.0f, original.width - left);
    float top = std::clamp(capInsets_.getMinY(), 0.0f, original.height);
    float bottom = std::clamp(original.height - capInsets_.getMaxY(), 0.0f, original.height - top);

    // Grid lines inside the content; corners shrink together when the content is too small.
    float w = contentSize_.width, h = contentSize_.height;
    float kx = (left + right > w && left + right > 0) ? w / (left + right) : 1.0f;
    float ky = (top + bottom > h && top + bottom > 0) ? h / (top + bottom) : 1.0f;
    const float xs[4] = {0, left * kx, w - right * kx, w};
    const float ys[4] = {0, bottom * ky, h - top * ky, h}; // y up

    // Grid lines in the picture, in texture coordinates (v grows downwards).
    const Rect& r = frame_->getRectInPixels();
    float tw = static_cast<float>(texture->getPixelsWide()),
          th = static_cast<float>(texture->getPixelsHigh());
    float px = r.size.width / original.width, py = r.size.height / original.height;
    const float us[4] = {r.getMinX() / tw, (r.getMinX() + left * px) / tw, (r.getMaxX() - right * px) / tw,
                         r.getMaxX() / tw};
    const float vs[4] = {r.getMaxY() / th, (r.getMaxY() - bottom * py) / th, (r.getMinY() + top * py) / th,
                         r.getMinY() / th};

    Color4B c(displayedColor, displayedOpacity);
    Vertex vertices[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            Vec2 p = world.apply({xs[col], ys[row]});
            vertices[row * 4 + col] = {p.x, p.y, us[col], vs[row], c};
        }
    // Nine quads rather than one mesh, so that each piece can be drawn as a rectangle copy.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int bl = row * 4 + col;
            const Vertex quad[4] = {vertices[bl], vertices[bl + 1], vertices[bl + 5], vertices[bl + 4]};
            list.addQuad(texture, quad);
        }
}

} // namespace engine
