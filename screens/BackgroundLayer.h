// The moving background behind every screen: one picture that overfills the display and drifts a
// little up or down when the level map starts scrolling, then glides back to the centre.
#pragma once

#include "engine/scene/Sprite.h"
#include "ui/BaseLayer.h"

class BackgroundLayer : public BaseLayer {
  public:
    static engine::RefPtr<BackgroundLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual int getType() const;
    virtual void setType(int type);

    void onInitialize(int layerType);
    // Type 1 is the one picture; asking for the type already shown changes nothing.
    void onUpdateBackground(int type);
    // onMoveUp (event value 3, the map's chain starts moving down) lowers the picture a little,
    // onMoveDown (4, the chain starts moving up) raises it; each then glides back to the centre.
    void onMoveUp();
    void onMoveDown();
    // Drifts the picture from wherever it is to the target in 0.5 s, then back to the centre in 1 s.
    void onMoveAction(const engine::Vec2& target);

    engine::Sprite* getPicture() const { return picture_; }
    void update(float dt) override;

  private:
    // What the picture must cover: the design space, or the whole frame where that is larger.
    engine::Size getCoveredSize() const;
    void fitPicture();

    // How far a drift goes: a fifth of the picture's overfill in width.
    float getDriftDistance() const;

    int backgroundType_ = 0;
    engine::Sprite* picture_ = nullptr;
    engine::Size fittedTo_;
};
