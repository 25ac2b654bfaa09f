// The result screen. The badge sits just above the centre; the three buttons stand on a circle
// around it at 225, 270 and 315 degrees, one badge size away, under the badge, with their lines
// under them.
#include "screens/ClearLayer.h"

#include "app/DailyRecords.h"
#include "app/GameManager.h"
#include "app/PuzzleBoards.h"
#include "app/StringManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "screens/CelebrationBurst.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Lays out the result screen with buttons and lines hidden, then plays it as a chain once
// onShowDone arrives: the burst, the button flights, and the lines, started by the last button's
// landing. The badge's position anchors everything else, so without a badge nothing is laid out or
// played. A press stores one of these kinds in selected_, and a release on the same button posts
// the matching event.
constexpr int kRetry = 1;
constexpr int kNext = 2;
constexpr int kExit = 3;

constexpr float kFlySeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;

// The summary's word and lines, as fractions of the width, never under the smallest text size.
constexpr float kWordSize = 0.075f;
constexpr float kLineSize = 0.045f;
constexpr float kSmallestText = 11;

// The better of this clear's value and the best before it; negative values are empty.
template <class T> T better(T now, T before)
{
    if (before < 0) return now;
    if (now < 0) return before;
    return now < before ? now : before;
}
} // namespace

engine::RefPtr<ClearLayer> ClearLayer::create()
{
    auto layer = engine::makeRef<ClearLayer>();
    return layer->init() ? layer : nullptr;
}

bool ClearLayer::init()
{
    return BaseLayer::init();
}

void ClearLayer::onShowDone()
{
    BaseLayer::onShowDone();
    onPlayCelebration();
    onShowButtons();
}

void ClearLayer::onPlayCelebration()
{
    if (!resultBadge_) return;
    auto burst = CelebrationBurst::create();
    if (!burst) return;
    // A badge 350 wide gives tiles of 56 and a reach of about 402, slightly past the buttons,
    // which stand 350 away.
    const float s = resultBadge_->getContentSize().width;
    burst->setPosition(resultBadge_->getPosition());
    // Under the badge, the buttons and their lines: the tiles come out from behind the badge.
    addChild(burst, resultBadge_->getLocalZOrder() - 3);
    burst->play(1.15f * s, 0.16f * s);
}

void ClearLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

void ClearLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    onCreateButtons();
}

float ClearLayer::getLineWidth(const engine::Vec2& a, const engine::Vec2& b)
{
    return LineNode::getSpanLength(a, b);
}

float ClearLayer::getLineAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    return LineNode::getSpanAngle(a, b);
}

ResultButtonNode* ClearLayer::addButton(int kind, const engine::Vec2& position, float side, int z)
{
    auto button = ResultButtonNode::create();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({side, side});
    button->setPosition(position);
    button->onInitialize(kind);
    button->setVisible(false);
    addChild(button, z);
    return button.get();
}

LineNode* ClearLayer::addLine(const engine::Vec2& to, float thickness, int z)
{
    auto line = LineNode::createLine(engine::Color4B(palette::kResultLine, 255));
    if (!line || !resultBadge_) return nullptr;
    const engine::Vec2 from = resultBadge_->getPosition();
    line->setAnchorPoint({0, 0.5f});
    // The line runs from centre to centre; its lower z hides both ends behind the badge and the
    // button.
    line->setContentSize({getLineWidth(from, to), thickness});
    // A line is placed by its lower-left corner and turns about the middle of its left edge, so
    // the corner goes half the thickness below the badge's centre to turn about that centre.
    line->setPosition(from.x, from.y - thickness / 2);
    line->setRotation(getLineAngle(from, to));
    line->onInitialize(LineNode::kDirBackward); // the highlight runs in from the button's end
    line->setBeginColor(palette::kResultLine);
    line->setEndColor(palette::kResultLineHighlight);
    line->onPlaySlide();
    line->setVisible(false);
    addChild(line, z);
    return line.get();
}

void ClearLayer::onCreateButtons()
{
    const engine::Size& size = getContentSize();
    const float s = size.width * 0.35f;
    auto badge = ResultScoreNode::create();
    if (!badge) return;
    badge->setAnchorPoint({0.5f, 0.5f});
    badge->setContentSize({s, s});
    badge->setPosition(size.width / 2, size.height / 2 + s / 2);
    badge->onInitialize(
        DailyRecords::getInstance()->getBadgeNumber(GameManager::getInstance()->getSelectLevel()));
    addChild(badge, 0);
    resultBadge_ = badge.get();

    const engine::Vec2 centre = badge->getPosition();
    const float b = s * 0.5f;
    const int buttonZ = badge->getLocalZOrder() - 1;
    nextButton_ = addButton(kNext, {centre.x, badge->getBoundingBox().getMinY() - b}, b, buttonZ);
    const float d = nextButton_ ? centre.y - nextButton_->getPositionY() : s;
    const float dx = std::cos(std::numbers::pi_v<float> / 4) * d;
    const float dy = std::sin(std::numbers::pi_v<float> / 4) * d;
    retryButton_ = addButton(kRetry, {centre.x - dx, centre.y - dy}, b, buttonZ);
    exitButton_ = addButton(kExit, {centre.x + dx, centre.y - dy}, b, buttonZ);

    const float thickness = b * 0.15f;
    const int lineZ = (nextButton_ ? nextButton_->getLocalZOrder() : buttonZ) - 1;
    if (retryButton_) retryLine_ = addLine(retryButton_->getPosition(), thickness, lineZ);
    if (nextButton_) nextLine_ = addLine(nextButton_->getPosition(), thickness, lineZ);
    if (exitButton_) exitLine_ = addLine(exitButton_->getPosition(), thickness, lineZ);
    onCreateSummary();
}

std::string ClearLayer::getTimeLine(const RecordBook::Clear& clear)
{
    StringManager* texts = StringManager::getInstance();
    return std::string(texts->getString("result_time")) + " " + RecordBook::formatTime(clear.seconds, true) +
           "   " + texts->getString("result_best") + " " +
           RecordBook::formatTime(better(clear.seconds, clear.before.seconds), true);
}

std::string ClearLayer::getStepsLine(const RecordBook::Clear& clear)
{
    StringManager* texts = StringManager::getInstance();
    auto shown = [](int steps) { return steps < 0 ? std::string("-") : std::to_string(steps); };
    return std::string(texts->getString("result_steps")) + " " + shown(clear.steps) + "   " +
           texts->getString("result_best") + " " + shown(better(clear.steps, clear.before.steps));
}

void ClearLayer::onCreateSummary()
{
    if (!resultBadge_) return;
    const engine::Size& size = getContentSize();
    // The free half: from the lowest button's edge down to the bottom, with a margin.
    float top = resultBadge_->getBoundingBox().getMinY();
    for (ResultButtonNode* button : {retryButton_, nextButton_, exitButton_})
        if (button) top = std::min(top, button->getBoundingBox().getMinY());
    const float margin = 0.075f * size.width;
    const float bottom = 0.03f * size.height;
    top -= 0.5f * margin;
    if (top <= bottom) return;
    // A line is about 1.25 of its size tall. Where the half is short (a wide frame) the texts
    // shrink to fit it, down to the smallest size.
    float wordSize = kWordSize * size.width;
    float lineSize = kLineSize * size.width;
    // A board made on the device shows its code under the record: a line more.
    const int level = GameManager::getInstance()->getSelectLevel();
    const std::string code = PuzzleBoards::getInstance()->getCode(level);
    const float lines = code.empty() ? 2.0f : 3.0f;
    auto blockFor = [lines](float word, float line) {
        return 1.25f * (word + lines * line) + lines * 0.4f * line;
    };
    if (const float fits = (top - bottom) / blockFor(wordSize, lineSize); fits < 1) {
        wordSize *= fits;
        lineSize *= fits;
    }
    wordSize = std::max(kSmallestText, wordSize);
    lineSize = std::max(kSmallestText, lineSize);
    const float gap = 0.4f * lineSize;
    const float block = blockFor(wordSize, lineSize);
    // The block stands in the upper part of the free space, near the buttons it reports on.
    float y = top - std::max(0.0f, 0.25f * (top - bottom - block));
    StringManager* texts = StringManager::getInstance();
    const RecordBook::Clear& clear = RecordBook::getInstance()->getLastClear();
    const bool known = clear.level == level;
    auto add = [&](const std::string& text, float fontSize, const engine::Color3B& color) -> engine::Label* {
        auto label = engine::Label::createWithTTF(
            text, texts->getFont(), fontSize, {size.width - 2 * margin, 0}, engine::TextHAlignment::Center);
        if (!label) return nullptr;
        label->setAnchorPoint({0.5f, 1.0f});
        label->setPosition(size.width / 2, y);
        label->setColor(color);
        addChild(label, 0);
        y -= label->getContentSize().height + gap;
        return label.get();
    };
    clearedLabel_ = add(texts->getString("result_cleared"), wordSize, palette::kResultNumber);
    // A clear the book did not see (the screen made on its own) shows no record.
    if (known) {
        timeLabel_ = add(getTimeLine(clear), lineSize, palette::kLight);
        stepsLabel_ = add(getStepsLine(clear), lineSize, palette::kLight);
    }
    if (!code.empty())
        codeLabel_ = add(std::string(texts->getString("puzzle_code")) + " " + code, lineSize,
                         palette::kResultLineHighlight);
}

void ClearLayer::onShowButtons()
{
    if (!resultBadge_) return;
    const engine::Vec2 centre = resultBadge_->getPosition();
    struct Flight {
        ResultButtonNode* button;
        float delay;
        bool last;
    };
    // The flights start after 1.0, 1.1 and 1.2 s and take 0.2 s, so the exit button lands last, at
    // 1.4 s, and its callback starts the lines.
    for (const Flight& f : {Flight{retryButton_, 1.0f, false}, Flight{nextButton_, 1.1f, false},
                            Flight{exitButton_, 1.2f, true}}) {
        if (!f.button) continue;
        // The laid-out position is the only record of where the button belongs, so it is read
        // before the button moves to the badge. A second call while the buttons wait there would
        // take the centre for home.
        const engine::Vec2 home = f.button->getPosition();
        f.button->setPosition(centre);
        f.button->setVisible(true);
        f.button->runAction(engine::Sequence::create(
            {engine::DelayTime::create(f.delay),
             engine::EaseSineOut::create(engine::MoveTo::create(kFlySeconds, home)),
             f.last ? engine::CallFunc::create([this] { onShowButtonsDone(); }) : nullptr}));
    }
}

void ClearLayer::onShowButtonsDone()
{
    struct Growth {
        LineNode* line;
        float delay;
    };
    for (const Growth& g : {Growth{retryLine_, 0.0f}, Growth{nextLine_, 0.1f}, Growth{exitLine_, 0.2f}}) {
        if (!g.line) continue;
        // Flattened before it is shown, so the full length never flashes up; the anchor on the
        // left edge makes it grow outwards from the badge.
        g.line->setScaleX(0);
        g.line->setVisible(true);
        g.line->runAction(engine::Sequence::create(
            {engine::DelayTime::create(g.delay), engine::ScaleTo::create(kGrowSeconds, 1.0f)}));
    }
}

// ---- touches ----

ResultButtonNode* ClearLayer::getButton(int kind) const
{
    switch (kind) {
    case kRetry:
        return retryButton_;
    case kNext:
        return nextButton_;
    case kExit:
        return exitButton_;
    default:
        return nullptr;
    }
}

bool ClearLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 point = touch->getLocation() - getPosition();
    // Buttons still waiting at the badge's centre all overlap there; next is asked first.
    for (int kind : {kNext, kExit, kRetry}) {
        ResultButtonNode* button = getButton(kind);
        if (!button || !button->getBoundingBox().containsPoint(point)) continue;
        selected_ = kind;
        button->select();
        return true;
    }
    return false;
}

void ClearLayer::onTouchDrag(engine::Touch* /*touch*/) {}

// Clearing selected_ matters too: a later onTouchEnd then looks up kind 0, gets no button and
// posts nothing.
void ClearLayer::onTouchCancel()
{
    for (ResultButtonNode* button : {retryButton_, nextButton_, exitButton_})
        if (button) button->unselect();
    selected_ = 0;
}

void ClearLayer::onTouchEnd(engine::Touch* touch)
{
    for (ResultButtonNode* button : {retryButton_, nextButton_, exitButton_})
        if (button) button->unselect();
    const engine::Vec2 point = touch->getLocation() - getPosition();
    // Copied and cleared before the event goes out: its observer may replace this screen, so no
    // member is used after the switch.
    const int kind = selected_;
    selected_ = 0;
    ResultButtonNode* button = getButton(kind);
    // Lifting the finger elsewhere, even on another button, drops the press without acting.
    if (!button || !button->getBoundingBox().containsPoint(point)) return;
    switch (kind) {
    case kNext:
        onNextLevel();
        break;
    case kExit:
        onExitGame();
        break;
    case kRetry:
        onRetryGame();
        break;
    default:
        break;
    }
}

void ClearLayer::onNextLevel()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kNextLevel);
}
void ClearLayer::onExitGame()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kExitGame);
}
void ClearLayer::onRetryGame()
{
    engine::NotificationCenter::getInstance()->postNotification(events::kRetryLevel);
}
