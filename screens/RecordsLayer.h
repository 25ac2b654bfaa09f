// The records screen, opened from the options where no game-services client shows a
// leaderboard: levels cleared in all and per family, the time played, and the best time and
// fewest steps of every cleared level in a list that scrolls, with a close button.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Touch.h"
#include "screens/OptionButtonNode.h"
#include "ui/BaseLayer.h"

#include <string>
#include <vector>

class RecordsLayer : public BaseLayer {
  public:
    // The smallest text the game draws.
    static constexpr float kSmallestText = 11;

    static engine::RefPtr<RecordsLayer> create();
    bool init() override;

    // Makes the panel and its texts from the stored records; the owner has set anchor, size and
    // position.
    void onInitialize(LayerType layerType);

    // Every touch is held; a drag scrolls the list, a tap on the close button closes.
    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    void onTouchCancel() override;
    bool isModal() const override { return true; }
    // Up, Down, Page Up and Page Down scroll; Enter and Space tap the close button.
    bool onKey(engine::KeyCode code) override;
    bool onScroll(float steps) override;

    // The summary's lines: levels cleared, each family's share, the time played.
    static std::vector<std::string> getSummaryLines();
    // The cleared levels, 1 to the furthest unlocked level - 1.
    static int getClearedCount();

    // The first level row shown, from 0; and how many rows the list shows at once.
    int getFirstRow() const { return firstRow_; }
    int getRowsShown() const { return static_cast<int>(rows_.size()); }
    // Scrolls so the list's first row is `row`, kept within the list.
    void setFirstRow(int row);

    engine::Scale9Sprite* getPanel() const { return panel_; }
    OptionButtonNode* getCloseButton() const { return closeButton_; }
    // The level, time and steps labels of the shown row, from the top.
    std::vector<engine::Label*> getRow(int shown) const;

  private:
    struct Row {
        engine::Label* level = nullptr;
        engine::Label* time = nullptr;
        engine::Label* steps = nullptr;
    };
    engine::Label* addText(const std::string& text, float size, float x, float y, float anchorX);
    void onUpdateRows();

    engine::Scale9Sprite* panel_ = nullptr;
    OptionButtonNode* closeButton_ = nullptr;
    std::vector<Row> rows_;
    int firstRow_ = 0;
    float rowHeight_ = 1;
    bool touchOnClose_ = false;
    float dragStartY_ = 0;
    int dragStartRow_ = 0;
};
