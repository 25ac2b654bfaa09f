// The moving background behind every screen: one picture that overfills the display and drifts a
// little up or down when the level map starts scrolling, then glides back to the centre.
#pragma once

#include "engine/scene/Sprite.h"
#include "screens/BackgroundMove.h"
#include "ui/BaseLayer.h"

class BackgroundLayer : public BaseLayer {
  public:
    static engine::RefPtr<BackgroundLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual int getType() const;
    virtual void setType(int type);

    void onInitialize(LayerType layerType);
    // Type 1 is the one picture; asking for the type already shown changes nothing.
    void onUpdateBackground(int type);
    // The picture drifts a little down or up, then glides back to the centre.
    void onMove(BackgroundMove move);
    void onLowerPicture();
    void onRaisePicture();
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
