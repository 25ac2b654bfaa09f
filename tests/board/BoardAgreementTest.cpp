// The board must agree with the catalogue and with the level model. Every level's row is its
// solution in path order, so drawing the row with the finger on the real board solves the level,
// and drawing it without its last step does not. And random walks of touches, drags, cut-backs,
// lifts and restarts, on every level and on random small boards, leave the board's path, visits,
// number and progress where the same walk leaves the model's, step by step.
#include "tests/board/PlayStage.h"
#include "tests/support/ModelPlayer.h"
#include "tests/support/RandomBoards.h"

#include "app/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using boardstage::PlayStage;

namespace {

constexpr int kObstacleType = LevelBoard::kObstacleType;

class BoardAgreementTest : public PlayStage {
  protected:
    struct Replay {
        int refusedStep = -1; // the first slot whose drag joined nothing, or -1
        bool solved = false;
    };

    // The row's path: every slot but the obstacles, which a path never enters.
    static std::vector<std::pair<int, int>> rowPath(const PatternData* row)
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < row->getCount(); ++i)
            if (row->getSlotType(i) != kObstacleType) out.emplace_back(row->getSlotX(i), row->getSlotY(i));
        return out;
    }

    // Begins on the first cell (the placed start, or the free start of a Varavave path), drags once
    // to each following cell's centre, ends, and lets a clearing play out.
    Replay replay(int level, size_t steps)
    {
        Replay result;
        clearTrace();
        makeBoard(level);
        const auto cells = rowPath(catalogue()->getData(level));
        if (!touchBegin(cells[0].first, cells[0].second)) {
            result.refusedStep = 0;
            return result;
        }
        for (size_t i = 1; i < steps; ++i) {
            const int before = board->getConnectList().size();
            drag(cells[i].first, cells[i].second);
            if (board->getConnectList().size() != before + 1 && result.refusedStep < 0) {
                // Every join adds one entry, the solving one too: the play-out takes them off later.
                result.refusedStep = static_cast<int>(i);
                break;
            }
        }
        touchEnd();
        // A solved board plays its clearing out: 0.25 + 35 x 0.05 + 1.0 seconds for the largest.
        if (!tracedTexts("sound res/sounds/linked.wav").empty())
            for (int frame = 0; frame < 200 && traced("event CLEAR_LEVEL").empty(); ++frame)
                frames(1);
        result.solved = !traced("event CLEAR_LEVEL").empty();
        return result;
    }
};

TEST_F(BoardAgreementTest, EveryLevelIsSolvedByItsRowAndNotWithoutItsLastStep)
{
    std::ostringstream findings;
    int failures = 0;
    auto* game = GameManager::getInstance();
    for (int level = 1; level <= kCatalogueLevels; ++level) {
        PatternData* row = catalogue()->getData(level);
        ASSERT_NE(row, nullptr) << "level " << level;
        const size_t steps = rowPath(row).size();
        const int savedBefore = game->getSavedLevel(1);

        Replay partial = replay(level, steps - 1);
        if (partial.refusedStep >= 0) {
            findings << "level " << level << " (type " << row->getPatternType()
                     << "): the board refused step " << partial.refusedStep << " of " << steps << "\n";
            ++failures;
            continue;
        }
        if (partial.solved || game->getSavedLevel(1) != savedBefore) {
            findings << "level " << level << ": solved without its last step\n";
            ++failures;
        }

        Replay full = replay(level, steps);
        if (full.refusedStep >= 0) {
            findings << "level " << level << " (type " << row->getPatternType()
                     << "): the board refused step " << full.refusedStep << " of " << steps << "\n";
            ++failures;
        } else if (!full.solved || traced("event CLEAR_LEVEL").size() != 1) {
            findings << "level " << level << ": the whole row did not clear the level (progress "
                     << board->getProcessCount() << " of " << board->getSlotCount() << ")\n";
            ++failures;
        } else if (game->getSavedLevel(1) != level + 1) {
            findings << "level " << level << ": clearing it stored saved level " << game->getSavedLevel(1)
                     << "\n";
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0) << findings.str();
    EXPECT_EQ(game->getSavedLevel(1), 251) << "every level cleared in turn";
}

// ---- random walks ----

class BoardWalkTest : public PlayStage {
  protected:
    // The board and the model both fresh on the level; the finger lifted.
    void start(int level)
    {
        touchEnd(); // the finger of the last board lifts
        level_ = level;
        clearTrace();
        makeBoard(level);
        model_ = std::make_unique<testsupport::ModelPlayer>(*catalogue()->getData(level));
        claimed_ = false;
    }
    void lift()
    {
        touchEnd();
        model_->lift();
        claimed_ = false;
    }
    // A touch: on the head (to go on), on a tile of the path (a cut back) or on any tile.
    void touchSomewhere()
    {
        lift();
        const LevelPath& path = model_->path;
        int tile = pick(0, model_->board.getTileCount() - 1);
        const int roll = pick(0, 2);
        if (path.getLength() > 0 && roll == 0) tile = path.getHead();
        if (path.getLength() > 0 && roll == 1) tile = path.getEntry(pick(0, path.getLength() - 1));
        const LevelBoard::Tile& t = model_->board.getTile(tile);
        claimed_ = model_->touch(tile);
        EXPECT_EQ(touchBegin(t.x, t.y), claimed_) << "touch (" << t.x << "," << t.y << ")";
    }
    // A drag onto a tile the model would join (half the time, so that paths grow long), else onto
    // one of the eight cells around the head, tile or not, now and then anywhere.
    bool dragSomewhere()
    {
        const LevelPath& path = model_->path;
        int x = 0, y = 0;
        std::vector<int> joinable;
        if (path.getLength() > 0)
            for (int t : model_->board.getAllNeighbours(path.getHead()))
                if (path.canJoin(t)) joinable.push_back(t);
        if (!joinable.empty() && pick(0, 1) == 0) {
            const LevelBoard::Tile& t = model_->board.getTile(joinable[pick(0, int(joinable.size()) - 1)]);
            x = t.x;
            y = t.y;
        } else if (path.getLength() > 0 && pick(0, 4) > 0) {
            const LevelBoard::Tile& head = model_->board.getTile(path.getHead());
            x = head.x + pick(-1, 1);
            y = head.y + pick(-1, 1);
        } else {
            x = pick(0, model_->board.getWidth() - 1);
            y = pick(0, model_->board.getHeight() - 1);
        }
        const bool joined = model_->drag(model_->at(x, y));
        joins_ += joined ? 1 : 0;
        // The main scene hands the board only the drags of a claimed touch; the walk's moves are one
        // cell each, not the tiles a fast finger passes on the way.
        if (claimed_) dragStraight(x, y);
        return joined;
    }
    void restart()
    {
        lift();
        board->onRestartGame();
        advance(kPopUp);
        clearTrace();
        model_ = std::make_unique<testsupport::ModelPlayer>(*catalogue()->getData(level_));
    }
    // The board's path, visits, number and progress against the model's.
    bool agrees(const std::string& when)
    {
        const testsupport::ModelPlayer& m = *model_;
        EXPECT_EQ(path(), m.cells()) << when;
        EXPECT_EQ(board->getCurrentNumber(), m.path.getCurrentNumber()) << when;
        EXPECT_EQ(board->getProcessCount(), m.path.getLength()) << when;
        for (int i = 0; i < m.board.getTileCount(); ++i) {
            const LevelBoard::Tile& t = m.board.getTile(i);
            EXPECT_EQ(tileAt(t.x, t.y)->getCurCollapseCount(), m.path.getVisits(i))
                << when << ": visits of (" << t.x << "," << t.y << ")";
        }
        return !::testing::Test::HasFailure();
    }
    // One walk of `steps` moves; a solved board is started afresh.
    void walk(int level, int steps)
    {
        start(level);
        for (int step = 0; step < steps; ++step) {
            const int roll = pick(0, 19);
            bool joined = false;
            if (roll < 3)
                touchSomewhere();
            else if (roll < 18)
                joined = dragSomewhere();
            else if (roll < 19)
                lift();
            else
                restart();
            const std::string when = "level " + std::to_string(level) + " step " + std::to_string(step);
            if (!agrees(when)) return;
            // The board asks whether it is solved when a drag joins a tile (a lone tile that a
            // touch began on a one-tile board covers it, but solves nothing).
            if (joined && model_->path.isClear()) {
                EXPECT_FALSE(tracedTexts("sound res/sounds/linked.wav").empty())
                    << when << ": the board is solved";
                ++solved_;
                start(level);
            }
        }
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    std::mt19937 random_{1313};
    int solved_ = 0;
    int joins_ = 0;

  private:
    std::unique_ptr<testsupport::ModelPlayer> model_;
    int level_ = 0;
    bool claimed_ = false;
};

TEST_F(BoardWalkTest, RandomWalksOnEveryLevelAgreeWithTheModel)
{
    for (int level = 1; level <= kCatalogueLevels && !HasFailure(); ++level)
        walk(level, 80);
    EXPECT_GT(joins_, 1000) << "the walks should draw paths, not only be refused";
}

TEST_F(BoardWalkTest, RandomWalksOnRandomSmallBoardsAgreeWithTheModel)
{
    int level = 9600;
    for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
        testsupport::RandomBoard b = testsupport::randomBoard(random_, trial % 3, true);
        if (b.codes.empty()) continue;
        defineLevel(level, b.type, b.codes);
        walk(level++, 80);
    }
    EXPECT_GT(solved_, 20) << "the walks should solve some of the boards";
    EXPECT_GT(joins_, 1000) << "the walks should draw paths, not only be refused";
}

} // namespace
