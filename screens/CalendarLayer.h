// The day's puzzle screen, opened from the map's daily button: the streak and the best streak, a
// calendar of the last 30 days (today last) that marks the days solved on their day and those solved
// later, each day a button that plays its board, and the share and close buttons.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/OptionButtonNode.h"
#include "ui/BaseLayer.h"

#include <cstdint>
#include <string>
#include <vector>

class CalendarLayer : public BaseLayer {
  public:
    static engine::RefPtr<CalendarLayer> create();
    bool init() override;

    // Makes the panel from the stored results; the owner has set anchor, size and position.
    void onInitialize(LayerType layerType);

    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    void onTouchCancel() override;
    bool isModal() const override { return true; }
    // Enter and Space play today's puzzle.
    bool onKey(engine::KeyCode code) override;

    // "Streak 3 · Best 5" and the like.
    static std::string getStreakLine();
    // The latest day of the calendar that is solved (what sharing tells of), or DailyRecords::kNoDay.
    static int64_t getShareDay();
    // The text the share button sends, "" when no day of the calendar is solved.
    static std::string getShareText();

    // The calendar's cells, oldest first, and the day of each.
    const std::vector<engine::Sprite*>& getCells() const { return cells_; }
    int64_t getCellDay(int cell) const;
    engine::Label* getStreakLabel() const { return streakLabel_; }
    OptionButtonNode* getShareButton() const { return shareButton_; }
    OptionButtonNode* getCloseButton() const { return closeButton_; }

  private:
    engine::Label* addText(const std::string& text, float size, float x, float y);
    OptionButtonNode* addButton(int type, float x, float y, float width, float height);
    // The cell or button under a point of the layer: a cell's index, or -1 share, -2 close, -3 none.
    int hit(const engine::Vec2& point) const;

    static constexpr int kNone = -3;
    static constexpr int kShareHit = -1;
    static constexpr int kCloseHit = -2;

    int64_t today_ = 0;
    int pressed_ = kNone;
    std::vector<engine::Sprite*> cells_;
    engine::Label* streakLabel_ = nullptr;
    OptionButtonNode* shareButton_ = nullptr;
    OptionButtonNode* closeButton_ = nullptr;
};
