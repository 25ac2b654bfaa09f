// The coloured rectangle: one untextured quad.
#include "engine/scene/LayerColor.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Stage.h"

namespace engine {

// Shows a flat quad over the content size. Both factories and init() end in the sized
// initWithColor, which splits the colour: the RGB part becomes the node's colour and the alpha its
// opacity. draw joins the displayed values it is handed into one vertex colour and puts the
// corners through the world transform.
RefPtr<LayerColor> LayerColor::create(const Color4B& color)
{
    auto layer = makeRef<LayerColor>();
    return layer->initWithColor(color) ? layer : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    auto layer = makeRef<LayerColor>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Stage::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Layer::init sets the full design size, so it has to run before setContentSize below; the
    // other way round it would overwrite the requested size.
    if (!Layer::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                      uint8_t displayedOpacity)
{
    float w = contentSize_.width, h = contentSize_.height;
    if (w <= 0 || h <= 0 || displayedOpacity == 0) return;
    Color4B c(displayedColor, displayedOpacity);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        quad[i] = {p.x, p.y, 0, 0, c};
    }
    list.addQuad(nullptr, quad);
}

} // namespace engine
