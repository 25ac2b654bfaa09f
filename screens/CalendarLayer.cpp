// The calendar panel: title, streak, six columns of five weeks' days, and the buttons.
#include "screens/CalendarLayer.h"

#include "app/AudioManager.h"
#include "app/DailyRecords.h"
#include "app/DailyShareText.h"
#include "app/DailySupply.h"
#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "generator/DailyPuzzle.h"
#include "generator/PuzzleCode.h"
#include "platform/PlatformServices.h"
#include "screens/CentredPanel.h"
#include "ui/GameEvents.h"
#include "ui/KeyTouch.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
constexpr float kPanelWidth = 0.85f;
// Height over width. addOverlayPanel lowers it when the layer is too short for the full shape, so
// the layout below works from the rect it returns and not from these fractions.
constexpr float kPanelAspect = 1.3f;
constexpr float kMargin = 0.075f;  // of the panel's width
constexpr float kTextSize = 0.04f; // of the layer's width
constexpr float kTitleScale = 1.5f;
constexpr float kSmallestText = 11;
constexpr int kColumns = 6;
// The rest of the column, 18% of its width, is the gap between neighbouring cells.
constexpr float kCellFill = 0.82f; // of a column's width
constexpr float kButtonAspect = 0.3f;
// A day solved on its day, solved later, and not solved (today's stands out until solved).
constexpr engine::Color3B kUnsolved{70, 82, 104};
} // namespace

engine::RefPtr<CalendarLayer> CalendarLayer::create()
{
    auto layer = engine::makeRef<CalendarLayer>();
    return layer->init() ? layer : nullptr;
}

bool CalendarLayer::init()
{
    return BaseLayer::init();
}

std::string CalendarLayer::getStreakLine()
{
    auto* records = DailyRecords::getInstance();
    StringManager* texts = StringManager::getInstance();
    return std::string(texts->getString("daily_streak")) + "  " + std::to_string(records->getStreak()) +
           "    " + texts->getString("daily_best_streak") + "  " + std::to_string(records->getBestStreak());
}

// Walks back from today and stops at the first solved day, so the latest one wins. The bound is
// exclusive: with 30 calendar days it tests today down to today - 29, the same span the cells
// cover. It asks for today itself because a static method has no today_ to read.
int64_t CalendarLayer::getShareDay()
{
    auto* records = DailyRecords::getInstance();
    const int64_t today = records->getToday();
    for (int64_t day = today; day > today - DailyRecords::kCalendarDays; --day)
        if (records->getResult(day).isSolved()) return day;
    return DailyRecords::kNoDay;
}

std::string CalendarLayer::getShareText()
{
    const int64_t day = getShareDay();
    if (day == DailyRecords::kNoDay) return "";
    // Filled first so that family and size are set for the text whether or not the supply below
    // succeeds. If it fails, the error is logged and the text is made with an empty code.
    PuzzleRequest request = DailyPuzzle::getRequest(day, 0);
    std::string error;
    // The code of the board the day was solved on: a board made now, should this run not have it yet.
    const bool known = DailySupply::getInstance()->getRequest(day, &request, &error);
    if (!known) engine::log("%s", error.c_str());
    auto* records = DailyRecords::getInstance();
    return DailyShareText::make(day, request.family, request.size, records->getResult(day).seconds,
                                records->getStreak(), known ? PuzzleCode::encode(request) : "");
}

// With 30 days, cell 0 is today_ - 29 and cell 29 is today_. It counts from the day stored by
// onInitialize, so an open calendar keeps the same day under each cell even past midnight.
int64_t CalendarLayer::getCellDay(int cell) const
{
    return today_ - (DailyRecords::kCalendarDays - 1) + cell;
}

// The anchor is the middle of the top edge, so y is where the text starts and the caller moves
// down by the label's height. The layer keeps the label as its child; the returned pointer is only
// for looking at it, and is null if no label could be made.
engine::Label* CalendarLayer::addText(const std::string& text, float size, float x, float y)
{
    auto label = engine::Label::createWithTTF(text, StringManager::getInstance()->getFont(), size);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(x, y);
    addChild(label, 1);
    return label.get();
}

OptionButtonNode* CalendarLayer::addButton(int type, float x, float y, float width, float height)
{
    auto button = OptionButtonNode::createButton();
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize({width, height});
    button->setPosition(x, y);
    button->onUpdateButton(type);
    addChild(button, 1);
    return button.get();
}

// Lays the panel out from the top down, then places the buttons from its bottom edge. Call it
// once: cells_ and the children are added to, with nothing cleared first.
void CalendarLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    auto* records = DailyRecords::getInstance();
    // Must be set before the first getCellDay, which counts back from it.
    today_ = records->getToday();
    // Every day of the calendar is made ahead, so that a tap on any of them opens at once.
    for (int cell = DailyRecords::kCalendarDays - 1; cell >= 0; --cell)
        DailySupply::getInstance()->ask(getCellDay(cell));

    const engine::Size& size = getContentSize();
    const engine::Rect panel = addOverlayPanel(this, kPanelWidth, kPanelAspect, palette::kPanel).rect;
    const float margin = kMargin * panel.size.width;
    // A layer 400 wide gives 16; one 200 wide would give 8 and is raised to 11.
    const float textSize = std::max(kSmallestText, kTextSize * size.width);
    StringManager* texts = StringManager::getInstance();

    // The running top edge of the next item; y grows upwards, so each item made lowers it. One
    // that fails takes no room.
    float y = panel.getMaxY() - margin;
    if (auto* title = addText(texts->getString("daily_title"), kTitleScale * textSize, panel.getMidX(), y)) {
        title->setColor(palette::kResultNumber);
        y -= title->getContentSize().height + textSize * 0.5f;
    }
    if ((streakLabel_ = addText(getStreakLine(), textSize, panel.getMidX(), y)))
        y -= streakLabel_->getContentSize().height + textSize;

    // A panel 340 wide has margins of 25.5, which leaves columns of about 48.2 and cells of about
    // 39.5.
    const float column = (panel.size.width - 2 * margin) / kColumns;
    const float cellSide = kCellFill * column;
    for (int cell = 0; cell < DailyRecords::kCalendarDays; ++cell) {
        auto sprite = engine::Sprite::createWithSpriteFrameName("button_hud_base.png");
        // Stops instead of skipping: an index in cells_ must stay equal to the cell number, since
        // hit returns that index and getCellDay turns it into a day.
        if (!sprite) break;
        const int64_t day = getCellDay(cell);
        const DailyRecords::Result result = records->getResult(day);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setScale(cellSide / sprite->getContentSize().width);
        // Cell 7 is column 1, row 1, so its centre lies one and a half columns from the left
        // margin and as far below y. Rows use the column's width as their pitch, which keeps the
        // grid square.
        const float x = panel.getMinX() + margin + column * (static_cast<float>(cell % kColumns) + 0.5f);
        const float cy = y - column * (static_cast<float>(cell / kColumns) + 0.5f);
        sprite->setPosition(x, cy);
        // The order matters: on-time is asked before solved, so such a day shows green and not
        // orange, and today gets its own colour only while unsolved.
        sprite->setColor(result.onTime       ? palette::kGreen
                         : result.isSolved() ? palette::kOrange
                         : day == today_     ? palette::kResultNumber
                                             : kUnsolved);
        addChild(sprite, 1);
        cells_.push_back(sprite.get());
        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        DailyPuzzle::dateFromDay(day, &year, &month, &dayOfMonth);
        if (auto label =
                engine::Label::createWithTTF(std::to_string(dayOfMonth), texts->getFont(), textSize)) {
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(x, cy);
            label->setColor(palette::kLight);
            addChild(label, 2);
        }
    }

    // Three margins: left, between the buttons, and right.
    const float buttonWidth = (panel.size.width - 3 * margin) / 2;
    const float buttonHeight = kButtonAspect * buttonWidth * 1.4f;
    const float buttonY = panel.getMinY() + margin / 2 + buttonHeight / 2;
    shareButton_ = addButton(OptionButtonNode::kShare, panel.getMinX() + margin + buttonWidth / 2, buttonY,
                             buttonWidth, buttonHeight);
    closeButton_ = addButton(OptionButtonNode::kClose, panel.getMaxX() - margin - buttonWidth / 2, buttonY,
                             buttonWidth, buttonHeight);
    // Nothing solved yet: nothing to share.
    if (shareButton_ && getShareDay() == DailyRecords::kNoDay) shareButton_->setVisible(false);
}

// Takes a point in the layer's own space. A hidden share button is passed over, so it cannot be
// pressed while there is nothing to share.
int CalendarLayer::hit(const engine::Vec2& point) const
{
    if (shareButton_ && shareButton_->isVisible() && shareButton_->getBoundingBox().containsPoint(point))
        return kShareHit;
    if (closeButton_ && closeButton_->getBoundingBox().containsPoint(point)) return kCloseHit;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i]->getBoundingBox().containsPoint(point)) return static_cast<int>(i);
    return kNone;
}

bool CalendarLayer::onTouchBegin(engine::Touch* touch)
{
    pressed_ = hit(touch->getLocation() - getPosition());
    if (pressed_ == kShareHit && shareButton_) shareButton_->select();
    if (pressed_ == kCloseHit && closeButton_) closeButton_->select();
    // True even where nothing was hit; pressed_ is then kNone and the release does nothing.
    return true;
}

void CalendarLayer::onTouchEnd(engine::Touch* touch)
{
    // Cleared before any return or post, so no press is left over for the next touch.
    const int pressed = std::exchange(pressed_, kNone);
    if (shareButton_) shareButton_->unselect();
    if (closeButton_) closeButton_->unselect();
    // Acts only if the finger lifts over what it pressed: sliding from cell 4 to cell 5 plays
    // neither.
    if (pressed == kNone || hit(touch->getLocation() - getPosition()) != pressed) return;
    auto* centre = engine::NotificationCenter::getInstance();
    if (pressed == kCloseHit) {
        centre->postNotification(events::kHideCalendar);
    } else if (pressed == kShareHit) {
        const std::string text = getShareText();
        if (!text.empty()) platform::shareText(text);
    } else {
        AudioManager::getInstance()->playSound(SoundId::Button);
        // The event carries the day number as an int, narrowed from 64 bits, so it has to fit one.
        centre->postNotification(events::kPlayDaily,
                                 engine::Integer::create(static_cast<int>(getCellDay(pressed))));
    }
}

// Undoes the press without acting on it.
void CalendarLayer::onTouchCancel()
{
    if (shareButton_) shareButton_->unselect();
    if (closeButton_) closeButton_->unselect();
    pressed_ = kNone;
}

bool CalendarLayer::onKey(engine::KeyCode code)
{
    // Cells run oldest first, so the last is today's. The empty check is needed because back() on
    // an empty vector is undefined.
    if ((code == engine::KeyCode::KEY_ENTER || code == engine::KeyCode::KEY_SPACE) && !cells_.empty())
        KeyTouch::tap(cells_.back());
    // True for every key, including those that do nothing here.
    return true;
}
