// The background picture, scaled to 120 % of the display each way so a drift never shows its edge.
#include "screens/BackgroundLayer.h"

#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr float kOverfill = 1.2f;
constexpr float kDriftSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;
} // namespace

engine::RefPtr<BackgroundLayer> BackgroundLayer::create()
{
    auto layer = engine::makeRef<BackgroundLayer>();
    return layer->init() ? layer : nullptr;
}

void BackgroundLayer::onInitialize(int layerType) { setLayerType(layerType); }

void BackgroundLayer::onUpdateBackground(int type)
{
    if (type == backgroundType_) return;
    backgroundType_ = type;
    if (picture_) {
        removeChild(picture_, true);
        picture_ = nullptr;
    }
    auto picture = engine::Sprite::create("background.jpg");
    if (!picture) return; // the texture cache has said which file is missing
    const engine::Size size = getContentSize();
    const engine::Size image = picture->getContentSize();
    if (image.width <= 0 || image.height <= 0) return;
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(kOverfill * size.width / image.width, kOverfill * size.height / image.height);
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
    picture_ = picture.get();
}

// The drift is a fifth of the overfill width, although it runs vertically.
void BackgroundLayer::onMoveUp()
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    const float d = 0.2f * (picture_->getContentSize().width * picture_->getScaleX() - size.width);
    onMoveAction({size.width / 2, size.height / 2 - d});
}

void BackgroundLayer::onMoveDown()
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    const float d = 0.2f * (picture_->getContentSize().width * picture_->getScaleX() - size.width);
    onMoveAction({size.width / 2, size.height / 2 + d});
}

void BackgroundLayer::onMoveAction(const engine::Vec2& target)
{
    if (!picture_) return;
    const engine::Size size = getContentSize();
    picture_->stopAllActions();
    picture_->runAction(engine::Sequence::create({engine::MoveTo::create(kDriftSeconds, target),
                                                  engine::MoveTo::create(kReturnSeconds, {size.width / 2, size.height / 2})}));
}
