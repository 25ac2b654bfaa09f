// A round HUD button: a dark frame and inner disc with the icon of its action on top. The frame
// turns orange while the button is held; the owning layer does the hit test and calls
// select() / unselect().
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "screens/HudButtonType.h"

class HudButtonNode : public engine::Node {
  public:
    static engine::RefPtr<HudButtonNode> create();
    bool init() override;

    // Builds the sprites to fit the content size, anchor and position the owner has set.
    // A type without an icon shows the frame alone.
    void onInitialize(HudButtonType buttonType);
    // Tints the frame orange and clicks; the click plays even without a frame.
    void select();
    // Tints the frame back to dark, silently.
    void unselect();

    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getInner() const { return inner_; }
    engine::Sprite* getIcon() const { return icon_; }

    // The icon's sprite-frame name of a button type, or "" for a type without one.
    static const char* getIconFrameName(HudButtonType buttonType);

  protected:
    void onCreateFrame(HudButtonType buttonType);
    void onCreateInner(HudButtonType buttonType);
    void onCreateIcon(HudButtonType buttonType);

  private:
    // Each a sprite fitted to the button's width and centred in it.

    engine::Sprite* frame_ = nullptr;
    engine::Sprite* inner_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
