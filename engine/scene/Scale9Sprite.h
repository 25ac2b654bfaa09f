// A nine-slice picture: the frame is cut by its cap insets into four corners, four edges and a
// centre. Stretched to any content size, the corners keep their size, the edges stretch along
// their side and the centre both ways; a size smaller than two corners shrinks the corners of
// that axis in proportion. Anchored at its centre.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

class Scale9Sprite : public Node {
  public:
    // The named frame of the sprite-frame cache; null (and the cache's log line) when unknown.
    // The insets start as the middle third of each side.
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    // False without a frame (an unknown name is logged by the cache): for the factories of
    // classes built on this one.
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // The centre slice, in the frame's design units measured from its top-left corner (as the
    // picture is seen); an empty rectangle means the middle third of each side.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // Shows another frame at its own size; the insets return to the middle thirds.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame's own size in design units.
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

    void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
              uint8_t displayedOpacity) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

} // namespace engine
