// The background picture, scaled alike both ways to cover 120 % of the display, so a drift never
// shows its edge.
#include "screens/BackgroundLayer.h"

#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLView.h"

#include <algorithm>

namespace {
constexpr const char* kPictureFile = "background.jpg";
constexpr float kOverfill = 1.2f;
constexpr float kDriftShare = 0.2f;
constexpr float kDriftSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;
} // namespace

engine::RefPtr<BackgroundLayer> BackgroundLayer::create()
{
    auto layer = engine::makeRef<BackgroundLayer>();
    return layer->init() ? layer : nullptr;
}

bool BackgroundLayer::init()
{
    return BaseLayer::init();
}
void BackgroundLayer::onShowDone()
{
    BaseLayer::onShowDone();
}
void BackgroundLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

int BackgroundLayer::getType() const
{
    return backgroundType_;
}
void BackgroundLayer::setType(int type)
{
    backgroundType_ = type;
}

void BackgroundLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
}

void BackgroundLayer::onUpdateBackground(int type)
{
    if (type == getType()) return;
    setType(type);
    if (picture_) {
        removeChild(picture_, true);
        picture_ = nullptr;
    }
    // A file of its own, not an atlas frame: it is far larger than any sprite.
    auto picture = engine::Sprite::create(kPictureFile);
    if (!picture) return; // the texture cache has said which file is missing
    const engine::Size image = picture->getContentSize();
    if (image.width <= 0 || image.height <= 0) {
        engine::log("The background picture %s has no size; the background stays empty.", kPictureFile);
        return;
    }
    picture->setAnchorPoint({0.5f, 0.5f});
    addChild(picture);
    picture_ = picture.get();
    // The picture also fills the strips beside the visible area of a wide window.
    setFillsFrame(true);
    fitPicture();
    scheduleUpdate();
}

engine::Size BackgroundLayer::getCoveredSize() const
{
    engine::Size size = getContentSize();
    if (auto* view = engine::Director::getInstance()->getOpenGLView()) {
        const engine::Rect frame = view->getFrameRectInDesign();
        size = {std::max(size.width, frame.size.width), std::max(size.height, frame.size.height)};
    }
    return size;
}

void BackgroundLayer::fitPicture()
{
    if (!picture_) return;
    const engine::Size size = getCoveredSize();
    const engine::Size image = picture_->getContentSize();
    const engine::Size layer = getContentSize();
    // One scale for both ways, the larger that covers, so its tiles stay square on every shape of
    // frame; what overfills one way is cropped.
    picture_->setScale(kOverfill * std::max(size.width / image.width, size.height / image.height));
    if (picture_->getNumberOfRunningActions() == 0) picture_->setPosition(layer.width / 2, layer.height / 2);
    fittedTo_ = size;
}

// A window resized to a wider shape shows more of the strips: the picture grows to cover them.
void BackgroundLayer::update(float dt)
{
    BaseLayer::update(dt);
    if (picture_ && !(getCoveredSize() == fittedTo_)) fitPicture();
}

// Taken from the widths although the drift is vertical: the same distance on every screen shape.
float BackgroundLayer::getDriftDistance() const
{
    // The overfill of a picture fitted to the layer's width alone: a picture that covers a tall
    // frame by its height overfills the width more, and would drift further.
    return kDriftShare * (kOverfill - 1) * getContentSize().width;
}

void BackgroundLayer::onMove(BackgroundMove move)
{
    if (move == BackgroundMove::Lower)
        onLowerPicture();
    else if (move == BackgroundMove::Raise)
        onRaisePicture();
}

void BackgroundLayer::onLowerPicture()
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    onMoveAction({size.width / 2, size.height / 2 - getDriftDistance()});
}

void BackgroundLayer::onRaisePicture()
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    onMoveAction({size.width / 2, size.height / 2 + getDriftDistance()});
}

void BackgroundLayer::onMoveAction(const engine::Vec2& target)
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    // A drift that arrives mid-way starts from where the picture is now.
    picture_->stopAllActions();
    picture_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kDriftSeconds, target),
         engine::MoveTo::create(kReturnSeconds, {size.width / 2, size.height / 2})}));
}
