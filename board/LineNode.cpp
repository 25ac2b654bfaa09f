// The line's bar and the run of its slide bar from end to end.
#include "board/LineNode.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"

#include <cmath>

namespace {
// Lays a coloured bar between two points and runs an optional slide bar along it. The order of
// calls matters: the slide bar takes its scale and end position from the content size, so the span
// must be set before the dir type is initialized, and the begin and end colours before the run
// starts.
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

engine::RefPtr<LineNode> LineNode::createLine(const engine::Color4B& color)
{
    auto line = engine::makeRef<LineNode>();
    return line->initWithColor(color) ? line : nullptr;
}

float LineNode::getSpanLength(const engine::Vec2& a, const engine::Vec2& b)
{
    return a.distance(b);
}

float LineNode::getSpanAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    // The minus turns atan2's counter-clockwise angle into a clockwise one: from (0, 0) to (0, 10)
    // atan2 gives 90 degrees and this returns -90.
    return -std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian;
}

void LineNode::setSpan(const engine::Vec2& from, const engine::Vec2& to, float thickness)
{
    setAnchorPoint({0, 0.5f});
    setContentSize({getSpanLength(from, to), thickness});
    setPosition(from.x, from.y - thickness / 2);
    setRotation(getSpanAngle(from, to));
}

void LineNode::onInitialize(int dirType)
{
    setDirType(dirType);
    onCreateSlideBarNode();
}

float LineNode::getSlideHalfWidth() const
{
    return slideBar_ ? slideBar_->getBoundingBox().size.width / 2 : 0.0f;
}

void LineNode::onCreateSlideBarNode()
{
    // A slide bar is made once; a later call with another dir type leaves the existing one where
    // it is.
    if (getDirType() == kDirNone || slideBar_) return;
    auto bar = engine::Sprite::createWithSpriteFrameName("line_slide.png");
    if (!bar) return;
    bar->setAnchorPoint({0.5f, 0.5f});
    float own = bar->getContentSize().height;
    bar->setScale(own > 0 ? getContentSize().height / own : 0.0f);
    bar->setPositionY(getContentSize().height / 2);
    addChild(bar);
    slideBar_ = bar.get();
    if (getDirType() == kDirForward) {
        // slideBar_ must be assigned by now, as getSlideHalfWidth() returns 0 without it.
        slideBar_->setPositionX(getSlideHalfWidth());
    } else {
        slideBar_->setPositionX(getContentSize().width - getSlideHalfWidth());
        slideBar_->setRotation(180);
    }
}

void LineNode::onPlaySlide()
{
    if (!slideBar_) return;
    slideBar_->setColor(getColor());
    engine::Vec2 from = slideBar_->getPosition();
    engine::Vec2 to = from;
    to.x = getDirType() == kDirForward ? getContentSize().width - getSlideHalfWidth() : getSlideHalfWidth();
    // Drawn once per call, so every lap of this run takes the same time.
    float duration = (engine::random01() + 0.5f) * kSlidePace;
    // The zero-length actions restore the start position and begin colour before each lap.
    auto jumpBack =
        engine::Spawn::create({engine::MoveTo::create(0, from), engine::TintTo::create(0, getBeginColor())});
    auto run = engine::Spawn::create(
        {engine::MoveTo::create(duration, to), engine::TintTo::create(duration, getEndColor())});
    slideBar_->runAction(engine::RepeatForever::create(engine::Sequence::create({jumpBack, run})));
}

void LineNode::onStopSlide()
{
    if (slideBar_) slideBar_->stopAllActions();
}

void LineNode::setAlpha(unsigned char alpha)
{
    setOpacity(alpha);
}
