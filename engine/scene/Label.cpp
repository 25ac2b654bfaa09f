// Text labels: rendered on demand by the current render device, drawn as one quad.
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/scene/Stage.h"

namespace engine {

// Turns a string and its font settings into a texture and draws that as a quad aligned inside the
// label's box. The setters store a value only if it differs, then call changed(), which either
// renders at once or leaves the label dirty. render() brings texture_, renderedScale_ and dirty_
// into step; getTextSize() and getTexture() call it when the text is dirty or the view scale has
// moved on. Pictures are requested in pixels, but sizes are handed out in design units. A missing
// font file still yields a label.
RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment)
{
    auto label = makeRef<Label>();
    return label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment) ? label : nullptr;
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!init()) return false;
    fontFile_ = fontFile;
    fontPath_ = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fontPath_.empty()) {
        // The render device, asked for the font by this name, will not name it again.
        logOnce(fontFile, "Font file not found: " + fontFile + "; its text is not shown");
        fontPath_ = fontFile;
    }
    text_ = text;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Comes last because it may render at once, which reads all the fields set above. Assigning
    // them directly avoids a rendering for each.
    changed();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    changed();
}

void Label::setLineSpacing(float spacing)
{
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    changed();
}

void Label::setFontSize(float size)
{
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void Label::setEmbolden(float units)
{
    if (units == embolden_) return;
    embolden_ = units;
    changed();
}

void Label::setDimensions(float width, float height)
{
    if (Size(width, height) == dimensions_) return;
    dimensions_ = {width, height};
    changed();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    setHorizontalAlignment(h);
    setVerticalAlignment(v);
}

void Label::setHorizontalAlignment(TextHAlignment h)
{
    if (h == hAlignment_) return;
    hAlignment_ = h;
    // The lines of a block are aligned inside the picture.
    changed();
}

// Pixels per design unit, taken from the horizontal scale. The fallback of 1 also keeps the
// divisions by renderedScale_ away from zero.
float Label::viewScale() const
{
    GLView* view = Stage::getInstance()->getView();
    return view && view->getScaleX() > 0 ? view->getScaleX() : 1.0f;
}

void Label::changed()
{
    dirty_ = true;
    // With both dimensions the content size is known without the picture, which waits until it
    // is drawn; otherwise the size of the text is needed now.
    if (dimensions_.width > 0 && dimensions_.height > 0)
        updateContentSize();
    else
        render();
}

// At scale 2 a font size of 24 is requested as 48 pixels, and a picture 200 pixels wide then
// counts as 100 units.
void Label::render()
{
    float scale = viewScale();
    TextRequest request;
    request.fontPath = fontPath_;
    request.fontSizePx = fontSize_ * scale;
    request.text = text_;
    // Zero stands for a label without a set width.
    request.maxWidthPx = dimensions_.width > 0 ? dimensions_.width * scale : 0;
    request.lineSpacingPx = lineSpacing_ * scale;
    request.hAlign = hAlignment_;
    request.emboldenPx = embolden_ * scale;
    // Empty text drops the old picture without asking the device; its size is then zero and draw()
    // returns early.
    texture_ = text_.empty() ? nullptr : RenderDevice::current()->renderText(request);
    renderedScale_ = scale;
    // Must be cleared before updateContentSize(), which ignores the texture while the label is
    // dirty.
    dirty_ = false;
    updateContentSize();
}

Size Label::getTextSize()
{
    // A changed view scale calls for a new picture even if the text is the same, so this getter
    // can also alter the content size.
    if (dirty_ || renderedScale_ != viewScale()) render();
    if (!texture_) return {};
    return {texture_->getPixelsWide() / renderedScale_, texture_->getPixelsHigh() / renderedScale_};
}

Texture* Label::getTexture()
{
    if (dirty_ || renderedScale_ != viewScale()) render();
    return texture_.get();
}

// A set dimension wins over the measured one, each axis on its own. While dirty, the texture still
// shows the old text, so its size is not used.
void Label::updateContentSize()
{
    Size text;
    if (!dirty_ && texture_)
        text = {texture_->getPixelsWide() / renderedScale_, texture_->getPixelsHigh() / renderedScale_};
    setContentSize({dimensions_.width > 0 ? dimensions_.width : text.width,
                    dimensions_.height > 0 ? dimensions_.height : text.height});
}

void Label::draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
                 uint8_t displayedOpacity)
{
    // May render and replace texture_, so the pointer is fetched only afterwards.
    Size text = getTextSize();
    Texture* texture = texture_.get();
    if (!texture || text.width <= 0 || text.height <= 0) return;
    // Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other value
    // unchanged, and 128 with 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Color4B c(mul(textColor_.r, displayedColor.r), mul(textColor_.g, displayedColor.g),
              mul(textColor_.b, displayedColor.b), mul(textColor_.a, displayedOpacity));
    if (c.a == 0) return;

    float w = contentSize_.width, h = contentSize_.height;
    // Zero serves left and bottom alignment. With a box 100 wide and text 60 wide, centre gives x
    // = 20 and right gives 40; text larger than the box gets a negative offset and spills over.
    float x = 0, y = 0;
    if (hAlignment_ == TextHAlignment::Center) x = (w - text.width) / 2;
    if (hAlignment_ == TextHAlignment::Right) x = w - text.width;
    if (vAlignment_ == TextVAlignment::Top) y = h - text.height;
    if (vAlignment_ == TextVAlignment::Center) y = (h - text.height) / 2;
    Vec2 bl = world.apply({x, y}), br = world.apply({x + text.width, y});
    Vec2 tr = world.apply({x + text.width, y + text.height}), tl = world.apply({x, y + text.height});
    // Corners run from bottom left through bottom right and top right to top left. The v
    // coordinate is 0 at the top edge, opposite to the label's y, which grows upwards.
    const Vertex quad[4] = {
        {bl.x, bl.y, 0, 1, c}, {br.x, br.y, 1, 1, c}, {tr.x, tr.y, 1, 0, c}, {tl.x, tl.y, 0, 0, c}};
    list.addQuad(texture, quad);
}

} // namespace engine
