// Varavave's visit counts read without colour: on a greyscale shot of the small (SD) art set each
// tile shows as many pips as the visits it needs, and the pips of the visits made stand out, on
// the board and on the help pages' demonstration boards as their finger draws.
#include "BoardLayout.h"
#include "PngPixels.h"
#include "ProgramRun.h"

#include <cmath>
#include <cstdio>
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
        return static_cast<int>(blobs(cx, cy, radius, level, 256).size());
    }

    // The spots from `level` to `below` grey there that are shaped like a pip of a tile `tile`
    // pixels wide: from 0.05 to 0.16 of it across each way, so that a thin edge of a fill or a
    // frame the circle grazes is not one.
    int pips(double cx, double cy, double radius, double level, double below, double tile) const
    {
        int count = 0;
        for (const auto& [w, h] : blobs(cx, cy, radius, level, below))
            if (std::min(w, h) >= 0.05 * tile && std::max(w, h) <= 0.16 * tile) ++count;
        return count;
    }

  private:
    // The width and height of each separate spot brighter than `level` and darker than `below`
    // within `radius` of a point.
    std::vector<std::pair<int, int>> blobs(double cx, double cy, double radius, double level,
                                           double below) const
    {
        std::vector<char> seen(grey_.size(), 0);
        std::vector<std::pair<int, int>> found;
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w_ && y < h_ && std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius &&
                   grey_[y * w_ + x] > level && grey_[y * w_ + x] < below;
        };
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                if (!inside(x, y) || seen[y * w_ + x]) continue;
                int left = x, right = x, top = y, bottom = y;
                std::vector<std::pair<int, int>> todo = {{x, y}};
                seen[y * w_ + x] = 1;
                while (!todo.empty()) {
                    auto [px, py] = todo.back();
                    todo.pop_back();
                    left = std::min(left, px), right = std::max(right, px);
                    top = std::min(top, py), bottom = std::max(bottom, py);
                    for (auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
                        if (inside(nx, ny) && !seen[ny * w_ + nx]) {
                            seen[ny * w_ + nx] = 1;
                            todo.emplace_back(nx, ny);
                        }
                }
                found.emplace_back(right - left + 1, bottom - top + 1);
            }
        }
        return found;
    }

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

// Where a help page's demonstration tiles stand on a 320 x 480 frame, in pixels (y down): the
// panel is three quarters of the width wide and 1.4 times as tall, centred; the board is 0.66 of
// the panel's width square, centred across it at 45 % of its height; the grid fills 90 % of it.
struct HelpBoard {
    float left = 0, bottom = 0, tile = 0;
    int cols = 0, rows = 0;

    explicit HelpBoard(const PatternData& record) : cols(record.getMaxSlotX()), rows(record.getMaxSlotY())
    {
        const float panelWidth = 0.75f * 320, panelHeight = 1.4f * panelWidth;
        const float side = 0.66f * panelWidth;
        const float centreY = (480 - panelHeight) / 2 + 0.45f * panelHeight;
        tile = 0.9f * side / static_cast<float>(std::max(cols, rows));
        left = 160 - tile * static_cast<float>(cols) / 2;
        bottom = centreY - tile * static_cast<float>(rows) / 2;
    }
    double x(int slotX) const { return left + tile * (slotX + 0.5); }
    double y(int slotY) const { return 480 - (bottom + tile * (slotY + 0.5)); }
};

TEST_F(VisitMarksProgramTest, TheHelpPagesDemonstrationFillsThePipsAsItsFingerDraws)
{
    // The levels that open the three Varavave pages; the page's finger joins its record's slots
    // in order: the first after its fade-in, each next after half a second's travel and a tenth
    // of a second's rest.
    std::filesystem::create_directories(path("data"));
    write("data/settings.plist", settingsUnlocking(24));
    for (auto [level, page] : {std::pair{3, 7}, {6, 8}, {24, 9}}) {
        auto record = PatternManager::getInstance()->onCreateHelpPattern(page);
        ASSERT_TRUE(record) << page;
        const HelpBoard board(*record);
        std::vector<Cell> order;
        std::map<Cell, int> needed;
        for (int i = 0; i < record->getCount(); ++i) {
            order.emplace_back(record->getSlotX(i), record->getSlotY(i));
            ++needed[order.back()];
        }
        // The page is up 1.4 s in (the help opens at 1.1 s, sliding 0.3 s): join k (from 1) is at
        // 1.6 s, then 1.4 + 0.1 + 0.6 (k - 1) s. A shot halfway through each travel.
        std::string script;
        double at = 0;
        for (size_t k = 1; k < order.size(); ++k) {
            const double when = 1.4 + 0.45 + 0.6 * static_cast<double>(k - 1);
            char wait[40];
            std::snprintf(wait, sizeof wait, "wait %.3f\n", when - at);
            script += wait + std::string("shot ") + path("k" + std::to_string(k) + ".png") + "\n";
            at = when;
        }
        const ProgramResult r = play(script, "--window 320x480 --level " + std::to_string(level));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.linesWith("event SHOW_HELP").size(), 1u) << r.out;

        const double radius = board.tile * 0.29;
        int checked = 0;
        for (size_t k = 1; k < order.size(); ++k) {
            const GreyShot shot(path("k" + std::to_string(k) + ".png"));
            ASSERT_FALSE(shot.empty()) << "page " << page << " shot " << k;
            // The fingertip, halfway between the tiles of joins k and k + 1; the finger hangs a
            // tile below it, 0.78 of a tile wide. Tiles it covers are not read.
            const double fx = (board.x(order[k - 1].first) + board.x(order[k].first)) / 2;
            const double fy = (board.y(order[k - 1].second) + board.y(order[k].second)) / 2;
            std::map<Cell, int> made;
            for (size_t i = 0; i < k; ++i)
                ++made[order[i]];
            for (const auto& [cell, n] : needed) {
                const double x = board.x(cell.first), y = board.y(cell.second);
                const bool covered = std::fabs(x - fx) < radius + 0.39 * board.tile && y + radius > fy &&
                                     y - radius < fy + board.tile;
                if (covered) continue;
                ++checked;
                // A pip still to make is mid-grey (118 to 150) in a dark ring, on the dark fill of
                // a tile not yet crossed as on the light fill of one crossed; a made one is white.
                const int toMake = shot.pips(x, y, radius, 118, 150, board.tile);
                const int done = shot.pips(x, y, radius, 230, 256, board.tile);
                EXPECT_EQ(done, made[cell]) << "page " << page << " after join " << k << ", tile "
                                            << cell.first << "," << cell.second;
                EXPECT_EQ(toMake + done, n) << "page " << page << " after join " << k << ", tile "
                                            << cell.first << "," << cell.second;
            }
        }
        EXPECT_GT(checked, static_cast<int>(order.size())) << "page " << page << ": the finger hid too much";
    }
}

} // namespace
