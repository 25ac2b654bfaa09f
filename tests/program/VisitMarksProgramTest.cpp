// Varavave's visit counts read without colour: on a greyscale shot of the small (SD) art set each
// tile shows as many pips as the visits it needs, and the pips of the visits made stand out.
#include "BoardLayout.h"
#include "PngPixels.h"
#include "ProgramRun.h"

#include <cmath>
#include <set>

namespace {

using VisitMarksProgramTest = ProgramRun;

// The levels that open a help page over the board.
const std::set<int> kRulePageLevels = {1, 2, 3, 6, 11, 14, 22, 24, 25};

// The Varavave level whose tiles need the most different visit counts.
int levelWithMostCounts()
{
    int best = 0;
    size_t bestKinds = 0;
    for (int level = 1; level <= 250; ++level) {
        BoardLayout board(level);
        if (board.type() != 2 || kRulePageLevels.count(level)) continue;
        std::set<int> kinds;
        for (const auto& [cell, n] : board.visits())
            kinds.insert(n);
        if (kinds.size() > bestKinds) best = level, bestKinds = kinds.size();
    }
    return best;
}

class GreyShot {
  public:
    explicit GreyShot(const std::string& file)
    {
        for (const auto& c : pngPixels(file, w_, h_))
            grey_.push_back(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
    }
    bool empty() const { return grey_.empty(); }

    // The separate spots brighter than `level` within `radius` of a point (pixels, y down).
    int spots(double cx, double cy, double radius, double level) const
    {
        std::vector<char> seen(grey_.size(), 0);
        int count = 0;
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w_ && y < h_ && std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius &&
                   grey_[y * w_ + x] > level;
        };
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                if (!inside(x, y) || seen[y * w_ + x]) continue;
                ++count;
                std::vector<std::pair<int, int>> todo = {{x, y}};
                seen[y * w_ + x] = 1;
                while (!todo.empty()) {
                    auto [px, py] = todo.back();
                    todo.pop_back();
                    for (auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
                        if (inside(nx, ny) && !seen[ny * w_ + nx]) {
                            seen[ny * w_ + nx] = 1;
                            todo.emplace_back(nx, ny);
                        }
                }
            }
        }
        return count;
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<double> grey_;
};

TEST_F(VisitMarksProgramTest, EveryVisitCountShowsAsPipsOnAGreyscaleShotOfTheSmallArtSet)
{
    const int level = levelWithMostCounts();
    ASSERT_GT(level, 0) << "no Varavave level in the catalogue";
    // On a 320 x 480 frame a design unit is one pixel of the SD set.
    const BoardLayout board(level, 320, 480);
    const auto cells = board.path();
    ASSERT_GE(cells.size(), 2u);
    std::set<int> kinds;
    for (const auto& [cell, n] : board.visits())
        kinds.insert(n);
    ASSERT_GE(kinds.size(), 3u) << "level " << level << " shows too few counts to compare";

    std::filesystem::create_directories(path("data"));
    write("data/settings.plist", settingsUnlocking(level));
    const ProgramResult r =
        play("wait 1.5\nshot " + path("fresh.png") + "\ndrag " + board.at(cells[0]) + " " +
                 board.at(cells[1]) + " over 0.2\nwait 0.5\nshot " + path("one.png") + "\n",
             "--window 320x480 --level " + std::to_string(level));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const GreyShot fresh(path("fresh.png")), one(path("one.png"));
    ASSERT_FALSE(fresh.empty());
    ASSERT_FALSE(one.empty());
    // Pips lie within 0.29 of a tile of its centre, the frame's inner edge further out; a pip still
    // to make is lighter than the tile (above 95 grey), a made one white (above 230), brighter than
    // any fill.
    const double radius = board.tile() * 0.29;
    for (const auto& [cell, needed] : board.visits()) {
        const engine::Vec2 c = board.centre(cell);
        const double x = c.x, y = 480 - c.y;
        EXPECT_EQ(fresh.spots(x, y, radius, 95), needed) << "level " << level << " tile " << board.at(cell);
        EXPECT_EQ(fresh.spots(x, y, radius, 230), 0) << "nothing made yet on " << board.at(cell);
        const int made = (cell == cells[0] ? 1 : 0) + (cell == cells[1] ? 1 : 0);
        EXPECT_EQ(one.spots(x, y, radius, 230), made) << "after the first step, tile " << board.at(cell);
    }
}

} // namespace
