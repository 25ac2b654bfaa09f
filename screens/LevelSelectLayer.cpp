// The level map: building the window around the selected level, dragging with inertia, growing
// the window at the leading end while dropping the trailing end, edge scaling and tapping.
#include "screens/LevelSelectLayer.h"

#include "screens/BackgroundMove.h"
#include "ui/KeyTouch.h"

#include "app/AudioManager.h"
#include "app/DailyRecords.h"
#include "app/DailySupply.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "generator/DailyPuzzle.h"
#include "levels/PatternManager.h"
#include "ui/GameEvents.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace {
// A button is a tenth of the screen's height; neighbours stand one and a half buttons apart.
constexpr float kButtonHeight = 0.1f;
constexpr float kIntervalFactor = 1.5f;
// Buttons keep one and a half widths from the side edges.
constexpr float kSideMargin = 1.5f;
// The current level's button is half as large again.
constexpr float kCurrentScale = 1.5f;
constexpr float kLineThickness = 0.15f; // of the button height
constexpr uint8_t kLineAlpha = 60;
constexpr engine::Color4B kLockedLineColor{palette::kPink, 100};
constexpr engine::Color4B kOpenLineColor{palette::kBlue, 100};
// The top and bottom quarters of the screen are where buttons shrink.
constexpr float kEdgeBand = 0.25f;
// The window grows at the leading end while its end button is within a quarter screen of it.
constexpr float kGrowBelow = -0.25f;
constexpr float kGrowAbove = 1.25f;
// The continue sign grows from nothing as the last level's button comes down from 0.75 H to
// 0.55 H, and stops growing at 1.2 times its size.
constexpr float kSignStart = 0.75f;
constexpr float kSignFull = 0.55f;
constexpr float kSignMaxScale = 1.2f;
const engine::Vec2 kSignAnchor{0.5f, 0.2f};
const engine::Vec2 kSignPlace{0.5f, 0.7f};
// The return button: a small round button in the current level's colour, at the bottom or the
// top edge; it shows while the current level's button is outside the middle eight tenths.
constexpr float kReturnSize = 0.075f; // of the screen height
constexpr float kReturnMargin = 0.06f;
constexpr float kInSight = 0.1f;
// The way back covers a fifth of the remaining distance a frame, at most most of an interval, so
// that the window (one button a frame) keeps up.
constexpr float kReturnShare = 0.2f;
constexpr float kReturnMaxStep = 0.9f; // of the interval
} // namespace

engine::RefPtr<LevelSelectLayer> LevelSelectLayer::create()
{
    auto layer = engine::makeRef<LevelSelectLayer>();
    return layer->init() ? layer : nullptr;
}

bool LevelSelectLayer::init()
{
    if (!BaseLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void LevelSelectLayer::onShowDone()
{
    BaseLayer::onShowDone();
}

void LevelSelectLayer::onHideDone()
{
    BaseLayer::onHideDone();
}

int LevelSelectLayer::getSavedLevel() const
{
    auto* game = GameManager::getInstance();
    return game->getSavedLevel(game->getGameMode());
}

void LevelSelectLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    buttons_.clear();
    lines_.clear();

    const engine::Size& size = getContentSize();
    if (auto sign = engine::Sprite::createWithSpriteFrameName("continue.png")) {
        sign->setAnchorPoint(kSignAnchor);
        sign->setPosition(kSignPlace.x * size.width, kSignPlace.y * size.height);
        addChild(sign);
        continueSign_ = sign;
    }
    onInitButtonSize();
    onInitLevels();
    onInitButtons();
    onInitLines();
    onUpdateLevelButtonsScale();
    onCreateReturnButton();
    onUpdateReturnButton();
    onCreateDailyButton();
}

void LevelSelectLayer::onCreateDailyButton()
{
    if (getSavedLevel() <= DailyRecords::kOfferedAfterLevel) return;
    auto* records = DailyRecords::getInstance();
    const int64_t today = records->getToday();
    // Today's and tomorrow's boards are made while the player looks at the map or plays.
    DailySupply::getInstance()->ask(today);
    DailySupply::getInstance()->ask(today + 1);
    int year = 0;
    int month = 0;
    int day = 0;
    DailyPuzzle::dateFromDay(today, &year, &month, &day);
    const float side = kReturnSize * getContentSize().height;
    auto button = DailyButtonNode::create(side, day, records->getResult(today).isSolved());
    if (!button) return;
    // Across from the HUD's menu button, in the top-left corner.
    button->setPosition(side * 0.85f, getContentSize().height - side * 0.85f);
    addChild(button, kButtonZ + 10);
    dailyButton_ = button.get();
}

void LevelSelectLayer::onCreateReturnButton()
{
    auto base = engine::Sprite::createWithSpriteFrameName("button_hud_base.png");
    auto arrow = engine::Sprite::createWithSpriteFrameName("icon_arrow_down.png");
    // Without the base or the arrow there is no return button at all; the code that uses it checks
    // for null.
    if (!base || !arrow) return;
    const float side = kReturnSize * getContentSize().height;
    auto button = engine::Node::create();
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({side, side});
    base->setAnchorPoint({0.5f, 0.5f});
    base->setScale(side / base->getContentSize().width);
    base->setPosition(side / 2, side / 2);
    base->setColor(palette::kOrange); // the current level's colour
    button->addChild(base);
    if (auto inner = engine::Sprite::createWithSpriteFrameName("button_hud_inner.png")) {
        inner->setAnchorPoint({0.5f, 0.5f});
        inner->setScale(side / inner->getContentSize().width);
        inner->setPosition(side / 2, side / 2);
        inner->setColor(palette::kDark);
        button->addChild(inner);
    }
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setScale(side / arrow->getContentSize().width);
    arrow->setPosition(side / 2, side / 2);
    button->addChild(arrow);
    button->setVisible(false);
    addChild(button, kButtonZ + 10);
    returnButton_ = button.get();
    returnArrow_ = arrow.get();
}

void LevelSelectLayer::onUpdateReturnButton()
{
    if (!returnButton_) return;
    const int current = GameManager::getInstance()->getSelectLevel();
    const float height = getContentSize().height;
    // Both flags staying false means that the current level lies above the view, either past the
    // window's last button or too high on the screen. The button then goes to the top edge.
    bool below = false, inSight = false;
    // An empty map has nothing to go back to, so it counts as in sight and the button stays
    // hidden.
    if (buttons_.empty()) {
        inSight = true;
    } else if (current < buttons_.front()->getLevel()) {
        below = true;
    } else if (current <= buttons_.back()->getLevel()) {
        // Levels in the window have no gaps, so the index is a plain difference: with the window
        // starting at level 5, level 8 is at index 3.
        const float y =
            buttons_.at(static_cast<size_t>(current - buttons_.front()->getLevel()))->getPositionY();
        // On a screen 1000 high a button at 80 is below, one from 100 to 900 is in sight, and one
        // at 950 is above.
        below = y < kInSight * height;
        inSight = !below && y <= (1 - kInSight) * height;
    }
    returnButton_->setVisible(!inSight && !returning_);
    const float margin = kReturnMargin * height;
    returnButton_->setPosition(getContentSize().width / 2, below ? margin : height - margin);
    // The arrow tile's picture points down; turned over, it points up.
    if (returnArrow_) returnArrow_->setRotation(below ? 0.0f : 180.0f);
}

// Moves the chain one frame closer to having the current level in the middle. It reads both ends
// of buttons_, so the list must not be empty; update checks that before calling.
void LevelSelectLayer::onUpdateReturn()
{
    const int current = GameManager::getInstance()->getSelectLevel();
    const float middle = getContentSize().height / 2;
    const float maxStep = kReturnMaxStep * getButtonInterval();
    float offset; // how far the chain still has to move up (negative: down)
    // With the current level outside the window its position is unknown, so the chain moves at
    // full step until the window reaches it. Lower levels lie further down, hence the chain moves
    // up for them.
    if (current < buttons_.front()->getLevel())
        offset = maxStep;
    else if (current > buttons_.back()->getLevel())
        offset = -maxStep;
    else
        offset =
            middle - buttons_.at(static_cast<size_t>(current - buttons_.front()->getLevel()))->getPositionY();
    // Shares of a distance never quite reach the end, so the last half unit is covered in one go.
    const bool arriving = std::abs(offset) < 0.5f;
    // On a screen 1000 high the interval is 150 and the largest step 135: an offset of 1000 would
    // give 200 and is cut to 135, while an offset of 100 gives 20.
    const float step = arriving ? offset : std::clamp(offset * kReturnShare, -maxStep, maxStep);
    // onUpdatePosition takes a length without a sign and onGrowWindow picks its end by direction,
    // so the step's sign has to be stored here before both calls.
    scrollDirection_ = step > 0 ? kMovingUp : kMovingDown;
    onUpdatePosition(std::abs(step));
    onGrowWindow();
    if (arriving) {
        returning_ = false;
        onResetScrollState();
    }
}

void LevelSelectLayer::onInitButtonSize()
{
    const float side = kButtonHeight * getContentSize().height;
    buttonSize_ = {side, side};
}

void LevelSelectLayer::onInitLevels()
{
    auto* game = GameManager::getInstance();
    // A level already selected is kept. Otherwise the saved level is taken, but no higher than the
    // catalogue goes: saved 120 with 100 levels selects 100.
    if (game->getSelectLevel() > 0) return;
    game->setSelectLevel(std::min(getSavedLevel(), PatternManager::getInstance()->getCount()));
}

void LevelSelectLayer::onInitButtons()
{
    const int selected = GameManager::getInstance()->getSelectLevel();
    const int count = PatternManager::getInstance()->getCount();
    if (selected < 1 || selected > count) {
        // Nothing to centre on: the map stays empty and declines touches.
        engine::log("The level map has no level %d to show (catalogue of %d levels).", selected, count);
        return;
    }
    const float middle = getContentSize().height / 2;
    // The selected button goes in first and the others are added outwards from it, so each new
    // level belongs at one end of the list and onCreateButton can keep the order by looking at the
    // front alone.
    onCreateButton(selected, middle);

    float y = middle;
    for (int i = 1; i <= kWindowReach; ++i) {
        const int level = selected + i;
        if (level > count) {
            engine::log("target level (%d) lager than last level (%d).", level, count);
            break;
        }
        y = getButtonPosY(true, y);
        onCreateButton(level, y);
    }
    // The downward run starts again from the middle, since y was left at the topmost button.
    y = middle;
    for (int i = 1; i <= kWindowReach; ++i) {
        const int level = selected - i;
        if (level <= 0) {
            engine::log("target level (%d) lower than begin level (1).", level);
            break;
        }
        y = getButtonPosY(false, y);
        onCreateButton(level, y);
    }
}

void LevelSelectLayer::onInitLines()
{
    // One line fewer than buttons; an empty map or a single button gives none.
    for (int i = 0; i + 1 < buttons_.size(); ++i)
        onCreateLine(true, buttons_.at(i), buttons_.at(i + 1));
}

// The level the player is to solve next is the current one, the levels below it are cleared.
// The selected level is the map's centre whatever its state: a cleared level played again, or
// the last level once every level is cleared, keeps its tick there.
int LevelSelectLayer::getLevelState(int level) const
{
    const int saved = getSavedLevel();
    if (level > saved) return LevelButtonNode::kLocked;
    return level == saved ? LevelButtonNode::kCurrent : LevelButtonNode::kCleared;
}

LevelButtonNode* LevelSelectLayer::onCreateButton(int level, float y)
{
    const int selected = GameManager::getInstance()->getSelectLevel();
    const int state = getLevelState(level);

    const float width = getContentSize().width;
    const float margin = kSideMargin * buttonSize_.width;
    const int k = engine::randomInt(1, 9);
    float x = margin + (width - 2 * margin) * (static_cast<float>(k) * 0.1f);
    if (level == selected) x = width / 2; // drawn all the same, so the sequence of draws is the same

    auto button = LevelButtonNode::create();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize(buttonSize_);
    button->setPosition(x, y);
    button->onInitialize();
    button->onUpdateType(state);
    button->onUpdateLevel(level);
    addChild(button, kButtonZ);

    if (!buttons_.empty() && level < buttons_.front()->getLevel())
        buttons_.insert(0, button);
    else
        buttons_.pushBack(button);
    return button;
}

void LevelSelectLayer::onRemoveButton(bool last)
{
    if (buttons_.empty()) return;
    // The node is looked up through the list, so it has to leave the layer before its entry is
    // erased.
    const int index = last ? buttons_.size() - 1 : 0;
    removeChild(buttons_.at(index), true);
    buttons_.erase(index);
}

void LevelSelectLayer::onCreateLine(bool append, LevelButtonNode* lower, LevelButtonNode* upper)
{
    if (!lower || !upper) return;
    // A line takes the open colour when it leads to the current level or to one strictly below the
    // saved level.
    const bool open = upper->getState() == LevelButtonNode::kCurrent || upper->getLevel() < getSavedLevel();
    const engine::Vec2 from = lower->getPosition();
    const engine::Vec2 to = upper->getPosition();
    const float thickness = kLineThickness * buttonSize_.height;

    auto line = LineNode::createLine(open ? kOpenLineColor : kLockedLineColor);
    if (!line) return;
    line->setAnchorPoint({0, 0.5f});
    // The length is the distance between the two centres, so from (100, 200) to (400, 600) it is
    // 500.
    line->setContentSize({getLineWidth(from, to), thickness});
    line->setPosition(from.x, from.y - thickness / 2); // the pivot lies on the lower button's centre
    line->setRotation(getLineAngle(from, to));
    line->onInitialize(LineNode::kDirForward);
    line->setBeginColor(lower->getNodeColor());
    line->setEndColor(upper->getNodeColor());
    line->setAlpha(kLineAlpha);
    addChild(line, kLineZ);

    // The line goes in at the same end as the button it was made for, which keeps the two lists in
    // step.
    if (append)
        lines_.pushBack(line);
    else
        lines_.insert(0, line);
    line->onPlaySlide();
}

void LevelSelectLayer::onRemoveLine(bool last)
{
    if (lines_.empty()) return;
    const int index = last ? lines_.size() - 1 : 0;
    removeChild(lines_.at(index), true);
    lines_.erase(index);
}

void LevelSelectLayer::onUnInitialize()
{
    while (!lines_.empty())
        onRemoveLine(true);
    while (!buttons_.empty())
        onRemoveButton(true);
}

float LevelSelectLayer::getButtonInterval() const
{
    return kIntervalFactor * buttonSize_.height;
}

float LevelSelectLayer::getButtonPosY(bool up, float y) const
{
    // With buttons 100 high the interval is 150, so the neighbours of a button at 500 stand at 650
    // and 350.
    return up ? y + getButtonInterval() : y - getButtonInterval();
}

float LevelSelectLayer::getLineWidth(const engine::Vec2& a, const engine::Vec2& b)
{
    return LineNode::getSpanLength(a, b);
}

float LevelSelectLayer::getLineAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    return LineNode::getSpanAngle(a, b);
}

// Shifts the whole chain by a length without a sign; the sign comes from scrollDirection_, and at
// rest nothing moves. Buttons and lines get the same shift, or the lines would come off their
// buttons.
void LevelSelectLayer::onUpdatePosition(float delta)
{
    const float dy = scrollDirection_ == kMovingUp ? delta : scrollDirection_ == kMovingDown ? -delta : 0.0f;
    if (dy == 0) return;
    for (const auto& button : buttons_)
        button->setPositionY(button->getPositionY() + dy);
    for (const auto& line : lines_)
        line->setPositionY(line->getPositionY() + dy);
}

void LevelSelectLayer::onResetScrollState()
{
    scrollDirection_ = kRest;
    motion_.stop();
}

engine::Vec2 LevelSelectLayer::toLayer(const engine::Touch* touch) const
{
    // Taking off the layer's own position keeps the hit tests right when the layer is not at the
    // origin: a touch at x 300 on a layer at 100 is at 200 inside it.
    return touch->getLocation() - getPosition();
}

bool LevelSelectLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 p = toLayer(touch);
    lastTouchPoint_ = p;
    lastTouchTime_ = clock_;
    onResetScrollState();
    returning_ = false;
    touchedLevel_ = 0;
    if (buttons_.empty()) return false;
    dailyPressed_ = dailyButton_ && dailyButton_->getBoundingBox().containsPoint(p);
    if (dailyPressed_) return true;
    returnPressed_ =
        returnButton_ && returnButton_->isVisible() && returnButton_->getBoundingBox().containsPoint(p);
    if (returnPressed_) return true;
    for (const auto& button : buttons_) {
        if (button->getBoundingBox().containsPoint(p)) {
            touchedLevel_ = button->getLevel();
            break;
        }
    }
    return true;
}

void LevelSelectLayer::onTouchDrag(engine::Touch* touch)
{
    if (buttons_.empty() || returnPressed_ || dailyPressed_) return;
    const engine::Vec2 p = toLayer(touch);
    const float distance = lastTouchPoint_.distance(p);
    if (motion_.onMove(distance, static_cast<float>(clock_ - lastTouchTime_))) {
        touchedLevel_ = 0;
        const int previous = scrollDirection_;
        const float middle = getContentSize().height / 2;
        if (p.y > lastTouchPoint_.y) {
            // Level 1 already above the middle: the chain goes no further up.
            if (buttons_.front()->getPositionY() > middle) return;
            scrollDirection_ = kMovingUp;
            onUpdatePosition(distance);
        } else if (p.y < lastTouchPoint_.y) {
            if (buttons_.back()->getPositionY() < middle) return;
            scrollDirection_ = kMovingDown;
            onUpdatePosition(distance);
        }
        if (previous == kRest && scrollDirection_ != kRest) {
            auto code = engine::Integer::create(static_cast<int>(
                scrollDirection_ == kMovingUp ? BackgroundMove::Raise : BackgroundMove::Lower));
            engine::NotificationCenter::getInstance()->postNotification(events::kUpdateBackground, code);
        }
    }
    lastTouchPoint_ = p;
    lastTouchTime_ = clock_;
}

void LevelSelectLayer::onTouchEnd(engine::Touch* touch)
{
    lastTouchPoint_ = {0, 0};
    if (dailyPressed_) {
        dailyPressed_ = false;
        if (dailyButton_ && dailyButton_->getBoundingBox().containsPoint(toLayer(touch))) {
            AudioManager::getInstance()->playSound(SoundId::Button);
            engine::NotificationCenter::getInstance()->postNotification(events::kShowCalendar);
        }
        return;
    }
    if (returnPressed_) {
        returnPressed_ = false;
        dailyPressed_ = false;
        if (returnButton_ && returnButton_->getBoundingBox().containsPoint(toLayer(touch))) {
            AudioManager::getInstance()->playSound(SoundId::Button);
            returning_ = true;
            auto code = engine::Integer::create(static_cast<int>(BackgroundMove::Raise));
            const int current = GameManager::getInstance()->getSelectLevel();
            if (!buttons_.empty() && current > buttons_.front()->getLevel())
                code = engine::Integer::create(static_cast<int>(BackgroundMove::Lower));
            engine::NotificationCenter::getInstance()->postNotification(events::kUpdateBackground, code);
            onUpdateReturnButton();
        }
        return;
    }
    if (touchedLevel_ > 0) {
        const engine::Vec2 p = toLayer(touch);
        for (const auto& button : buttons_) {
            if (button->getBoundingBox().containsPoint(p) && button->getLevel() == touchedLevel_) {
                // Starting may post events that change the map's owner; keep the level at hand.
                const int level = touchedLevel_;
                touchedLevel_ = 0;
                onStartGame(level);
                return;
            }
        }
    }
    touchedLevel_ = 0;
}

bool LevelSelectLayer::onKey(engine::KeyCode code)
{
    using K = engine::KeyCode;
    if (code == K::KEY_UP_ARROW || code == K::KEY_DOWN_ARROW) {
        onScroll(code == K::KEY_UP_ARROW ? 1.0f : -1.0f);
    } else if (code == K::KEY_ENTER || code == K::KEY_SPACE) {
        // The level the map shows as current, the one its return button brings back. Its button
        // is pressed directly: a tap at its centre would hit the return button when a flick has
        // left it there, and there is no button to tap when the chain has carried it out of the
        // window.
        onPressLevel(GameManager::getInstance()->getSelectLevel());
    }
    return true;
}

bool LevelSelectLayer::onScroll(float steps)
{
    if (steps == 0) return true;
    // A short flick from the middle of the screen: up brings the higher levels in from above, so
    // the chain moves down, as under a finger drawn downwards.
    const engine::Vec2 middle(getVisibleOrigin().x + getVisibleSize().width * 0.5f,
                              getVisibleOrigin().y + getVisibleSize().height * 0.5f);
    const float reach = (kDragThreshold + 3) * (steps > 0 ? -1.0f : 1.0f);
    KeyTouch::drag(middle, middle + engine::Vec2(0, reach));
    return true;
}

void LevelSelectLayer::onPressLevel(int level)
{
    if (buttons_.empty()) return;
    // The press and the lift of a finger on the button, without the hit test, which would find
    // whatever lies over the button first.
    lastTouchPoint_ = {0, 0};
    onResetScrollState();
    returning_ = false;
    returnPressed_ = false;
    dailyPressed_ = false;
    touchedLevel_ = 0;
    onStartGame(level);
}

void LevelSelectLayer::onTouchCancel()
{
    // The scroll state is left alone, so a drag that was taken away still runs out by inertia.
    lastTouchPoint_ = {0, 0};
    touchedLevel_ = 0;
}

void LevelSelectLayer::update(float dt)
{
    clock_ += dt;
    if (buttons_.empty()) return;
    if (returning_) {
        onUpdateReturn();
        onUpdateLevelButtonsScale();
        onUpdateReturnButton();
        return;
    }
    if (scrollDirection_ == kRest) return;
    const float middle = getContentSize().height / 2;

    float v = motion_.step(dt);
    if (buttons_.front()->getPositionY() >= middle || buttons_.back()->getPositionY() <= middle) v = 0;
    onUpdatePosition(v);
    onGrowWindow();
    if (!motion_.isGliding()) onResetScrollState();
    onUpdateLevelButtonsScale();
    onUpdateReturnButton();
}

// Adds at most one button per call, at the end the chain is uncovering, and drops one at the other
// end, so the number of buttons stays the same. The trailing parts go only when a new button was
// made, otherwise the window would shrink.
void LevelSelectLayer::onGrowWindow()
{
    const float height = getContentSize().height;
    const int count = PatternManager::getInstance()->getCount();
    if (scrollDirection_ == kMovingUp) {
        LevelButtonNode* first = buttons_.front();
        // Moving up uncovers lower levels. On a screen 1000 high a first button at -240 is above
        // -250, so the next lower level is added at -390; level 1 has nothing below it.
        if (first->getPositionY() > kGrowBelow * height && first->getLevel() - 1 >= 1) {
            engine::RefPtr<LevelButtonNode> oldFirst = first;
            LevelButtonNode* added =
                onCreateButton(first->getLevel() - 1, getButtonPosY(false, first->getPositionY()));
            if (added) {
                onCreateLine(false, added, oldFirst);
                onRemoveButton(true);
                onRemoveLine(true);
            }
        }
    } else if (scrollDirection_ == kMovingDown) {
        LevelButtonNode* last = buttons_.back();
        // The mirror case: a last button at 1240 is under 1250, so the next level is added at
        // 1390, unless the catalogue ends here.
        if (last->getPositionY() < kGrowAbove * height && last->getLevel() + 1 <= count) {
            engine::RefPtr<LevelButtonNode> oldLast = last;
            LevelButtonNode* added =
                onCreateButton(last->getLevel() + 1, getButtonPosY(true, last->getPositionY()));
            if (added) {
                onCreateLine(true, oldLast, added);
                onRemoveButton(false);
                onRemoveLine(false);
            }
        }
    }
}

// Gives the shrink factor for a height inside the edge bands. In the middle it returns false and
// leaves factor untouched, so callers set it to 1 first. On a screen 1000 high the bands are 250:
// 875 gives 0.5 and 1000 gives 0. Past the edge it turns negative, so callers must limit it from
// below.
bool LevelSelectLayer::getEdgeFactor(float y, float& factor) const
{
    const float height = getContentSize().height;
    const float band = kEdgeBand * height;
    const float top = height - band;
    const float bottom = band;
    if (y > top) {
        factor = 1 - (y - top) / band;
        return true;
    }
    if (y < bottom) {
        factor = 1 - (bottom - y) / band;
        return true;
    }
    return false;
}

void LevelSelectLayer::onUpdateLevelButtonsScale()
{
    const int selected = GameManager::getInstance()->getSelectLevel();
    for (const auto& button : buttons_) {
        const float ownWidth = button->getContentSize().width;
        if (ownWidth <= 0) continue;
        const float wanted =
            button->getLevel() == selected ? buttonSize_.width * kCurrentScale : buttonSize_.width;
        const float base = wanted / ownWidth;
        float factor = 1;
        getEdgeFactor(button->getPositionY(), factor);
        const float scale = std::max(factor * base, kMinEdgeScale);
        button->setScale(scale);
        // A number shrunk below the smallest legible size is a smudge: the tile shows without it.
        if (engine::Label* label = button->getLevelLabel())
            label->setVisible(LevelButtonNode::labelFontSize(button->getState(), button->getLevel()) *
                                  scale >=
                              kMinimumFontSize);
    }
    for (const auto& line : lines_) {
        float factor = 1;
        if (getEdgeFactor(line->getPositionY(), factor)) line->setScaleY(std::max(factor, kMinEdgeScale));
    }
    if (continueSign_ && !buttons_.empty()) {
        const float height = getContentSize().height;
        const float range = (kSignStart - kSignFull) * height;
        const float reach = kSignStart * height - buttons_.back()->getPositionY();
        const float s = reach < 0 ? 0.0f : std::min(reach / range, kSignMaxScale);
        continueSign_->setScale(s);
        continueSign_->setOpacity(static_cast<uint8_t>(std::clamp(s * 255.0f, 0.0f, 255.0f)));
    }
}

void LevelSelectLayer::onStartGame(int level)
{
    if (level <= 0) return;
    auto* notifications = engine::NotificationCenter::getInstance();
    if (level > getSavedLevel()) {
        notifications->postNotification(events::kShowPrevLevelMessage);
        return;
    }
    GameManager::getInstance()->setSelectLevel(level);
    notifications->postNotification(events::kSelectLevel);
    AudioManager::getInstance()->playSound(SoundId::Button);
}
