// A picture: one sprite frame drawn over the node's content size, which is the frame's size
// in design units. Anchored at its centre.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite, with no picture until setSpriteFrame.
    static RefPtr<Sprite> create();
    // The image file (looked up through the search paths) as one frame at the stage's content
    // scale factor; null, with the texture cache's log line, when it cannot be loaded.
    static RefPtr<Sprite> create(const std::string& file);
    // The named frame of the sprite-frame cache; null (and the cache's log line) when unknown.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture* texture);

    bool init() override;
    // False without a frame (an unknown name is logged by the cache): for the factories of
    // classes built on this one.
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame; the content size becomes the frame's size.
    void setSpriteFrame(SpriteFrame* frame);
    // False, keeping the current frame, when the name is unknown.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
              uint8_t displayedOpacity) override;

  private:
    RefPtr<SpriteFrame> frame_;
};

} // namespace engine
