// The platform state's shared steps: the frame's size, background and foreground, drawing.
#include "engine/platform/Platform.h"

#include "engine/director/Director.h"
#include "engine/render/GLView.h"

namespace engine::detail {

Size frameSize(const Platform& p)
{
    if (p.device) {
        Size s = p.device->getOutputSize();
        if (s.width > 0 && s.height > 0) return s;
    }
    return p.fallbackFrame;
}

void updateFrameSize(Platform& p)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    Size s = frameSize(p);
    // A minimised window may report nothing; the last real size stands.
    // The screens are laid out for the visible area; a new window shape refits that area.
    if (view && s.width > 0 && s.height > 0 && !(view->getFrameSize() == s))
        view->refitFrameSize(s.width, s.height);
}

// The delegate hears each change once, however many platform events announce it.
void enterBackground(Platform& p)
{
    if (p.inBackground) return;
    p.inBackground = true;
    p.delegate->applicationDidEnterBackground();
}

void enterForeground(Platform& p)
{
    if (!p.inBackground) return;
    p.inBackground = false;
    p.delegate->applicationWillEnterForeground();
}

void drawScene(Platform& p)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    p.list.clear();
    Director::getInstance()->drawScene(p.list);
    RenderDevice::current()->drawFrame(p.list, *view);
}

} // namespace engine::detail
