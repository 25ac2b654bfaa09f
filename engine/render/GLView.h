// The view: the frame (the window's drawable, in device pixels), the design resolution and the
// policy that maps one onto the other, and from them the visible part of the design space.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {

enum class ResolutionPolicy {
    // One uniform factor, the larger of frame / design on each axis: the design space fills the
    // whole frame and the overflow on one axis falls outside the screen.
    NoBorder,
    // One uniform factor, the smaller: all of the design space shows, with bars beside it.
    ShowAll,
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
  public:
    // A view of the platform's window; the window gets the title. Its frame size comes from the
    // platform (see setPlatformFrameProvider); without a platform it is the design size 320 x 480.
    static RefPtr<GLView> create(const std::string& title);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Installed by the platform glue: gives the drawable size in pixels and takes the title.
    static void setPlatformHooks(std::function<Size()> frameSize,
                                 std::function<void(const std::string&)> setTitle);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The widest visible area under NoBorder, as width over height (0, the default: no limit).
    // A frame wider than that shows a visible area of that shape, the widest part of the design
    // space it allows, centred in the frame at the largest size that fits; the strips beside it
    // are left to what fills the whole frame (see isInsideVisibleArea).
    void setWidestVisibleAspect(float widthOverHeight);
    float getWidestVisibleAspect() const { return widestAspect_; }
    // A new frame for a game already laid out: the visible area stays as it is and is fitted
    // into the new frame, centred at the largest size that fits, so nothing on screen needs
    // laying out again and every part of it stays on screen and within reach.
    void refitFrameSize(float width, float height);

    // Device pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design space on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The visible area in frame pixels (x right, y down from the frame's top-left).
    Rect getVisibleRectInFrame() const;
    // The whole frame in design units: the visible area and the strips beside it.
    Rect getFrameRectInDesign() const;
    // True for a frame pixel inside the visible area; touches elsewhere reach nothing.
    bool isInsideVisibleArea(const Vec2& pixel) const;
    // Device pixel (x right, y down from the top-left of the frame) to design point (y up), and back.
    Vec2 frameToDesign(const Vec2& pixel) const;
    Vec2 designToFrame(const Vec2& point) const;

  private:
    void updateScale();
    void fitVisibleArea();

    std::string title_;
    Size frameSize_{320, 480};
    Size designSize_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float widestAspect_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 visibleOrigin_;
    Size visibleSize_{320, 480};
    // Where the visible area's lower-left corner falls, in pixels from the frame's lower-left.
    Vec2 frameOffset_;
};

} // namespace engine
