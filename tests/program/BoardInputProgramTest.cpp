// How a finger's reports reach the rules, from outside: a flick that crosses several tiles between
// two reports joins each of them and stops at a refused one, and a refused step answers with its
// soft sound once per target and a nudge of the head towards it.
#include "BoardLayout.h"
#include "PngPixels.h"
#include "ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class BoardInputProgramTest : public ProgramRun {
  protected:
    // Level 25 (Black, 5 x 5) opened directly, its help page closed.
    ProgramResult playLevel25(const std::string& script)
    {
        std::filesystem::create_directories(path("data"));
        write("data/settings.plist", settingsUnlocking(25));
        return play("wait 1.5\ntap 135 132\nwait 0.6\n" + script + "wait 0.5\n", "--level 25");
    }
    static size_t count(const ProgramResult& r, const std::string& text) { return r.linesWith(text).size(); }
    // The values the kept path was given, in order.
    static std::vector<std::string> keptPaths(const ProgramResult& r)
    {
        std::vector<std::string> v;
        for (const auto& l : r.lines())
            if (size_t at = l.find(" setting PLAY_PATH "); at != std::string::npos)
                v.push_back(l.substr(at + 19));
        return v;
    }
    static std::string refused() { return "sound res/sounds/refused.wav"; }
};

TEST_F(BoardInputProgramTest, AFlickAcrossSeveralTilesInOneReportJoinsEachInOrder)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    ASSERT_GE(cells.size(), 5u);
    // Its row runs straight from the second to the fifth slot, so one report can cross three tiles.
    for (int i = 2; i <= 4; ++i)
        ASSERT_EQ(cells[i].first - cells[i - 1].first, cells[2].first - cells[1].first) << "not straight";
    const ProgramResult r =
        playLevel25("down " + board.at(cells[0]) + "\nmove " + board.at(cells[1]) + "\nwait 0.1\nmove " +
                    board.at(cells[4]) + "\nwait 0.1\nup " + board.at(cells[4]) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Level 25 is given, so its row is fixed; the three joins of one frame are written once.
    EXPECT_EQ(keptPaths(r), (std::vector<std::string>{"25 3,0 4,0", "25 3,0 4,0 4,1 4,2 4,3"})) << r.out;
    for (const char* tone : {"grade_01", "grade_02", "grade_03", "grade_04"})
        EXPECT_EQ(count(r, std::string("sound res/sounds/") + tone + ".wav"), 1u) << tone;
    EXPECT_EQ(count(r, refused()), 0u);
}

TEST_F(BoardInputProgramTest, AFlickStopsAtTheFirstRefusedTile)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    // Back from the third slot over the second (straight back: refused) to the first.
    const ProgramResult r =
        playLevel25("drag " + board.at(cells[0]) + " " + board.at(cells[1]) + " " + board.at(cells[2]) +
                    "\nwait 0.1\ndown " + board.at(cells[2]) + "\nmove " + board.at(cells[0]) +
                    "\nwait 0.1\nup " + board.at(cells[0]) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(keptPaths(r), (std::vector<std::string>{"25 3,0 4,0", "25 3,0 4,0 4,1"})) << r.out;
    EXPECT_EQ(count(r, refused()), 1u);
}

TEST_F(BoardInputProgramTest, ARefusedStepSoundsOncePerTargetNotOncePerFrame)
{
    const BoardLayout board(25);
    const auto cells = board.path();
    const engine::Vec2 back = board.centre(cells[0]);
    auto near = [&](float dx) { return std::to_string(back.x + dx) + " " + std::to_string(back.y); };
    // Joined to the second slot, the finger goes straight back and stays there for frames, leaves
    // and comes back: one cue. A new touch trying it again: a second.
    const ProgramResult r = playLevel25(
        "down " + board.at(cells[0]) + "\nmove " + board.at(cells[1]) + "\nwait 0.1\nmove " + near(0) +
        "\nwait 0.1\nmove " + near(4) + "\nwait 0.1\nmove " + near(-4) + "\nwait 0.1\nmove " +
        board.at(cells[1]) + "\nwait 0.1\nmove " + near(0) + "\nwait 0.1\nup " + near(0) +
        "\nwait 0.1\ndown " + board.at(cells[1]) + "\nmove " + near(0) + "\nwait 0.1\nup " + near(0) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r, refused()), 2u) << r.out;
    EXPECT_EQ(count(r, "sound res/sounds/grade_01.wav"), 1u) << "only the one join";
}

// The greys of a shot, and how far a square of one shot has moved in another.
class Grey {
  public:
    explicit Grey(const std::string& file)
    {
        for (const auto& c : pngPixels(file, w_, h_))
            v_.push_back(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
    }
    bool empty() const { return v_.empty(); }
    double at(int x, int y) const { return v_[static_cast<size_t>(y * w_ + x)]; }

    // The whole-pixel shift, within `reach`, that best lays the square of `half` pixels around
    // (cx, cy) of `from` over this shot (pixels, y down).
    std::pair<int, int> shiftOf(const Grey& from, int cx, int cy, int half, int reach) const
    {
        std::pair<int, int> best{0, 0};
        double bestCost = std::numeric_limits<double>::max();
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                double cost = 0;
                for (int y = cy - half; y <= cy + half; ++y)
                    for (int x = cx - half; x <= cx + half; ++x) {
                        const double d = at(x + dx, y + dy) - from.at(x, y);
                        cost += d * d;
                    }
                if (cost < bestCost) bestCost = cost, best = {dx, dy};
            }
        return best;
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<double> v_;
};

TEST_F(BoardInputProgramTest, ARefusedStepNudgesTheHeadTowardsItsTargetAndBack)
{
    // On a 320 x 480 frame a design unit is a pixel. Straight back from the second slot to the
    // first (to the left) and from the third to the second (down) are refused.
    const BoardLayout board(25, 320, 480);
    const auto cells = board.path();
    ASSERT_GE(cells.size(), 3u);
    ASSERT_EQ(cells[1].first - cells[0].first, 1);
    ASSERT_EQ(cells[2].second - cells[1].second, 1);
    for (size_t headAt : {1u, 2u}) {
        // Settings of its own, so that the path the first run leaves is not offered back.
        const std::string data = "data" + std::to_string(headAt);
        std::filesystem::create_directories(path(data));
        write(data + "/settings.plist", settingsUnlocking(25));
        const Cell head = cells[headAt], target = cells[headAt - 1];
        std::string drawn = "down " + board.at(cells[0]);
        for (size_t i = 1; i <= headAt; ++i)
            drawn += "\nmove " + board.at(cells[i]) + "\nwait 0.1";
        // The nudge goes out in 0.05 s and back in 0.1 s.
        const ProgramResult r =
            play("wait 1.5\nkey enter\nwait 0.6\n" + drawn + "\nshot " + path("before.png") + "\nmove " +
                     board.at(target) + "\nwait 0.05\nshot " + path("nudged.png") + "\nwait 0.3\nshot " +
                     path("after.png") + "\nup " + board.at(target) + "\n",
                 "--window 320x480 --level 25 --data-dir " + path(data));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.linesWith(refused()).size(), 1u) << r.out;
        const Grey before(path("before.png")), nudged(path("nudged.png")), after(path("after.png"));
        ASSERT_FALSE(before.empty() || nudged.empty() || after.empty());
        // The tile's body, inside the ring that turns round the head.
        const engine::Vec2 c = board.centre(head);
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(480 - c.y);
        const int half = static_cast<int>(board.tile() * 0.35f),
                  reach = static_cast<int>(board.tile() * 0.25f);
        const int toX = target.first - head.first, toY = -(target.second - head.second); // pixels, y down
        const auto [dx, dy] = nudged.shiftOf(before, cx, cy, half, reach);
        const double along = dx * toX + dy * toY, across = dx * toY - dy * toX;
        EXPECT_GE(along, board.tile() * 0.07) << "head " << headAt << ": moved " << dx << "," << dy;
        EXPECT_LE(along, board.tile() * 0.14) << "head " << headAt << ": moved " << dx << "," << dy;
        EXPECT_LE(std::fabs(across), 1) << "head " << headAt << ": moved " << dx << "," << dy;
        EXPECT_EQ(after.shiftOf(before, cx, cy, half, reach), std::make_pair(0, 0)) << "head " << headAt;
    }
}

} // namespace
