// Covering the whole frame from inside a layer that holds only the visible area.
#include "ui/FrameCover.h"

#include "engine/director/Director.h"
#include "engine/render/GLView.h"

namespace frame_cover {

engine::Rect frameIn(const engine::Node* space)
{
    auto* director = engine::Director::getInstance();
    engine::Rect frame{director->getVisibleOrigin(), director->getVisibleSize()};
    if (auto* view = director->getOpenGLView()) frame = view->getFrameRectInDesign();
    if (!space) return frame;
    // Screens are placed, not turned: two corners give the rectangle in the node's space.
    const engine::Vec2 lowerLeft = space->convertToNodeSpace(frame.origin);
    const engine::Vec2 upperRight = space->convertToNodeSpace({frame.getMaxX(), frame.getMaxY()});
    return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void coverFrame(engine::Node* node)
{
    if (!node) return;
    const engine::Rect frame = frameIn(node->getParent());
    node->setAnchorPoint({0, 0});
    node->setContentSize(frame.size);
    node->setPosition(frame.origin);
    node->setFillsFrame(true);
}

} // namespace frame_cover
