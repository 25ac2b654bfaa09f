// The board and the catalogue must agree: every level's row is its solution in path order, so
// drawing the row with the finger on the real board solves the level, and drawing it without its
// last step does not. A level that disagrees is reported with the step the board refused.
#include "tests/board/PlayStage.h"

#include "app/GameManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using boardstage::PlayStage;

namespace {

constexpr int kObstacleType = 15;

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

} // namespace
