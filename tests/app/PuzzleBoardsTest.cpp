// Which code a board made on the device shows, and the puzzle a code asks for: the code of an
// endless level makes that very level's board, a damaged or unknown code or request is refused
// with one line, and an asked puzzle becomes the board the puzzle level plays.
#include "app/PuzzleBoards.h"
#include "generator/EndlessLevels.h"
#include "generator/LevelRow.h"
#include "generator/PuzzleCode.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PuzzleBoardsTest, AnEndlessLevelsCodeMakesThatLevelsBoard)
{
    PatternManager* catalogue = PatternManager::getInstance();
    if (catalogue->getCount() == 0) catalogue->onCreatePatterns();
    EXPECT_EQ(PuzzleBoards::getInstance()->getCode(EndlessLevels::kFirstLevel - 1), "")
        << "a catalogue level";
    EXPECT_EQ(PuzzleBoards::getInstance()->getCode(EndlessLevels::kLastLevel), "") << "a level not made yet";
    EndlessLevels endless;
    // One level of each family: the request each was made from, its code, makes it alone.
    for (int level = EndlessLevels::kFirstLevel; level < EndlessLevels::kFirstLevel + 3; ++level) {
        SCOPED_TRACE(level);
        LevelRow made, named;
        PuzzleRequest request;
        std::string error;
        ASSERT_TRUE(endless.make(level, &made, &error)) << error;
        ASSERT_TRUE(endless.getMadeRequest(level, &request));
        const std::string code = PuzzleCode::encode(request);
        ASSERT_TRUE(PuzzleCode::decode(code, &request, &error)) << code << ": " << error;
        ASSERT_TRUE(PuzzleMaker::make(request, level, &named, &error)) << error;
        EXPECT_EQ(named.type, made.type) << code;
        EXPECT_EQ(named.codes, made.codes) << code;
    }
}

TEST(PuzzleBoardsTest, AnAskedPuzzleBecomesThePuzzleLevelsBoardAndABadOneIsRefused)
{
    PuzzleBoards* boards = PuzzleBoards::getInstance();
    std::string error;
    EXPECT_FALSE(boards->askCode("8C1SD", &error));
    EXPECT_EQ(error, "puzzle code '8C1SD' does not check out: a character is mistyped");
    PuzzleRequest none;
    none.family = PuzzleRequest::kNumberlink;
    none.size = 6;
    EXPECT_FALSE(boards->ask(none, &error));
    EXPECT_NE(error.find("no puzzle of family 1, size 6"), std::string::npos) << error;
    EXPECT_FALSE(boards->isAsked());
    EXPECT_FALSE(boards->take(&error)) << "nothing was asked for";

    // Two asks in a row: the later one is the puzzle played.
    ASSERT_TRUE(boards->askCode("8c1-sc", &error)) << error;
    PuzzleRequest small;
    small.family = PuzzleRequest::kNumberlink;
    small.size = 4;
    small.band = 0;
    small.seed = 9;
    ASSERT_TRUE(boards->ask(small, &error)) << error;
    ASSERT_TRUE(boards->take(&error)) << error;
    EXPECT_FALSE(boards->isAsked());
    EXPECT_EQ(boards->getCode(PatternManager::kPuzzleLevel), PuzzleCode::encode(small));
    LevelRow expected;
    ASSERT_TRUE(PuzzleMaker::make(small, PatternManager::kPuzzleLevel, &expected, &error)) << error;
    const PatternData* played = PatternManager::getInstance()->getData(PatternManager::kPuzzleLevel);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(LevelRow::fromPattern(*played).toLine(), expected.toLine());
}

} // namespace
