// The burst of tiles on the result screen.
#include "screens/CelebrationBurst.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Sprite.h"
#include "ui/Palette.h"

#include <cmath>
#include <numbers>

namespace {
// The tile colours of the three families' boards: orange, red, blue, green and purple.
constexpr engine::Color3B kColours[] = {palette::kOrange, palette::kPink, palette::kBlue, palette::kGreen,
                                        palette::kMagenta};
} // namespace

engine::RefPtr<CelebrationBurst> CelebrationBurst::create()
{
    auto node = engine::makeRef<CelebrationBurst>();
    return node->init() ? node : nullptr;
}

bool CelebrationBurst::init()
{
    return Node::init();
}

void CelebrationBurst::play(float reach, float tile)
{
    // Evenly spread and the same every time, so a screenshot of the moment is repeatable; every
    // other tile flies a little shorter so the burst does not read as a ring.
    for (int i = 0; i < kTiles; ++i) {
        auto sprite = engine::Sprite::createWithSpriteFrameName("tile_base.png");
        if (!sprite) return;
        const float angle = 2 * std::numbers::pi_v<float> * (i + 0.25f) / kTiles;
        const float distance = reach * (i % 2 ? 0.8f : 1.0f);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setScale(tile / sprite->getContentSize().width);
        sprite->setColor(kColours[i % std::size(kColours)]);
        sprite->setRotation(i * 25.0f);
        addChild(sprite);
        auto fly = engine::EaseOut::create(
            engine::MoveBy::create(kSeconds, {distance * std::cos(angle), distance * std::sin(angle)}).get(),
            2.5f);
        auto fade = engine::Sequence::create(
            {engine::DelayTime::create(0.5f * kSeconds), engine::FadeTo::create(0.5f * kSeconds, 0)});
        sprite->runAction(
            engine::Spawn::create({fly, fade, engine::RotateBy::create(kSeconds, i % 2 ? 180.0f : -180.0f)})
                .get());
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(kSeconds),
                                        engine::CallFunc::create([this] { removeFromParent(); })})
                  .get());
}
