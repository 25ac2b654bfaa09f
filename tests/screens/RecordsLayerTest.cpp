// The records screen on a running scene: what its summary counts, the level list and its
// scrolling by finger, wheel and keys, and the close button.
#include "screens/RecordsLayer.h"
#include "app/DailyRecords.h"
#include "generator/DailyPuzzle.h"

#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "engine/io/UserDefault.h"
#include "levels/PatternManager.h"

#include "ScreenStage.h"

#include <string>
#include <vector>

namespace {

class RecordsLayerTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        // The pattern singleton outlives a single test, so the patterns are created only when none
        // are there yet.
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
    }
    // The records with `cleared` levels cleared, as the main scene makes the screen.
    RecordsLayer* makeRecords(int cleared)
    {
        // The stored number is one more than the levels cleared: 30 cleared is stored as 31, and
        // none as 1. It is written first so that it is in place when the screen is set up.
        engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", cleared + 1);
        return placeScreen<RecordsLayer>(31, LayerType::Records);
    }
    // The index counts from the top of the visible window, not from level 1, so after scrolling
    // down by one, row 0 holds level 2. A null label turns into a readable text, so a missing one
    // fails the comparison and is not dereferenced.
    static std::vector<std::string> row(RecordsLayer* records, int shown)
    {
        std::vector<std::string> texts;
        for (engine::Label* label : records->getRow(shown))
            texts.push_back(label ? label->getString() : "(none)");
        return texts;
    }
};

TEST_F(RecordsLayerTest, TheSummaryCountsEachFamilysClearedLevelsAndTheListShowsTheBests)
{
    // 75.5 seconds is later shown as 1:15.5. Recording this clear does not raise the cleared
    // count, which follows the stored level number; that is why the first line still says 0 of
    // 250.
    RecordBook::getInstance()->onClearLevel(2, 75.5, 12);
    // 3725 seconds is 3600 + 120 + 5, shown as 1:02:05.
    RecordBook::getInstance()->addTimePlayed(3725);
    const std::vector<std::string> lines = RecordsLayer::getSummaryLines();
    // In all, then one line a family, then the time played.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines.front().find("0 / 250"), std::string::npos) << lines.front();
    EXPECT_NE(lines.back().find("1:02:05"), std::string::npos) << lines.back();

    engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", 31);
    int cleared = 0, total = 0;
    for (const std::string& line : RecordsLayer::getSummaryLines()) {
        int a = 0, b = 0;
        // Takes the numbers on either side of the last slash: a line ending in "12 / 40" gives 12
        // and 40. Lines without the separator, such as the time played, are skipped.
        const size_t slash = line.rfind(" / ");
        if (slash == std::string::npos) continue;
        a = std::stoi(line.substr(line.rfind(' ', slash - 1) + 1));
        b = std::stoi(line.substr(slash + 3));
        cleared += a;
        total += b;
    }
    // Twice, because the first line already holds the grand total and the family lines add up to
    // it again: 30 + 30 cleared and 250 + 250 in all.
    EXPECT_EQ(cleared, 2 * 30) << "the families' shares add up to the levels cleared";
    EXPECT_EQ(total, 2 * 250);

    RecordsLayer* records = makeRecords(30);
    // Rows 0 and 1 are read below, so they have to exist.
    ASSERT_GT(records->getRowsShown(), 2);
    EXPECT_LT(records->getRowsShown(), 30) << "the list scrolls on a 320 x 480 screen";
    EXPECT_EQ(row(records, 0), (std::vector<std::string>{"1", "-", "-"}))
        << "cleared before records were kept";
    EXPECT_EQ(row(records, 1), (std::vector<std::string>{"2", "1:15.5", "12"}));
}

TEST_F(RecordsLayerTest, TheDailyStreaksJoinTheSummaryOnceTheMapOffersTheDaily)
{
    auto* daily = DailyRecords::getInstance();
    // Pinning the current day makes the streaks independent of the real date. Both days up to the
    // pinned one are then solved, which gives a streak of 2.
    daily->setToday(DailyPuzzle::kFirstDay + 1);
    daily->onSolve(DailyPuzzle::kFirstDay, 30, 9, true);
    daily->onSolve(DailyPuzzle::kFirstDay + 1, 40, 9, true);
    auto streakLines = [] {
        std::vector<std::string> found;
        // Leaving out the first letter matches both "Streak" and "Best streak".
        for (const std::string& line : RecordsLayer::getSummaryLines())
            if (line.find("treak") != std::string::npos) found.push_back(line);
        return found;
    };
    // The stored number is again one above the levels cleared, so storing the threshold itself is
    // one level short, and adding one reaches it.
    engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", DailyRecords::kOfferedAfterLevel);
    EXPECT_TRUE(streakLines().empty()) << "nine levels cleared: no daily yet";
    engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD",
                                                         DailyRecords::kOfferedAfterLevel + 1);
    EXPECT_EQ(streakLines(), (std::vector<std::string>{"Streak  2", "Best streak  2"}));
    // Days without a solve now lie between the last solve and today, so the running streak drops
    // to 0 while the best stays at 2.
    daily->setToday(DailyPuzzle::kFirstDay + 5);
    EXPECT_EQ(streakLines(), (std::vector<std::string>{"Streak  0", "Best streak  2"}));
    // The pinned day lives in a singleton and would carry over into later tests. The checks above
    // are all EXPECT, so this line is reached even when one of them fails.
    daily->clearToday();
}

TEST_F(RecordsLayerTest, TheListScrollsWithinItsLevelsByFingerWheelAndKeys)
{
    RecordsLayer* records = makeRecords(30);
    const int shown = records->getRowsShown();
    // The highest possible first row, at which level 30 sits in the bottom row.
    const int last = 30 - shown;
    ASSERT_GT(last, 0);

    records->onKey(engine::KeyCode::KEY_UP_ARROW);
    EXPECT_EQ(records->getFirstRow(), 0) << "nothing above the first level";
    records->onKey(engine::KeyCode::KEY_DOWN_ARROW);
    EXPECT_EQ(records->getFirstRow(), 1);
    EXPECT_EQ(row(records, 0)[0], "2");
    // A negative amount moves towards later levels, and a step far too large stops at the end of
    // the list.
    records->onScroll(-100);
    EXPECT_EQ(records->getFirstRow(), last) << "nothing under the last level";
    EXPECT_EQ(row(records, shown - 1)[0], "30");
    records->onScroll(1);
    EXPECT_EQ(records->getFirstRow(), last - 1) << "the wheel away from the player goes back up";
    records->onKey(engine::KeyCode::KEY_PG_UP);
    // A page is one row less than the window, so one row stays in view. With 10 rows shown, for
    // example, the list would go from first row 19 to 10.
    EXPECT_EQ(records->getFirstRow(), std::max(0, last - 1 - (shown - 1)));

    // A finger dragging up by three rows' height brings three later levels up.
    records->setFirstRow(0);
    // Measured from two neighbouring labels; y grows upwards, so the upper row minus the lower one
    // is positive.
    const float rowHeight = records->getRow(0)[0]->getPositionY() - records->getRow(1)[0]->getPositionY();
    auto touch = touchAt(160, 200);
    ASSERT_TRUE(records->onTouchBegin(touch));
    moveTouch(touch, 160, 200 + 3 * rowHeight);
    records->onTouchDrag(touch);
    records->onTouchEnd(touch);
    EXPECT_EQ(records->getFirstRow(), 3);
    EXPECT_TRUE(events().empty()) << "a drag closes nothing";
}

TEST_F(RecordsLayerTest, TheCloseButtonClosesAndEveryTouchIsHeld)
{
    RecordsLayer* records = makeRecords(0);
    EXPECT_EQ(records->getRowsShown(), 0) << "no list before the first clear";
    EXPECT_TRUE(records->isModal());
    auto outside = touchAt(2, 2);
    EXPECT_TRUE(records->onTouchBegin(outside)) << "nothing below is touched through the records";
    records->onTouchEnd(outside);
    EXPECT_TRUE(events().empty());

    ASSERT_NE(records->getCloseButton(), nullptr);
    // The button's position is relative to the screen node, so the node's own position is added to
    // get the point to touch.
    const engine::Vec2 at = records->getCloseButton()->getPosition() + records->getPosition();
    auto touch = touchAt(at.x, at.y);
    ASSERT_TRUE(records->onTouchBegin(touch));
    records->onTouchEnd(touch);
    // No event had been posted before this tap, so the list must hold the close request exactly
    // once.
    EXPECT_EQ(events(), std::vector<std::string>{"event HIDE_RECORDS"});
}

} // namespace
