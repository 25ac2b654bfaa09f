// The view's mapping from the design space to the frame: one uniform factor chosen by the
// policy, with the design space centred in the frame.
#include "engine/render/GLView.h"

#include <algorithm>

namespace engine {
namespace {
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
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void GLView::updateScale()
{
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    float s = policy_ == ResolutionPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
    scaleX_ = scaleY_ = s;
}

Size GLView::getVisibleSize() const
{
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
    }
    return {0, 0};
}

Vec2 GLView::frameToDesign(const Vec2& pixel) const
{
    // Where the design space's lower-left corner falls, in pixels from the frame's lower-left.
    float ox = (frameSize_.width - designSize_.width * scaleX_) / 2;
    float oy = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return {(pixel.x - ox) / scaleX_, (frameSize_.height - pixel.y - oy) / scaleY_};
}

Vec2 GLView::designToFrame(const Vec2& point) const
{
    float ox = (frameSize_.width - designSize_.width * scaleX_) / 2;
    float oy = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return {point.x * scaleX_ + ox, frameSize_.height - (point.y * scaleY_ + oy)};
}

} // namespace engine
