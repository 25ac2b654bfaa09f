// A block of true-type text. The render device draws it at the size it has on screen (font size
// times the view's pixels per design unit), so it is sharp at every resolution; the picture is
// kept until the text, font size, line spacing, dimensions or the view's scale change.
// Without dimensions the content size is the size of the text; with them it is the dimensions,
// the text wraps at their width and is aligned inside them (a zero side takes the text's size).
// Anchored at its centre.
#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Label : public Node {
  public:
    // The font file is a resource name looked up through the search paths; a missing font is
    // logged and the label shows no text.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Multiplies the node's colour and opacity; white by default.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // Extra space between lines, in design units.
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Thickens every stroke by this many design units on each side (0: the font as it is).
    void setEmbolden(float units);
    float getEmbolden() const { return embolden_; }
    const std::string& getFontFile() const { return fontFile_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment v) { vAlignment_ = v; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The rendered text (null for an empty text or an unreadable font) and its size in design units.
    Texture* getTexture();
    Size getTextSize();

    void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
              uint8_t displayedOpacity) override;

  private:
    void changed();
    void render();
    float viewScale() const;
    void updateContentSize();

    std::string text_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    float embolden_ = 0;
    float lineSpacing_ = 0;
    RefPtr<Texture> texture_;
    float renderedScale_ = 1;
    bool dirty_ = true;
};

} // namespace engine
