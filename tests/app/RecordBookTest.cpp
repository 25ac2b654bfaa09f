// The records in the settings: bests only get better, survive a restart, and a damaged value
// reads as empty without touching the progress or the other records.
#include "app/RecordBook.h"
#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RecordBookTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("mirrowend-records-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::UserDefault::setDataDirectory(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    void restart() { engine::UserDefault::setDataDirectory(dir_.string()); }

    fs::path dir_;
};

TEST_F(RecordBookTest, BestsOnlyImproveAndSurviveARestart)
{
    auto* book = RecordBook::getInstance();
    EXPECT_TRUE(book->getBest(3).isEmpty());
    book->onClearLevel(3, 40.5, 30);
    EXPECT_TRUE(book->getLastClear().before.isEmpty());
    book->onClearLevel(3, 50, 25); // slower but fewer steps: each field is its own best
    EXPECT_DOUBLE_EQ(book->getLastClear().before.seconds, 40.5);
    EXPECT_EQ(book->getLastClear().before.steps, 30);
    EXPECT_EQ(book->getLastClear().steps, 25);
    restart();
    const RecordBook::Best best = book->getBest(3);
    EXPECT_DOUBLE_EQ(best.seconds, 40.5);
    EXPECT_EQ(best.steps, 25);
    EXPECT_TRUE(book->getBest(4).isEmpty());

    book->addTimePlayed(90);
    book->addTimePlayed(-5); // a clock going back adds nothing
    restart();
    book->addTimePlayed(30);
    EXPECT_DOUBLE_EQ(book->getTimePlayed(), 120);
}

// Every puzzle a code or the panel makes plays under one level number: no best is kept for it, so
// no board is measured against another.
TEST_F(RecordBookTest, APuzzleBoardsClearIsShownButKeptAsNoRecord)
{
    auto* book = RecordBook::getInstance();
    const int puzzle = PatternManager::kPuzzleLevel;
    book->onClearLevel(puzzle, 12, 20);
    book->onClearLevel(puzzle, 30, 40);
    EXPECT_TRUE(book->getLastClear().before.isEmpty()) << "the first board's clear is not the second's best";
    EXPECT_EQ(book->getLastClear().level, puzzle);
    EXPECT_DOUBLE_EQ(book->getLastClear().seconds, 30);
    EXPECT_TRUE(book->getBest(puzzle).isEmpty());
}

TEST_F(RecordBookTest, DamagedRecordsReadAsEmptyAndLoseNothingElse)
{
    struct Case {
        const char* stored;
        bool timeKept; // the stored time is still a record
    } cases[] = {
        {"<string>fast</string>", false}, {"<real>-3</real>", false},
        {"<real>nan</real>", false},      {"<dict/>", false},
        {"<real>1e300</real>", false},    {"<integer>12</integer>", true},
    };
    auto* gm = GameManager::getInstance();
    auto* book = RecordBook::getInstance();
    for (const Case& c : cases) {
        std::ofstream(dir_ / "settings.plist")
            << "<plist><dict><key>IMAGECACHE_STD</key><integer>9</integer>"
            << "<key>RECORD_TIME_7</key>" << c.stored << "<key>RECORD_STEPS_7</key><real>2.5</real>"
            << "<key>RECORD_TIME_8</key><real>20</real><key>TIME_PLAYED</key>" << c.stored
            << "</dict></plist>";
        restart();
        std::vector<std::string> logs;
        engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
        const RecordBook::Best best = book->getBest(7);
        engine::setLogSink(nullptr);
        EXPECT_EQ(best.seconds >= 0, c.timeKept) << c.stored;
        EXPECT_EQ(best.steps, -1) << "a fraction of a step is no record";
        EXPECT_DOUBLE_EQ(book->getBest(8).seconds, 20) << c.stored;
        EXPECT_EQ(book->getTimePlayed(), c.timeKept ? 12 : 0) << c.stored;
        // A clear replaces the damaged values; the progress is untouched.
        book->onClearLevel(7, 15, 11);
        restart();
        EXPECT_DOUBLE_EQ(book->getBest(7).seconds, c.timeKept ? 12 : 15) << c.stored;
        EXPECT_EQ(book->getBest(7).steps, 11) << c.stored;
        EXPECT_EQ(gm->getSavedLevel(1), 9) << c.stored;
    }
}

TEST_F(RecordBookTest, AnotherCopysBetterBestIsNotUndone)
{
    auto* book = RecordBook::getInstance();
    book->onClearLevel(9, 30, 20);
    // Another copy of the game, sharing the file, has since cleared level 9 faster in fewer steps.
    std::ofstream(dir_ / "settings.plist") << "<plist><dict><key>RECORD_TIME_9</key><real>10</real>"
                                           << "<key>RECORD_STEPS_9</key><integer>12</integer></dict></plist>";
    book->onClearLevel(9, 25, 15); // better than what this copy knew, worse than the file
    restart();
    EXPECT_DOUBLE_EQ(book->getBest(9).seconds, 10);
    EXPECT_EQ(book->getBest(9).steps, 12);
}

TEST(RecordBookTime, Formats)
{
    struct Case {
        double seconds;
        const char* text;
        const char* withTenths;
    } cases[] = {{0, "0:00", "0:00.0"},
                 {59.99, "0:59", "0:59.9"},
                 {65.35, "1:05", "1:05.3"},
                 {3600, "1:00:00", "1:00:00.0"},
                 {3723, "1:02:03", "1:02:03.0"},
                 {-1, "-", "-"},
                 {1e300, "277777:46:40", "277777:46:40.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RecordBook::formatTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(RecordBook::formatTime(c.seconds, true), c.withTenths) << c.seconds;
    }
}

} // namespace
