// The board's set-up on a running stage: the frame and the tile grid on a 320 x 480 and a 3:4
// screen, the tiles and their numbers per puzzle type, the progress it reports, the touch entry
// points and the restart.
#include "tests/board/PlayStage.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using boardstage::PlayStage;

namespace {

class PlayLayerTest : public PlayStage {
  protected:
    // The numbers of the tiles in creation order, and which of them show the hidden icon.
    std::vector<int> numbers() const
    {
        // Tiles are read in creation order, which follows the slot list, so the result can be
        // compared with the level's definition slot by slot.
        std::vector<int> out;
        for (TileNode* t : board->getTileList())
            out.push_back(t->getNumber());
        return out;
    }
    // A hidden tile has an icon and no number node, while getNumber() still returns the number it
    // stands for. That is why the hidden numbers can be listed at all.
    std::vector<int> hiddenNumbers() const
    {
        std::vector<int> out;
        for (TileNode* t : board->getTileList())
            if (t->getIconNode() && !t->getNumberNode()) out.push_back(t->getNumber());
        return out;
    }
};

TEST_F(PlayLayerTest, FrameAndTilesOfATwoByTwoLevelOnA320By480Screen)
{
    makeBoard(1);
    engine::Scale9Sprite* frame = board->getBoardFrame();
    ASSERT_NE(frame, nullptr);
    // The frame is 95 percent of the 320 points of width, 304, and square. Centred, it leaves (320
    // - 304) / 2 = 8 on each side.
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 304);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 304);
    EXPECT_FLOAT_EQ(frame->getBoundingBox().origin.x, 8);
    EXPECT_FLOAT_EQ(frame->getBoundingBox().origin.y, 57.6f);
    EXPECT_EQ(frame->getColor(), engine::Color3B(17, 18, 23));
    EXPECT_EQ(frame->getOpacity(), 150);
    EXPECT_EQ(frame->getLocalZOrder(), 0);

    // The grid takes 90 percent of the frame: 304 * 0.9 / 2 = 136.8 for each of two columns.
    EXPECT_FLOAT_EQ(board->getTileSize().width, 136.8f);
    EXPECT_FLOAT_EQ(board->getTileSize().height, 136.8f);
    // Half of what the grid leaves free in the frame: (304 - 2 * 136.8) / 2 = 15.2.
    EXPECT_FLOAT_EQ(board->getBoardOffset().x, 15.2f);
    EXPECT_FLOAT_EQ(board->getBoardOffset().y, 15.2f);
    ASSERT_EQ(board->getTileList().size(), 4);
    TileNode* corner = tileAt(0, 0);
    ASSERT_NE(corner, nullptr);
    // A tile's position is its centre: frame edge, offset and half a tile make 8 + 15.2 + 68.4 =
    // 91.6, and upwards 57.6 + 15.2 + 68.4 = 141.2.
    EXPECT_NEAR(corner->getPositionX(), 91.6f, 1e-3);
    EXPECT_NEAR(corner->getPositionY(), 141.2f, 1e-3);
    EXPECT_NEAR(tileAt(1, 1)->getPositionX(), 91.6f + 136.8f, 1e-3);
    for (TileNode* t : board->getTileList()) {
        EXPECT_EQ(t->getLocalZOrder(), 30);
        EXPECT_EQ(t->getParent(), board);
        EXPECT_FLOAT_EQ(t->getScale(), 1.0f) << "popped up";
        EXPECT_EQ(t->getContentSize(), board->getTileSize());
    }
}

TEST_F(PlayLayerTest, TilesPopUpTogetherInAFifthOfASecond)
{
    // With false the board is handed over before the tiles have grown, so the animation can be
    // watched from scale 0.
    makeBoard(2, false);
    for (TileNode* t : board->getTileList()) {
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->getScale(), 0.0f);
    }
    // Six frames are half of the fifth of a second. A scale of 0.5 there shows that the growth is
    // even, and equal values that no tile starts later than another.
    frames(6);
    for (TileNode* t : board->getTileList())
        EXPECT_NEAR(t->getScale(), 0.5f, 1e-3);
    frames(6);
    for (TileNode* t : board->getTileList())
        EXPECT_FLOAT_EQ(t->getScale(), 1.0f);
}

TEST_F(PlayLayerTest, AGridNarrowerThanItIsWideIsCentredInTheFrame)
{
    // Five columns, three rows.
    defineLevel(9101, 11, 11100, 11110, 11120, 11130, 11140, 11141, 11131, 11121, 11111, 11101, 11102, 11112,
                11122, 11132, 11142);
    makeBoard(9101);
    // The larger side, five columns, sets the size of the square tiles: 304 * 0.9 / 5 = 54.72.
    EXPECT_NEAR(board->getTileSize().width, 54.72f, 1e-4);
    EXPECT_NEAR(board->getBoardOffset().x, 15.2f, 1e-4);
    // Only the rows leave extra room: (304 - 3 * 54.72) / 2 = 69.92, while the five columns keep
    // the usual 15.2.
    EXPECT_NEAR(board->getBoardOffset().y, 69.92f, 1e-4);
    // Column 4 and row 2 have their centres 4.5 and 2.5 tiles from the corner of the grid.
    EXPECT_NEAR(tileAt(4, 2)->getPositionX(), 8 + 15.2f + 54.72f * 4.5f, 1e-3);
    EXPECT_NEAR(tileAt(4, 2)->getPositionY(), 57.6f + 69.92f + 54.72f * 2.5f, 1e-3);
}

TEST_F(PlayLayerTest, OnAThreeByFourScreenTheFrameTakesSeventyPercentOfTheWidth)
{
    setFrame(768, 1024);
    // The visible width stays 320, so the height follows from the screen's shape: 320 * 1024 / 768
    // = 426.67.
    ASSERT_NEAR(director()->getVisibleSize().height, 426.67f, 0.01f);
    makeBoard(1);
    engine::Rect box = board->getBoardFrame()->getBoundingBox();
    // 70 percent of 320 is 224, which leaves (320 - 224) / 2 = 48 on each side.
    EXPECT_FLOAT_EQ(box.size.width, 224);
    EXPECT_FLOAT_EQ(box.origin.x, 48);
    EXPECT_NEAR(box.origin.y, 78.93f, 0.01f);
    EXPECT_NEAR(board->getPositionY(), director()->getVisibleOrigin().y, 1e-4);
    EXPECT_FLOAT_EQ(board->getTileSize().width, 224 * 0.9f / 2);
}

TEST_F(PlayLayerTest, NumbersFollowThePuzzleType)
{
    struct Case {
        int level, type;
        std::vector<int> numbers, hidden;
    } cases[] = {
        {9111, 11, {1, 2, 3, 1, 2, 3, 1}, {}},     {9112, 12, {1, 2, 3, 4, 1, 2, 3}, {}},
        {9113, 31, {1, 2, 3, 1, 2, 3, 1}, {2, 2}}, {9114, 32, {1, 2, 3, 4, 1, 2, 3}, {2, 4, 2}},
        {9115, 21, {1, 2, 3, 1, 2, 3, 1}, {}},     {9116, 2, {0, 0, 0, 0, 0, 0, 0}, {}},
        {9117, 33, {1, 2, 3, 1, 2, 3, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // Every case uses the same seven slots, so differences in numbering can come only from the
        // type. Types 12 and 32 count to 4, type 2 has no numbers, and the others count to 3.
        defineLevel(c.level, c.type, 11100, 11110, 11120, 11121, 11111, 11101, 11102);
        makeBoard(c.level);
        EXPECT_EQ(numbers(), c.numbers);
        // Types 31 and 32 hide the even numbers. The list holds one entry per hidden tile, so a
        // number that comes round again is listed again.
        EXPECT_EQ(hiddenNumbers(), c.hidden);
    }
}

TEST_F(PlayLayerTest, ATileOfAnotherTypeInANumberlinkListRestartsTheCount)
{
    defineLevel(9121, 11, 11100, 11110, 15120, 11121, 11111);
    makeBoard(9121);
    // The foreign tile gets 0 and the next one starts at 1 again. Had the count merely paused, the
    // list would end in 3, 1.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(PlayLayerTest, BlackNumbersComeFromTheSlotType)
{
    makeBoard(160); // numbered 1 to 6, plain tiles and four obstacles
    ASSERT_EQ(board->getPatternType(), 1);
    for (TileNode* t : board->getTileList()) {
        int type = t->getType();
        // Slot types 21 to 30 carry the numbers 1 to 10 as type - 20. Any other type, such as a
        // plain tile or an obstacle, has 0.
        EXPECT_EQ(t->getNumber(), type >= 21 && type <= 30 ? type - 20 : 0) << "type " << type;
    }
    defineLevel(9122, 1, 21100, 41110, 53120, 27121, 15101);
    makeBoard(9122);
    // Type 27 gives 27 - 20 = 7, while types 41, 53 and 15 lie outside the range and give 0.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 0, 0, 7, 0}));
}

TEST_F(PlayLayerTest, ARepeatedPositionMakesOneTileThatNeedsMoreVisits)
{
    defineLevel(9131, 2, 11100, 11311, 11110, 11311, 11101, 11311, 15120);
    makeBoard(9131);
    EXPECT_EQ(board->getSlotCount(), 7);
    // Seven slots name (1,1) three times, so two of them make no tile of their own: 7 - 2 = 5.
    ASSERT_EQ(board->getTileList().size(), 5) << "four distinct positions and one obstacle";
    EXPECT_EQ(tileAt(1, 1)->getCollapseCount(), 3);
    EXPECT_EQ(tileAt(0, 0)->getCollapseCount(), 1);
    EXPECT_EQ(tileAt(1, 1)->getNodeColor(), TileNode::kBlue) << "Varavave tiles show the visits they need";
    EXPECT_EQ(tileAt(0, 0)->getNodeColor(), TileNode::kOrange);
}

TEST_F(PlayLayerTest, NumberlinkAndBlackBoardsStartWithOneStepOfProgress)
{
    makeBoard(14); // Numberlink, 12 slots
    EXPECT_EQ(path(), (std::vector<std::pair<int, int>>{{1, 0}}));
    // The placed start counts as a step: 1 of 12 slots is 8.3 percent, and below 1 of 4 is 25.0.
    EXPECT_EQ(lastProgress(), "8.3");
    EXPECT_TRUE(board->getShowBegin());
    clearTrace();
    makeBoard(1); // Black, 4 slots, starts on its tile numbered 1
    EXPECT_EQ(path(), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(lastProgress(), "25.0");
    EXPECT_EQ(board->getCurrentNumber(), 1);
    // The old board goes before the trace is cleared, so that anything it might still report on
    // its way out can't be taken for the new board's progress.
    releaseBoard();
    clearTrace();
    makeBoard(3); // Varavave starts empty
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(board->getShowBegin());
    EXPECT_TRUE(progressEvents().empty());
}

TEST_F(PlayLayerTest, ProgressIsTheShareOfSlotsOnThePathAndStaysWithinItsBounds)
{
    makeBoard(14); // 12 slots: (1,0) (0,0) (0,1) (1,1) ...
    ASSERT_TRUE(touchBegin(1, 0));
    drag(0, 0);
    drag(0, 1);
    EXPECT_EQ(board->getProcessCount(), 3);
    // Three of twelve slots, with the start counted once although it was both placed by the board
    // and touched.
    EXPECT_EQ(lastProgress(), "25.0");

    // Solved, the play-out takes each tile away with all its visits; the progress ends at 0, never
    // below, though the tiles taken first were visited twice.
    defineLevel(9142, 2, 11201, 11211, 11110, 11100, 11201, 11211); // (0,1) and (1,1) need two visits
    makeBoard(9142);
    clearTrace();
    ASSERT_TRUE(touchBegin(0, 1));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}})
        dragStraight(x, y);
    EXPECT_EQ(board->getProcessCount(), 6);
    EXPECT_EQ(lastProgress(), "100.0");
    touchEnd();
    advance(2.0);
    EXPECT_EQ(board->getProcessCount(), 0);
    const std::vector<std::string> all = progressEvents();
    // Must be an ASSERT: stepping back five entries from the end of a shorter list would be
    // undefined.
    ASSERT_GE(all.size(), 5u);
    const std::vector<std::string> afterSolve(all.end() - 5, all.end());
    // One report per tile taken away, and the last tile's play-out takes one entry more.
    EXPECT_EQ(afterSolve, (std::vector<std::string>{"66.7", "33.3", "16.7", "0.0", "0.0"}));
}

TEST_F(PlayLayerTest, ABlackLevelWithAnObstacleIsSolvedAtNinetyFivePercent)
{
    // Twenty slots: a snake over a 4 x 5 board from 1 to 2, and an obstacle in the last corner.
    defineLevel(9141, 1, 21100, 11110, 11120, 11130, 11131, 11121, 11111, 11101, 11102, 11112, 11122, 11132,
                11133, 11123, 11113, 11103, 11104, 11114, 22124, 15034);
    makeBoard(9141);
    PatternData* row = catalogue()->getData(9141);
    ASSERT_TRUE(touchBegin(0, 0));
    // Index 19 is the obstacle, so the drag ends at 18, the tile numbered 2.
    for (int i = 1; i < 19; ++i)
        drag(row->getSlotX(i), row->getSlotY(i));
    EXPECT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u) << "solved";
    // The obstacle counts as a slot but can't be entered, so a solved board stands at 19/20 =
    // 95.0. Solving must therefore not be tied to a progress of 100.
    EXPECT_EQ(lastProgress(), "95.0");
}

TEST_F(PlayLayerTest, TouchesReachTheBoardRelativeToItsPosition)
{
    makeBoard(2);
    // The cells' places on the stage move with the board, so a touch has to be taken relative to
    // the board's position before its tile is looked up.
    board->setPosition(40, -30); // as while it slides in
    ASSERT_TRUE(touchBegin(cellInWorld(0, 1)));
    drag(cellInWorld(1, 1));
    EXPECT_EQ(path(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_FALSE(touchBegin(engine::Vec2(300, 470))) << "no tile up there";
}

TEST_F(PlayLayerTest, ALevelMissingFromTheCatalogueIsLoggedAndRefusesTouches)
{
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it must be taken out again before this
    // test returns.
    engine::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    engine::setLogToStderr(false);
    makeBoard(777);
    // Both log settings are put back before the first check, so a failing check can't leave them
    // changed for later tests.
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    EXPECT_NE(
        std::find(logged.begin(), logged.end(), "::onInitPattern() - Could not load pattern data( 777 )."),
        logged.end());
    EXPECT_EQ(board->getPatternType(), 0);
    EXPECT_TRUE(board->getTileList().empty());
    EXPECT_FALSE(touchBegin(160, 200));
    // Restart and hint have no pattern to work on here. They must return without making tiles or a
    // hint cursor.
    board->onRestartGame();
    board->onShowHint();
    EXPECT_TRUE(board->getTileList().empty());
    EXPECT_EQ(board->getHintCursor(), nullptr);
}

TEST_F(PlayLayerTest, ATowerBoardShowsItsTilesAndRefusesEveryTouch)
{
    defineLevel(9151, 33, 11100, 11110, 11111, 11101);
    makeBoard(9151);
    EXPECT_EQ(board->getTileList().size(), 4);
    EXPECT_FALSE(board->getShowBegin());
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(touchBegin(0, 0));
    // The drag is sent although the touch was refused, to show that the board holds back by itself
    // and does not rely on the touch begin.
    dragAnyway(1, 0);
    EXPECT_TRUE(path().empty());
    EXPECT_EQ(board->getNewLine(), nullptr);
}

TEST_F(PlayLayerTest, RestartingRightAfterTheStartLeavesOneNewStartTile)
{
    makeBoard(2);
    // Held, so that no new tile can be allocated where an old one was.
    std::vector<engine::RefPtr<TileNode>> before(board->getTileList().begin(), board->getTileList().end());
    clearTrace();
    board->onRestartGame();
    ASSERT_EQ(board->getTileList().size(), static_cast<int>(before.size()));
    // Compares addresses, which means something only because `before` keeps the old tiles alive.
    for (TileNode* t : board->getTileList())
        EXPECT_TRUE(std::none_of(before.begin(), before.end(), [t](const auto& old) {
            return old.get() == t;
        })) << "new tiles";
    EXPECT_EQ(board->getConnectList().size(), 1);
    EXPECT_EQ(board->getConnectList().at(0), board->getTileList().at(0));
    EXPECT_EQ(board->getProcessCount(), 1);
    // One of six slots is 16.7 percent. The new start is reported twice, and listing every event
    // would show any further change in the order.
    EXPECT_EQ(progressEvents(), (std::vector<std::string>{"0.0", "16.7", "16.7"}))
        << "the old start comes off, the new one goes on";
    EXPECT_EQ(board->getTileList().at(0)->getScale(), 0.0f) << "the new tiles pop up again";
    int tilesOnLayer = 0;
    // Counts the tiles among the board's children, since an old tile could have left the list and
    // still hang on the layer.
    for (engine::Node* child : board->getChildren())
        if (dynamic_cast<TileNode*>(child)) ++tilesOnLayer;
    EXPECT_EQ(tilesOnLayer, board->getTileList().size());
}

TEST_F(PlayLayerTest, RestartingAHalfDrawnPathStartsOverFromNothing)
{
    makeBoard(1);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(1, 0);
    touchEnd();
    EXPECT_EQ(board->getLineList().size(), 2);
    board->onRestartGame();
    EXPECT_EQ(path(), (std::vector<std::pair<int, int>>{{0, 1}}));
    // The two lines drawn before must go with their tiles, since each of them refers to a begin
    // and an end tile.
    EXPECT_EQ(board->getLineList().size(), 0);
    EXPECT_EQ(board->getCurrentNumber(), 1);
    EXPECT_EQ(lastProgress(), "25.0");
    // The new tiles start at scale 0 again, so they are given time to grow before they are
    // touched.
    advance(kPopUp);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(1, 0);
    drag(0, 0);
    // Solving with a full new stroke shows that no visit or number of the abandoned path is left
    // to block a join.
    EXPECT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u);
}

} // namespace
