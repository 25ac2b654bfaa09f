// The catalogue: the compiled-in table, look-ups, duplicate rows, the help records, and what the board
// makes of a record (tiles, numbers, collapse counts).
#include "engine/core/Log.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/PatternManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::LogCapture;

// The number of slot codes of every row of the committed table source, by level.
std::vector<std::pair<int, int>> codesPerRow()
{
    // An unreadable source leaves the text empty and the result without rows. The caller catches
    // that by asserting 250 rows before it compares anything.
    std::ifstream file(std::string(MIRROWEND_SOURCE_DIR) + "/levels/LevelTable.cpp");
    std::stringstream text;
    text << file.rdbuf();
    const std::string s = text.str();
    std::vector<std::pair<int, int>> rows;
    const std::string call = "onAddPatternData(";
    for (size_t at = s.find(call); at != std::string::npos; at = s.find(call, at)) {
        // Stepping past the name keeps the next search from finding the same call again. The row
        // then runs to its closing bracket, over several lines where it is wrapped.
        at += call.size();
        const size_t end = s.find(");", at);
        // A row has one argument more than it has commas, and five arguments are not codes: the
        // four leading fields and the closing 0. The row "7, 1, 0, false, 21101, 22111, 23110,
        // 24100, 0" has 8 commas, so 8 + 1 - 5 = 4 codes.
        int commas = 0;
        for (size_t i = at; i < end; ++i)
            if (s[i] == ',') ++commas;
        // level, type, hint count, show begin, codes..., 0
        rows.push_back({std::stoi(s.substr(at, s.find(',', at) - at)), commas + 1 - 5});
        at = end;
    }
    return rows;
}

// Gives each test a catalogue of its own, built afresh, so these tests do not fill the shared
// object that getInstance returns.
class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override { catalogue.onCreatePatterns(); }
    PatternManager catalogue;
};

// Levels count from 1, so 0 and 251 are the nearest values outside the table and must both give a
// null record.
TEST_F(Catalogue, HoldsTwoHundredFiftyLevelsInOrder)
{
    EXPECT_EQ(catalogue.getCount(), 250);
    EXPECT_EQ(catalogue.getData(0), nullptr);
    EXPECT_EQ(catalogue.getData(251), nullptr);
    ASSERT_NE(catalogue.getData(250), nullptr);
    EXPECT_EQ(catalogue.getData(250)->getLevel(), 250);
    // Comparing the stored level with the one asked for shows a row filed under the wrong level,
    // which the total of 250 alone would miss.
    for (int level = 1; level <= 250; ++level) {
        const PatternData* record = catalogue.getData(level);
        ASSERT_NE(record, nullptr) << level;
        EXPECT_EQ(record->getLevel(), level);
        EXPECT_EQ(record->getHintCount(), 0) << level;
        EXPECT_FALSE(record->getShowBegin()) << level;
    }
}

TEST_F(Catalogue, EveryRecordCountsTheCodesOfItsRow)
{
    const auto rows = codesPerRow();
    // With an empty or short list the loop below would pass while comparing little or nothing.
    ASSERT_EQ(rows.size(), 250u);
    for (const auto& [level, codes] : rows) {
        ASSERT_NE(catalogue.getData(level), nullptr) << level;
        EXPECT_EQ(catalogue.getData(level)->getCount(), codes) << level;
    }
    // Level 213 is the single longest row; the loop after it shows that no other level reaches 41
    // codes.
    EXPECT_EQ(catalogue.getData(213)->getCount(), 41);
    for (int level = 1; level <= 250; ++level)
        if (level != 213) {
            EXPECT_LT(catalogue.getData(level)->getCount(), 41) << level;
        }
}

// Asking for the shared object must not build it. The count of 0 holds only while no earlier test
// in the same process has called onCreatePatterns on that object.
TEST_F(Catalogue, GameCatalogueIsOneObjectEmptyUntilBuilt)
{
    PatternManager* shared = PatternManager::getInstance();
    EXPECT_EQ(shared, PatternManager::getInstance());
    EXPECT_EQ(shared->getCount(), 0);
}

// The second row differs from the first in type, hint count, begin flag and codes, so a part of it
// written before the duplicate is noticed would show in the checks of type, count or width.
TEST(CatalogueRows, DuplicateRowIsLoggedAndLeavesTheEarlierRecordAsItWas)
{
    LogCapture log;
    PatternManager catalogue;
    catalogue.onAddPatternData(7, 1, 0, false, 21101, 22111, 23110, 24100, 0);
    catalogue.onAddPatternData(7, 2, 3, true, 11155, 11144, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "The pattern data is duplicated - (7)");
    EXPECT_EQ(catalogue.getCount(), 1);
    const PatternData* record = catalogue.getData(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getPatternType(), 1);
    EXPECT_EQ(record->getCount(), 4);
    // This is a width, the largest x plus one. The tens digits of the four kept codes are 0 and 1,
    // which gives 2; the refused codes, with x of 5 and 4, would have made it 6.
    EXPECT_EQ(record->getMaxSlotX(), 2);
    // Slots count from 0, so slot 4 is the first one past the four codes. An unfilled slot reads
    // as type 10.
    EXPECT_EQ(record->getSlotType(4), 10);
}

// The 0 straight after the four leading fields ends the code list at once. The row still makes a
// record, so the level can be found and has a count of 0.
TEST(CatalogueRows, RowWithoutCodesMakesAnEmptyRecord)
{
    PatternManager catalogue;
    catalogue.onAddPatternData(3, 2, 0, false, 0);
    ASSERT_NE(catalogue.getData(3), nullptr);
    EXPECT_EQ(catalogue.getData(3)->getCount(), 0);
}

TEST(CatalogueRows, RowLongerThanTheRecordKeepsItsFirstEightyOneSlots)
{
    LogCapture log;
    PatternManager catalogue;
    // 83 codes: the last two have no slot to go to.
    catalogue.onAddPatternData(9, 2, 0, false, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100,
                               11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101,
                               11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100,
                               11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101,
                               11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100,
                               11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101,
                               11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100, 11101, 11100,
                               11101, 11100, 11101, 11100, 11101, 11100, 11155, 11166, 0);
    EXPECT_EQ(catalogue.getData(9)->getCount(), 81);
    // The kept codes all have x = 0, hence a width of 1. Had 11155 or 11166 been taken in, the
    // width would be 6 or 7, so this also shows that the surplus codes leave the size alone.
    EXPECT_EQ(catalogue.getData(9)->getMaxSlotX(), 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

// What is expected of one help page. Slots may outnumber width times height, because a tile can be
// visited by several slots: page 8 has 4 tiles but 6 slots, as two of its tiles are visited twice.
struct HelpCase {
    int page;
    int width;
    int height;
    int slots;
};

TEST(HelpRecords, EveryPageHasItsOwnFreshRecordOutsideTheCatalogue)
{
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    const HelpCase cases[] = {{1, 2, 2, 4}, {2, 3, 3, 9}, {3, 3, 3, 9}, {4, 3, 3, 9}, {5, 3, 3, 9},
                              {6, 3, 3, 9}, {7, 2, 2, 4}, {8, 2, 2, 6}, {9, 3, 3, 19}};
    for (const HelpCase& c : cases) {
        auto first = catalogue.onCreateHelpPattern(c.page);
        // Both records are alive when their addresses are compared; had the first been released
        // already, the second could have been given the same memory.
        auto second = catalogue.onCreateHelpPattern(c.page);
        ASSERT_TRUE(first) << c.page;
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->getReferenceCount(), 1) << "the caller holds the only reference";
        // Help records carry level 10000, far outside the catalogue's 1 to 250, and their type
        // field holds the page number instead of a puzzle type.
        EXPECT_EQ(first->getLevel(), 10000);
        EXPECT_EQ(first->getPatternType(), c.page);
        EXPECT_EQ(first->getMaxSlotX(), c.width) << c.page;
        EXPECT_EQ(first->getMaxSlotY(), c.height) << c.page;
        EXPECT_EQ(first->getCount(), c.slots) << c.page;
    }
    // Making 18 help records must leave the catalogue's count as it was and must not file one
    // under level 10000.
    EXPECT_EQ(catalogue.getCount(), 250);
    EXPECT_EQ(catalogue.getData(10000), nullptr);
    EXPECT_FALSE(catalogue.onCreateHelpPattern(0));
    EXPECT_FALSE(catalogue.onCreateHelpPattern(10));
}

TEST(HelpRecords, EveryPageReplaysAsASolutionOfItsFamily)
{
    // The demonstration joins the slots in order; played as a level of its family the same order is
    // one the rules accept and that solves the board at its last slot.
    PatternManager catalogue;
    // Indexed by page, with an unused entry for page 0. The record's own type is the page number,
    // so it has to be replaced by the puzzle type before the board is made from it.
    const int familyType[] = {0, 1, 1, 1, 11, 21, 31, 2, 2, 2};
    for (int page = 1; page <= 9; ++page) {
        auto record = catalogue.onCreateHelpPattern(page);
        record->setPatternType(familyType[page]);
        LevelBoard board(*record);
        LevelPath path(board);
        int slot = 0;
        // A path can start with its first tile already placed, so the first slot is joined here
        // only when the path is still empty. Either way entry 0 must then be the tile of slot 0.
        if (path.getLength() == 0) {
            ASSERT_TRUE(path.canBegin(board.getSlotTile(0))) << page;
            path.join(board.getSlotTile(0));
        }
        ASSERT_EQ(path.getEntry(0), board.getSlotTile(0)) << page;
        // The loop goes over slots, not tiles, so a tile that needs several visits is joined
        // several times. Each step is asked of the rules first, and a refused one ends the test.
        for (slot = 1; slot < board.getSlotCount(); ++slot) {
            ASSERT_TRUE(path.canJoin(board.getSlotTile(slot))) << "page " << page << " slot " << slot;
            path.join(board.getSlotTile(slot));
        }
        EXPECT_TRUE(path.isClear()) << page;
    }
}

TEST(HelpRecords, CollapseCountsOfTheVaravavePages)
{
    PatternManager catalogue;
    // As a Varavave board: page 8's two upper tiles need two visits; page 9's top left two need three,
    // its centre one and the rest two.
    auto page8 = catalogue.onCreateHelpPattern(8);
    page8->setPatternType(2);
    LevelBoard board8(*page8);
    // Repeated slots share one tile, so the 6 slots of page 8 make 4 tiles.
    ASSERT_EQ(board8.getTileCount(), 4);
    EXPECT_EQ(board8.getTile(board8.getTileAt(0, 1)).collapseCount, 2);
    EXPECT_EQ(board8.getTile(board8.getTileAt(1, 1)).collapseCount, 2);
    EXPECT_EQ(board8.getTile(board8.getTileAt(0, 0)).collapseCount, 1);

    auto page9 = catalogue.onCreateHelpPattern(9);
    page9->setPatternType(2);
    LevelBoard board9(*page9);
    ASSERT_EQ(board9.getTileCount(), 9);
    for (int i = 0; i < board9.getTileCount(); ++i) {
        const LevelBoard::Tile& t = board9.getTile(i);
        // Checked against the page's 19 slots: two tiles of three visits, one of a single visit
        // and six of two make 6 + 1 + 12 = 19. Here y = 2 is the top row.
        const int want = (t.y == 2 && t.x <= 1) ? 3 : (t.x == 1 && t.y == 1) ? 1 : 2;
        EXPECT_EQ(t.collapseCount, want) << t.x << "," << t.y;
    }
}

struct NumberingCase {
    int type;
    std::vector<int> numbers; // of the tiles in creation order
    std::vector<int> hidden;  // numbers shown as the hidden icon
};

TEST(BoardFromRecord, NumbersAndHiddenIconsFollowThePuzzleType)
{
    // Eight plain slots along a 4 x 2 board, then an obstacle slot.
    const int codes[] = {11100, 11110, 11120, 11130, 11131, 11121, 11111, 11101};
    // Types 11, 21 and 31 count 1 to 3 and start over, while 12 and 32 count 1 to 4. With a cycle
    // of three the eighth tile gets 7 % 3 + 1 = 2. Types 1 and 2 leave these plain slots at 0.
    const NumberingCase cases[] = {
        {11, {1, 2, 3, 1, 2, 3, 1, 2}, {}},     {21, {1, 2, 3, 1, 2, 3, 1, 2}, {}},
        {12, {1, 2, 3, 4, 1, 2, 3, 4}, {}},     {31, {1, 2, 3, 1, 2, 3, 1, 2}, {2}},
        {32, {1, 2, 3, 4, 1, 2, 3, 4}, {2, 4}}, {2, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {1, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const NumberingCase& c : cases) {
        PatternData record;
        record.setPatternType(c.type);
        for (int i = 0; i < 8; ++i)
            record.setSlotData(i, codes[i]);
        LevelBoard board(record);
        ASSERT_EQ(board.getTileCount(), 8);
        const std::set<int> hidden(c.hidden.begin(), c.hidden.end());
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.getTile(i).number, c.numbers[static_cast<size_t>(i)]) << c.type << " tile " << i;
            // The hidden flag goes with the number and not with the tile, so type 31 hides each
            // tile numbered 2. For types 1 and 2 the flag is not compared.
            if (c.type >= 11) {
                EXPECT_EQ(board.getTile(i).hiddenNumber, hidden.count(board.getTile(i).number) > 0);
            }
        }
    }
}

TEST(BoardFromRecord, OtherSlotTypesResetTheNumberlinkCounter)
{
    PatternData record;
    record.setPatternType(11);
    // The slot of type 15 gets number 0 and the count begins again after it: 1, 2, 0, 1, 2. If it
    // were merely skipped, the last two tiles would be 3 and 1.
    const int codes[] = {11100, 11110, 15120, 11130, 11131};
    for (int i = 0; i < 5; ++i)
        record.setSlotData(i, codes[i]);
    LevelBoard board(record);
    const int numbers[] = {1, 2, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.getTile(i).number, numbers[i]) << i;
}

TEST(BoardFromRecord, BlackNumbersComeFromTheSlotTypeAndRepeatsOnlyAddVisits)
{
    PatternData record;
    record.setPatternType(1);
    // Slot type 27 gives the number 7, while types 41, 52, 15 and 11 give 0. The last three codes
    // name the same place, so seven slots make five tiles.
    const int codes[] = {27100, 41110, 52120, 15130, 11111, 11111, 11111};
    for (int i = 0; i < 7; ++i)
        record.setSlotData(i, codes[i]);
    LevelBoard board(record);
    ASSERT_EQ(board.getTileCount(), 5);
    EXPECT_EQ(board.getTile(0).number, 7);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(board.getTile(i).number, 0) << i;
    // Three slots on (1,1) add up to three visits, although each code has 1 as its hundreds digit.
    EXPECT_EQ(board.getTile(4).collapseCount, 3);
    EXPECT_EQ(board.getSlotCount(), 7);
    // The two repeats create nothing, so the last-created tile is still the one made by the first
    // 11111.
    EXPECT_EQ(board.getLastCreatedTile(), 4);
}

} // namespace
