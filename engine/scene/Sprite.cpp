// Sprites: the frame's texture rectangle on one quad.
#include "engine/scene/Sprite.h"

#include "engine/render/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// The file, name and texture factories all funnel into createWithSpriteFrame, and the picture is
// set in one place, setSpriteFrame, which changes the frame and the content size together. Drawing
// then combines the two: texture coordinates come from the frame's pixel rectangle and corner
// positions from the content size, so resizing the node afterwards stretches the picture. A sprite
// without a frame is valid and draws nothing.
RefPtr<Sprite> Sprite::create()
{
    auto sprite = makeRef<Sprite>();
    return sprite->init() ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    auto sprite = makeRef<Sprite>();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture)
{
    if (!texture) return nullptr;
    // This local reference keeps the new frame alive until the sprite holds its own.
    auto frame = SpriteFrame::createWithTexture(texture, Stage::getInstance()->getContentScaleFactor());
    return createWithSpriteFrame(frame);
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // The frame is tested first, so a null one fails before init runs; init is virtual, so a
    // derived class's override runs here.
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    frame_ = frame;
    // Overwrites a content size set earlier; a null frame leaves an empty size.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                  uint8_t displayedOpacity)
{
    Texture* texture = getTexture();
    // Past this test frame_ is not null, since getTexture gives null without one, and the
    // divisions below cannot be by zero.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 || displayedOpacity == 0)
        return;
    const Rect& r = frame_->getRectInPixels();
    float tw = static_cast<float>(texture->getPixelsWide()),
          th = static_cast<float>(texture->getPixelsHigh());
    // A rectangle from pixel 32 to 96 in a texture 128 wide gives u from 0.25 to 0.75.
    float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
    float vTop = r.getMinY() / th, vBottom = r.getMaxY() / th; // pixel rows grow downwards
    float w = contentSize_.width, h = contentSize_.height;
    Color4B c(displayedColor, displayedOpacity);
    Vec2 bl = world.apply({0, 0}), br = world.apply({w, 0}), tr = world.apply({w, h}),
         tl = world.apply({0, h});
    // The corners run round from the bottom left; y = 0 takes vBottom, the larger v, which keeps
    // the picture upright.
    const Vertex quad[4] = {{bl.x, bl.y, u0, vBottom, c},
                            {br.x, br.y, u1, vBottom, c},
                            {tr.x, tr.y, u1, vTop, c},
                            {tl.x, tl.y, u0, vTop, c}};
    list.addQuad(texture, quad);
}

} // namespace engine
