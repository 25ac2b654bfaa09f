// A sprite fitted to its owner's width and centred on it.
#include "screens/FittedSprite.h"

engine::Sprite* addFittedSprite(engine::Node* owner, const char* frameName, int z)
{
    auto sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return nullptr;
    const engine::Size& size = owner->getContentSize();
    const float ownWidth = sprite->getContentSize().width;
    sprite->setAnchorPoint({0.5f, 0.5f});
    if (ownWidth > 0) sprite->setScale(size.width / ownWidth);
    sprite->setPosition(size.width / 2, size.height / 2);
    owner->addChild(sprite, z);
    return sprite;
}
