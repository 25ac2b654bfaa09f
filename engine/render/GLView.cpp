// The view's mapping from the design space to the frame: the policy (and the widest shape
// allowed) chooses the visible part of the design space, which is centred in the frame at one
// uniform factor.
#include "engine/render/GLView.h"

#include <algorithm>

namespace engine {
namespace {
// Holds one uniform factor, an origin and an offset that map design units to frame pixels. The
// setters for frame size, design size and widest aspect store their value and call updateScale,
// which chooses the visible area and either fills the frame with it or leaves fitVisibleArea to
// centre it. refitFrameSize goes straight to fitVisibleArea, so the chosen area survives until
// another setter runs updateScale. The conversions just read the stored results. The platform
// hooks and context attributes are shared by all views.
struct PlatformHooks {
    std::function<Size()> frameSize;
    std::function<void(const std::string&)> setTitle;
};
PlatformHooks& hooks()
{
    static PlatformHooks h;
    return h;
}
GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}
} // namespace

// The hooks are asked once, here, so they must be installed before the view is created. A size
// with a zero or negative side is ignored and the default frame stays.
RefPtr<GLView> GLView::create(const std::string& title)
{
    auto view = makeRef<GLView>();
    view->title_ = title;
    if (hooks().frameSize) {
        Size s = hooks().frameSize();
        if (s.width > 0 && s.height > 0) view->frameSize_ = s;
    }
    if (hooks().setTitle) hooks().setTitle(title);
    view->updateScale();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs)
{
    contextAttrs() = attrs;
}
GLContextAttrs GLView::getGLContextAttrs()
{
    return contextAttrs();
}

void GLView::setPlatformHooks(std::function<Size()> frameSize,
                              std::function<void(const std::string&)> setTitle)
{
    hooks().frameSize = std::move(frameSize);
    hooks().setTitle = std::move(setTitle);
}

void GLView::setFrameSize(float width, float height)
{
    frameSize_ = {width, height};
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A bad size leaves the old policy in force too, since nothing is stored.
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void GLView::setWidestVisibleAspect(float widthOverHeight)
{
    widestAspect_ = widthOverHeight > 0 ? widthOverHeight : 0;
    updateScale();
}

void GLView::refitFrameSize(float width, float height)
{
    frameSize_ = {width, height};
    fitVisibleArea();
}

void GLView::updateScale()
{
    // A factor of 1 keeps the conversions from dividing by zero while either size is empty.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        visibleSize_ = designSize_;
        visibleOrigin_ = {0, 0};
        frameOffset_ = {0, 0};
        return;
    }
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::ShowAll) {
        visibleSize_ = designSize_;
    } else {
        // The larger factor fills the frame: a 320 x 480 design in a 640 x 1200 frame has factors
        // 2 and 2.5, so 256 x 480 units show, starting at x = 32.
        float s = std::max(sx, sy);
        visibleSize_ = {frameSize_.width / s, frameSize_.height / s};
        if (widestAspect_ > 0 && visibleSize_.width > widestAspect_ * visibleSize_.height) {
            // Too wide a frame: the widest allowed shape, as much of the design as it takes.
            float w = std::min(designSize_.width, designSize_.height * widestAspect_);
            // For a 320 x 480 design, a limit of 0.8 and a 1000 x 1000 frame, w is 320 and the
            // area 320 x 400. fitVisibleArea then gives factor 2.5 and strips 100 pixels wide on
            // the left and right.
            visibleSize_ = {w, w / widestAspect_};
        } else {
            // The visible area fills the frame.
            scaleX_ = scaleY_ = s;
            visibleOrigin_ = {(designSize_.width - visibleSize_.width) / 2,
                              (designSize_.height - visibleSize_.height) / 2};
            frameOffset_ = {0, 0};
            return;
        }
    }
    visibleOrigin_ = {(designSize_.width - visibleSize_.width) / 2,
                      (designSize_.height - visibleSize_.height) / 2};
    fitVisibleArea();
}

void GLView::fitVisibleArea()
{
    if (visibleSize_.width <= 0 || visibleSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        frameOffset_ = {0, 0};
        return;
    }
    // The smaller factor keeps both sides inside the frame; the room left over is split evenly on
    // the other axis.
    float s = std::min(frameSize_.width / visibleSize_.width, frameSize_.height / visibleSize_.height);
    scaleX_ = scaleY_ = s;
    frameOffset_ = {(frameSize_.width - visibleSize_.width * s) / 2,
                    (frameSize_.height - visibleSize_.height * s) / 2};
}

Size GLView::getVisibleSize() const
{
    return visibleSize_;
}

Vec2 GLView::getVisibleOrigin() const
{
    return visibleOrigin_;
}

Rect GLView::getVisibleRectInFrame() const
{
    // frameOffset_ is measured from the bottom but this rectangle from the top, so its top edge is
    // what remains above the visible area.
    return {frameOffset_.x, frameSize_.height - frameOffset_.y - visibleSize_.height * scaleY_,
            visibleSize_.width * scaleX_, visibleSize_.height * scaleY_};
}

Rect GLView::getFrameRectInDesign() const
{
    // Pixel y grows downwards, so the frame's lower-left corner is at y = height. With strips of
    // 100 pixels at factor 2.5 and an origin of 0, x comes out as -40.
    Vec2 lowerLeft = frameToDesign({0, frameSize_.height});
    return {lowerLeft.x, lowerLeft.y, frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

bool GLView::isInsideVisibleArea(const Vec2& pixel) const
{
    Rect r = getVisibleRectInFrame();
    // Pixels exactly on an edge count as inside, on all four sides.
    return pixel.x >= r.getMinX() && pixel.x <= r.getMaxX() && pixel.y >= r.getMinY() &&
           pixel.y <= r.getMaxY();
}

Vec2 GLView::frameToDesign(const Vec2& pixel) const
{
    // Exact inverse of designToFrame apart from rounding; a change to the offset or the y flip in
    // one must be made in the other.
    return {visibleOrigin_.x + (pixel.x - frameOffset_.x) / scaleX_,
            visibleOrigin_.y + (frameSize_.height - pixel.y - frameOffset_.y) / scaleY_};
}

Vec2 GLView::designToFrame(const Vec2& point) const
{
    return {frameOffset_.x + (point.x - visibleOrigin_.x) * scaleX_,
            frameSize_.height - (frameOffset_.y + (point.y - visibleOrigin_.y) * scaleY_)};
}

} // namespace engine
