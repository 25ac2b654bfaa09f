// The hint: a finger that fades in over the first cell of the level's solution and glides along
// its first few steps, fades out, waits and does it again, five times in all. The steps are the
// first slots of the level's own row, which the catalogue keeps in solution order.
#include "board/HintData.h"
#include "board/PlayLayer.h"

#include "app/GameManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "levels/PatternManager.h"

#include <vector>

namespace {
constexpr float kFadeInSeconds = 0.3f;
constexpr float kGlideSeconds = 0.5f;
constexpr float kStepPauseSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kPassPauseSeconds = 1.0f;
constexpr unsigned kPasses = 5;
constexpr float kHideSeconds = 0.1f;
} // namespace

engine::RefPtr<PlayLayer::HintData> PlayLayer::HintData::create(int x, int y)
{
    auto data = engine::makeRef<HintData>();
    data->setSlotX(x);
    data->setSlotY(y);
    return data;
}

PlayLayer::HintData::~HintData() = default;

void PlayLayer::onInitHintData()
{
    if (hintStepCount_ <= 0) return;
    const int level = GameManager::getInstance()->getSelectLevel();
    PatternData* pattern = PatternManager::getInstance()->getData(level);
    if (!pattern) {
        engine::log("Could not load hint data (%d).", level);
        return;
    }
    if (hintStepCount_ >= pattern->getCount()) hintStepCount_ = pattern->getCount() - 2;
    for (int i = 0; i < hintStepCount_; ++i)
        onAddHint(pattern->getSlotX(i), pattern->getSlotY(i));
    hintList_.shrinkToFit();
}

void PlayLayer::onAddHint(int x, int y)
{
    hintList_.pushBack(HintData::create(x, y));
}

void PlayLayer::onClearHintData()
{
    while (!hintList_.empty()) {
        engine::RefPtr<HintData> entry(hintList_.back());
        hintList_.eraseObject(entry, true);
    }
}

void PlayLayer::onShowHint()
{
    if (hintList_.empty()) return;
    if (!hintCursor_) {
        auto cursor = engine::Sprite::createWithSpriteFrameName("cursor_finger.png");
        if (!cursor) return;
        cursor->setAnchorPoint({0.5f, 1.0f}); // the point of the finger is its top centre
        const float own = cursor->getContentSize().height;
        cursor->setScale(own > 0 ? tileSize_.height / own : 0.0f);
        cursor->setPosition(0, 0);
        addChild(cursor, kHintCursorZ);
        hintCursor_ = cursor.get();
    }
    // A hide still fading out would remove the cursor under the new hint.
    hintCursor_->stopAllActions();
    hintCursor_->setOpacity(0);

    const HintData* first = hintList_.front();
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> pass = {
        engine::CallFunc::create([this] { onShowHintRepeatBegin(); }),
        engine::MoveTo::create(0, {getTilePosX(first->getSlotX()), getTilePosY(first->getSlotY())}),
        engine::FadeTo::create(kFadeInSeconds, 255),
    };
    for (const HintData* step : hintList_) {
        pass.push_back(engine::MoveTo::create(
            kGlideSeconds, {getTilePosX(step->getSlotX()), getTilePosY(step->getSlotY())}));
        pass.push_back(engine::DelayTime::create(kStepPauseSeconds));
    }
    pass.push_back(engine::FadeTo::create(kFadeOutSeconds, 0));
    pass.push_back(engine::DelayTime::create(kPassPauseSeconds));
    pass.push_back(engine::CallFunc::create([this] { onShowHintRepeatEnd(); }));
    hintCursor_->runAction(engine::Repeat::create(engine::Sequence::create(pass), kPasses));
}

void PlayLayer::onHideHint()
{
    if (hintCursor_) {
        hintCursor_->stopAllActions();
        hintCursor_->runAction(
            engine::Sequence::create({engine::FadeTo::create(kHideSeconds, 0),
                                      engine::CallFunc::create([this] { onRemoveHintCursor(); })}));
    }
    setShowHint(false);
}

void PlayLayer::onShowHintRepeatBegin()
{
    setShowHint(true);
}
void PlayLayer::onShowHintRepeatEnd()
{
    setShowHint(false);
}

void PlayLayer::onRemoveHintCursor()
{
    if (!hintCursor_) return;
    engine::Sprite* cursor = hintCursor_;
    hintCursor_ = nullptr;
    cursor->stopAllActions();
    removeChild(cursor, true);
}
