// Where a level's tiles stand on the screen, worked out from the level's row in the catalogue and
// the board's layout (on a tall screen the frame is 95 % of the visible width and sits a tenth of
// its side below the centre; the grid fills 90 % of it), in script units: the visible area, origin
// at its lower-left corner. The row lists the solution's slots in path order.
#pragma once

#include "engine/core/Geometry.h"
#include "levels/PatternManager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

class BoardLayout {
  public:
    static constexpr int kObstacleType = 15;

    // The default headless frame, 540 x 960, shows 270 x 480 units; a 320 x 480 frame 320 x 480.
    explicit BoardLayout(int level, float visibleWidth = 270, float visibleHeight = 480)
    {
        PatternManager* catalogue = PatternManager::getInstance();
        if (catalogue->getCount() == 0) catalogue->onCreatePatterns();
        place(catalogue->getData(level), visibleWidth, visibleHeight);
    }
    // A board that is no catalogue level's (one made on the device); the record outlives the layout.
    explicit BoardLayout(const PatternData* record, float visibleWidth = 270, float visibleHeight = 480)
    {
        place(record, visibleWidth, visibleHeight);
    }

    void place(const PatternData* record, float visibleWidth, float visibleHeight)
    {
        row_ = record;
        if (!row_) return;
        const float side = visibleWidth * 0.95f;
        origin_ = {(visibleWidth - side) / 2, (visibleHeight - side) / 2 - side * 0.1f};
        const int cols = row_->getMaxSlotX(), rows = row_->getMaxSlotY();
        tile_ = side * 0.9f / static_cast<float>(std::max(cols, rows));
        origin_.x += (side - tile_ * static_cast<float>(cols)) / 2;
        origin_.y += (side - tile_ * static_cast<float>(rows)) / 2;
    }

  public:
    const PatternData* row() const { return row_; }
    float tile() const { return tile_; }
    int type() const { return row_ ? row_->getPatternType() : 0; }

    engine::Vec2 centre(const Cell& c) const
    {
        return {origin_.x + tile_ * (static_cast<float>(c.first) + 0.5f),
                origin_.y + tile_ * (static_cast<float>(c.second) + 0.5f)};
    }
    std::string at(const Cell& c) const
    {
        char text[40];
        const engine::Vec2 p = centre(c);
        std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
        return text;
    }

    // The solution path: every slot of the row but the obstacles, in order.
    std::vector<Cell> path() const
    {
        std::vector<Cell> out;
        for (int i = 0; row_ && i < row_->getCount(); ++i)
            if (row_->getSlotType(i) != kObstacleType) out.emplace_back(row_->getSlotX(i), row_->getSlotY(i));
        return out;
    }
    // How often the path crosses each tile.
    std::map<Cell, int> visits() const
    {
        std::map<Cell, int> out;
        for (const Cell& c : path())
            ++out[c];
        return out;
    }

  private:
    const PatternData* row_ = nullptr;
    engine::Vec2 origin_;
    float tile_ = 0;
};

// A settings file whose furthest unlocked level is `level`, for data/settings.plist.
inline std::string settingsUnlocking(int level)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>IMAGECACHE_STD</key><integer>" +
           std::to_string(level) + "</integer></dict></plist>\n";
}

} // namespace
