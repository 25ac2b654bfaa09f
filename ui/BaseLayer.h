// The base of every screen: its layer type, the input every screen may answer (the main scene
// offers it down its stack of screens), the display flag the routing asks, and the eight slides
// in from or out to an edge of the visible area, whose ends come back as onShowDone and
// onHideDone; the end of a slide-out becomes the screen's removal event.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "ui/LayerType.h"

#include <string>

class BaseLayer : public engine::Layer {
  public:
    static engine::RefPtr<BaseLayer> create();

    // Reads the visible area every slide is measured from.
    bool init() override;

    // A slide-in has ended.
    virtual void onShowDone();
    // A slide-out has ended: clears the display flag and posts the removal event of the layer
    // type. The layer may be gone once this returns, so overrides call it last.
    virtual void onHideDone();
    virtual LayerType getLayerType() const;
    virtual void setLayerType(LayerType layerType);
    virtual bool getDisplay() const;
    virtual void setDisplay(bool display);
    // From the start of a slide-out on: the screen is on its way off and acts on no more input.
    bool isLeaving() const { return leaving_; }

    // Input. A modal screen holds all input from the start of its slide-in to the end of its
    // slide-out, from every screen below it; the others hold only what they take.
    virtual bool isModal() const { return false; }
    // True claims the touch: its moves and its end come here, and no screen below sees it.
    virtual bool onTouchBegin(engine::Touch* touch);
    virtual void onTouchDrag(engine::Touch* touch);
    virtual void onTouchEnd(engine::Touch* touch);
    // The claimed touch was taken away: undo its press without acting.
    virtual void onTouchCancel();
    // A key pressed while no touch is down; true takes it, and no screen below sees it.
    virtual bool onKey(engine::KeyCode code);
    // Wheel steps, positive away from the user; true takes them.
    virtual bool onScroll(float steps);
    // Typed text (UTF-8); true takes it.
    virtual bool onText(const std::string& /*text*/) { return false; }

    // Slides in from one edge to the visible origin; the display flag is set at once.
    void showLayerFromLeft(float duration);
    void showLayerFromRight(float duration);
    void showLayerFromUp(float duration);
    void showLayerFromDown(float duration);
    // Slides out from the visible origin to one edge; the display flag stays set until the end.
    void hideLayerToLeft(float duration);
    void hideLayerToRight(float duration);
    void hideLayerToUp(float duration);
    void hideLayerToDown(float duration);

    // The event a layer type posts when its slide-out ends; null for types that post none.
    static const char* getRemoveEventName(LayerType layerType);

  protected:
    const engine::Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    const engine::Size& getVisibleSize() const { return visibleSize_; }

  private:
    void slide(const engine::Vec2& from, const engine::Vec2& to, float duration, bool showing);

    LayerType layerType_ = LayerType::None;
    bool display_ = false;
    bool leaving_ = false;
    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_;
};
