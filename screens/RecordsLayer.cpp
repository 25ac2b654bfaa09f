// The records screen: a panel of the options' kind with the summary at the top, the level list
// under it and the close button at the bottom.
#include "screens/RecordsLayer.h"

#include "app/DailyRecords.h"
#include "app/GameManager.h"
#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "engine/core/NotificationCenter.h"
#include "levels/LevelBoard.h"
#include "levels/PatternData.h"
#include "levels/PatternManager.h"
#include "levels/PuzzleFamily.h"
#include "screens/CentredPanel.h"
#include "ui/GameEvents.h"
#include "ui/KeyTouch.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// The panel is 85 % of the width wide and as tall as the frame allows, up to 1.5 times its width.
constexpr float kPanelWidth = 0.85f;
constexpr float kPanelAspect = 1.5f;
// Texts keep 7.5 % of the panel's width clear on each side, as the help text does.
constexpr float kMargin = 0.075f;
// A layer 1000 wide gives a text size of 40, unless kSmallestText is larger, and with it a gap of
// 18 between lines.
constexpr float kTextSize = 0.04f; // of the layer's width
constexpr float kTitleScale = 1.5f;
constexpr float kLineGap = 0.45f; // of the text size
// The list's columns: level, time, steps, as fractions of the space between the margins.
constexpr float kLevelColumn = 0.0f;
// The time and steps columns are right-aligned, so these two fractions mark their right edges,
// while kLevelColumn marks a left edge.
constexpr float kTimeColumn = 0.62f;
constexpr float kStepsColumn = 1.0f;
constexpr float kButtonWidth = 0.5f;
constexpr float kButtonAspect = 0.3f;

// The text key of a family's name on this screen.
std::string getFamilyKey(const std::string& name)
{
    return "family_" + name;
}

// A negative count stands for no record and shows as a dash; 0 is shown as a number.
std::string formatSteps(int steps)
{
    return steps < 0 ? "-" : std::to_string(steps);
}
} // namespace

engine::RefPtr<RecordsLayer> RecordsLayer::create()
{
    auto layer = engine::makeRef<RecordsLayer>();
    return layer->init() ? layer : nullptr;
}

bool RecordsLayer::init()
{
    return BaseLayer::init();
}

int RecordsLayer::getClearedCount()
{
    auto* game = GameManager::getInstance();
    const int count = PatternManager::getInstance()->getCount();
    // Levels count as cleared in order, so a saved level of 8 means that 1 to 7 are done. The
    // upper bound is kept at 0 or more because std::clamp needs its low bound not to exceed its
    // high one.
    return std::clamp(game->getSavedLevel(1) - 1, 0, std::max(count, 0));
}

std::vector<std::string> RecordsLayer::getSummaryLines()
{
    StringManager* texts = StringManager::getInstance();
    PatternManager* catalogue = PatternManager::getInstance();
    const int cleared = getClearedCount();
    std::vector<std::string> lines;
    lines.push_back(std::string(texts->getString("records_cleared")) + "  " + std::to_string(cleared) +
                    " / " + std::to_string(catalogue->getCount()));
    // Each family in the order its first level comes, with its cleared and total levels.
    struct Share {
        int first = 0;
        int cleared = 0;
        int total = 0;
    };
    // The map gathers the families by name. With levels 1 to 3 of families A, B and A and two of
    // them cleared, A gets first 1 and 1 / 2, and B first 2 and 1 / 1. Levels without data are
    // skipped, so the families' totals may add up to less than the catalogue's count.
    std::map<std::string, Share> shares;
    for (int level = 1; level <= catalogue->getCount(); ++level) {
        const PatternData* pattern = catalogue->getData(level);
        if (!pattern) continue;
        Share& share = shares[LevelBoard::getFamily(pattern->getPatternType()).getName()];
        // The old total is tested before it grows, so only a family's first level sets first.
        if (share.total++ == 0) share.first = level;
        if (level <= cleared) ++share.cleared;
    }
    // The map is sorted by name, so its entries are copied out to be sorted by first level. No two
    // families share a first level, so the order is never in doubt.
    std::vector<std::pair<std::string, Share>> ordered(shares.begin(), shares.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    for (const auto& [name, share] : ordered)
        lines.push_back(std::string(texts->getString(getFamilyKey(name))) + "  " +
                        std::to_string(share.cleared) + " / " + std::to_string(share.total));
    lines.push_back(std::string(texts->getString("records_time_played")) + "  " +
                    RecordBook::formatTime(RecordBook::getInstance()->getTimePlayed()));
    // The day's puzzle's streaks, once the map offers it.
    if (cleared >= DailyRecords::kOfferedAfterLevel) {
        auto* daily = DailyRecords::getInstance();
        lines.push_back(std::string(texts->getString("daily_streak")) + "  " +
                        std::to_string(daily->getStreak()));
        lines.push_back(std::string(texts->getString("daily_best_streak")) + "  " +
                        std::to_string(daily->getBestStreak()));
    }
    return lines;
}

// Here y is the top edge of the text, so callers move down by the label's height afterwards.
// anchorX says which part of the text sits at x: 0 its left edge, 0.5 its middle, 1 its right
// edge. Null means the label could not be made.
engine::Label* RecordsLayer::addText(const std::string& text, float size, float x, float y, float anchorX)
{
    auto label = engine::Label::createWithTTF(text, StringManager::getInstance()->getFont(), size);
    if (!label) return nullptr;
    label->setAnchorPoint({anchorX, 1.0f});
    label->setPosition(x, y);
    addChild(label, 1);
    return label.get();
}

// Fills the panel from both ends: title and summary from the top, the button from the bottom, and
// the list in whatever is left between. The layer's size has to be set before, as the text size is
// taken from it.
void RecordsLayer::onInitialize(LayerType layerType)
{
    setLayerType(layerType);
    const engine::Size& size = getContentSize();
    // The records open over the options, whose panel may be taller than this one.
    const OverlayPanel overlay = addOverlayPanel(this, kPanelWidth, kPanelAspect, palette::kPanel);
    panel_ = overlay.sprite;
    const engine::Rect panel = overlay.rect;

    const float margin = kMargin * panel.size.width;
    const float left = panel.getMinX() + margin;
    const float right = panel.getMaxX() - margin;
    const float textSize = std::max(kSmallestText, kTextSize * size.width);
    const float gap = kLineGap * textSize;
    StringManager* texts = StringManager::getInstance();

    float y = panel.getMaxY() - margin;
    if (auto* title =
            addText(texts->getString("records_title"), kTitleScale * textSize, panel.getMidX(), y, 0.5f)) {
        title->setColor(palette::kResultNumber);
        y -= title->getContentSize().height + gap;
    }
    for (const std::string& line : getSummaryLines())
        if (auto* label = addText(line, textSize, left, y, 0)) y -= label->getContentSize().height + gap;
    y -= gap;

    // The close button at the bottom, the list between the summary and it.
    auto button = OptionButtonNode::createButton();
    // Worked out even if the button could not be made, as listBottom depends on the height.
    const float buttonWidth = kButtonWidth * panel.size.width;
    const float buttonHeight = kButtonAspect * buttonWidth;
    if (button) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({buttonWidth, buttonHeight});
        button->setPosition(panel.getMidX(), panel.getMinY() + margin / 2 + buttonHeight / 2);
        button->onUpdateButton(OptionButtonNode::kClose);
        addChild(button, 1);
        closeButton_ = button.get();
    }
    const float listBottom = panel.getMinY() + margin / 2 + buttonHeight + gap;

    const float width = right - left;
    const int cleared = getClearedCount();
    // With nothing cleared, one centred message, wrapped to the text width, takes the list's
    // place. No rows are made, so rows_ stays empty and setFirstRow has nothing to scroll.
    if (cleared == 0) {
        auto label = engine::Label::createWithTTF(texts->getString("records_none"), texts->getFont(),
                                                  textSize, {width, 0}, engine::TextHAlignment::Center);
        if (label) {
            label->setAnchorPoint({0.5f, 1.0f});
            label->setPosition(panel.getMidX(), y);
            label->setColor(palette::kLight);
            addChild(label, 1);
        }
        return;
    }
    auto column = [&](float fraction) { return left + fraction * width; };
    const float anchors[] = {0, 1, 1};
    const float columns[] = {column(kLevelColumn), column(kTimeColumn), column(kStepsColumn)};
    const char* heads[] = {"records_level", "result_time", "result_steps"};
    // Starts from the text size so that the row height is above zero even if none of the headings
    // could be made; it is divided by below and while dragging.
    float headHeight = textSize;
    for (int i = 0; i < 3; ++i)
        if (auto* head = addText(texts->getString(heads[i]), textSize, columns[i], y, anchors[i])) {
            head->setColor(palette::kResultLineHighlight);
            headHeight = std::max(headHeight, head->getContentSize().height);
        }
    y -= headHeight + gap;
    rowHeight_ = headHeight + gap;
    // Only whole rows count: a space of 500 with rows of 58 gives 8. At least one row is laid out
    // however little space is left.
    const int fits = std::max(1, static_cast<int>(std::floor((y - listBottom) / rowHeight_)));
    // Never more rows than cleared levels, so each row has a level to show.
    const int shown = std::min(fits, cleared);
    for (int i = 0; i < shown; ++i) {
        const float rowY = y - static_cast<float>(i) * rowHeight_;
        // The labels are made once, empty, and stay in place; scrolling only rewrites their texts.
        // Any of the three may be null, which onUpdateRows checks.
        Row row{addText("", textSize, columns[0], rowY, 0), addText("", textSize, columns[1], rowY, 1),
                addText("", textSize, columns[2], rowY, 1)};
        rows_.push_back(row);
    }
    // Called directly, because setFirstRow skips the update when the first row does not change.
    onUpdateRows();
}

// The index counts rows on the screen, not levels, and one out of range gives an empty list.
std::vector<engine::Label*> RecordsLayer::getRow(int shown) const
{
    if (shown < 0 || shown >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<size_t>(shown)];
    return {row.level, row.time, row.steps};
}

// Dragging, keys and the wheel all come through here, so they may pass any row and the limits are
// kept in one place. With 20 cleared levels and 8 rows the last first row is 12, which shows
// levels 13 to 20.
void RecordsLayer::setFirstRow(int row)
{
    const int last = std::max(0, getClearedCount() - static_cast<int>(rows_.size()));
    const int first = std::clamp(row, 0, last);
    if (first == firstRow_) return;
    firstRow_ = first;
    onUpdateRows();
}

void RecordsLayer::onUpdateRows()
{
    RecordBook* book = RecordBook::getInstance();
    for (size_t i = 0; i < rows_.size(); ++i) {
        // firstRow_ and i count from 0 but levels from 1, so a firstRow_ of 12 puts level 13 at
        // the top.
        const int level = firstRow_ + static_cast<int>(i) + 1;
        const RecordBook::Best best = book->getBest(level);
        if (rows_[i].level) rows_[i].level->setString(std::to_string(level));
        if (rows_[i].time) rows_[i].time->setString(RecordBook::formatTime(best.seconds, true));
        if (rows_[i].steps) rows_[i].steps->setString(formatSteps(best.steps));
    }
}

bool RecordsLayer::onTouchBegin(engine::Touch* touch)
{
    const engine::Vec2 point = touch->getLocation() - getPosition();
    touchOnClose_ = closeButton_ && closeButton_->getBoundingBox().containsPoint(point);
    if (touchOnClose_) closeButton_->select();
    // The drag is measured from this point and row, which stay fixed until the next touch begins.
    dragStartY_ = point.y;
    dragStartRow_ = firstRow_;
    return true;
}

// A touch that began on the close button never scrolls the list.
void RecordsLayer::onTouchDrag(engine::Touch* touch)
{
    if (touchOnClose_) return;
    // Dragging up brings the later levels up, a row for every row's height moved.
    const float moved = touch->getLocation().y - getPosition().y - dragStartY_;
    // Counted from the start of the drag and not from the last move, so rounding does not add up
    // and returning the finger restores the row. With rows of 58, a move of 100 is 1.72 rows and
    // scrolls by 2.
    setFirstRow(dragStartRow_ + static_cast<int>(std::lround(moved / rowHeight_)));
}

void RecordsLayer::onTouchEnd(engine::Touch* touch)
{
    // Ends of list drags stop here; only a press that began on the button can close the screen.
    if (!touchOnClose_ || !closeButton_) return;
    touchOnClose_ = false;
    closeButton_->unselect();
    if (closeButton_->getBoundingBox().containsPoint(touch->getLocation() - getPosition()))
        engine::NotificationCenter::getInstance()->postNotification(events::kHideRecords);
}

// Drops the press without posting anything, so a cancelled touch leaves the screen open.
void RecordsLayer::onTouchCancel()
{
    if (touchOnClose_ && closeButton_) closeButton_->unselect();
    touchOnClose_ = false;
}

bool RecordsLayer::onKey(engine::KeyCode code)
{
    using K = engine::KeyCode;
    // A page is one row less than is shown, so one level stays in sight: with 8 rows, levels 1 to
    // 8 are followed by 8 to 15. At least 1, or a list of a single row would not move.
    const int page = std::max(1, getRowsShown() - 1);
    switch (code) {
    case K::KEY_UP_ARROW:
        setFirstRow(firstRow_ - 1);
        break;
    case K::KEY_DOWN_ARROW:
        setFirstRow(firstRow_ + 1);
        break;
    case K::KEY_PG_UP:
        setFirstRow(firstRow_ - page);
        break;
    case K::KEY_PG_DOWN:
        setFirstRow(firstRow_ + page);
        break;
    case K::KEY_ENTER:
    case K::KEY_SPACE:
        KeyTouch::tap(closeButton_);
        break;
    default:
        break;
    }
    return true;
}

bool RecordsLayer::onScroll(float steps)
{
    // Positive steps go towards the earlier levels. Each call is rounded by itself and no
    // remainder is kept, so 0.4 of a step moves nothing and 0.5 moves one row.
    setFirstRow(firstRow_ - static_cast<int>(std::lround(steps)));
    return true;
}
