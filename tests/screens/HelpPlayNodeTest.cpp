// The help screen's demonstration board: the layout of every help page, the numbers, hidden
// marks and collapse counts of its tiles, and the finger's loop with its joins, lines, the
// one-link shrinking and the reset between runs.
#include "screens/HelpPlayNode.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include "ScreenStage.h"

namespace {

// The board inside a help panel on a 320-wide screen: 0.66 of a panel 0.75 of the width.
constexpr float kSide = 158.4f;

// Fixture for boards standing alone in the stage's scene, with no help panel around them, so each
// test starts the finger itself by calling onBeginCursorEvent.
class HelpPlayNodeTest : public screens_test::ScreenStage {
  protected:
    // Builds a board for one page and leaves it in the scene, so later boards in the same test lie
    // over the earlier ones. The size is set before onInitialize because the tile size and offsets
    // the tests expect are fractions of it.
    HelpPlayNode* addBoard(int page)
    {
        auto board = HelpPlayNode::create();
        board->setAnchorPoint({0.5f, 0.5f});
        board->setContentSize({kSide, kSide});
        board->setPosition(160, 230);
        board->onInitialize(page);
        scene->addChild(board);
        return board;
    }
    // Advances to the given whole frame counted from the finger's start.
    void toFrame(int frame)
    {
        // Runs only the difference, so toFrame(13) after toFrame(11) runs two frames. Targets must
        // therefore rise within a test, and the finger has to start before the first call.
        frames(frame - frame_);
        frame_ = frame;
    }
    static TileNode* tile(HelpPlayNode* board, int x, int y)
    {
        // The check is non-fatal because a fatal gtest assertion cannot be used in a function that
        // returns a value. Callers use the pointer at once, so the message names the slot
        // beforehand.
        TileNode* t = board->getTilebySlot(x, y);
        EXPECT_NE(t, nullptr) << "no tile at " << x << "," << y;
        return t;
    }
    static int connected(HelpPlayNode* board) { return board->getConnected()->size(); }
    static int lines(HelpPlayNode* board) { return board->getLines()->size(); }

  private:
    // Last frame reached through toFrame. Direct calls of frames() do not move it, which lets a
    // test idle before the finger starts without shifting its later frame numbers.
    int frame_ = 0;
};

TEST_F(HelpPlayNodeTest, EveryPageLaysOutItsGridCentredInTheBoard)
{
    struct Case {
        int page;
        int width, height, tiles;
        float side; // of the board's width
    };
    // Both grid sizes fill 0.9 of the board: 2 x 0.45 and 3 x 0.3. Tiles are thus 71.28 or 47.52
    // wide, and the margin on each side is (158.4 - 142.56) / 2 = 7.92 on every page.
    const Case cases[] = {{1, 2, 2, 4, 0.45f}, {2, 3, 3, 9, 0.3f},  {3, 3, 3, 9, 0.3f},
                          {4, 3, 3, 9, 0.3f},  {5, 3, 3, 9, 0.3f},  {6, 3, 3, 9, 0.3f},
                          {7, 2, 2, 4, 0.45f}, {8, 2, 2, 4, 0.45f}, {9, 3, 3, 9, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        HelpPlayNode* board = addBoard(c.page);
        ASSERT_NE(board->getRecord(), nullptr);
        EXPECT_EQ(board->getPage(), c.page);
        EXPECT_EQ(board->getRecord()->getMaxSlotX(), c.width);
        EXPECT_EQ(board->getRecord()->getMaxSlotY(), c.height);
        EXPECT_NEAR(board->getTileSize().width, c.side * kSide, 1e-3);
        EXPECT_NEAR(board->getTileSize().height, c.side * kSide, 1e-3);
        const float grid = c.side * kSide * static_cast<float>(c.width);
        EXPECT_NEAR(board->getBoardOffset().x, (kSide - grid) / 2, 1e-3);
        EXPECT_NEAR(board->getBoardOffset().y, (kSide - grid) / 2, 1e-3);
        ASSERT_EQ(board->getTiles()->size(), c.tiles);
        for (const auto& t : *board->getTiles()) {
            EXPECT_EQ(t->getLocalZOrder(), 100);
            EXPECT_NEAR(t->getContentSize().width, c.side * kSide, 1e-3);
            // Compares each tile with the board's own slot-to-position functions, so it proves
            // that the two agree rather than checking absolute coordinates.
            EXPECT_FLOAT_EQ(t->getPositionX(), board->getTilePosX(t->getSlotX()));
            EXPECT_FLOAT_EQ(t->getPositionY(), board->getTilePosY(t->getSlotY()));
            EXPECT_NE(t->getBaseNode(), nullptr);
        }
        engine::Scale9Sprite* frame = board->getFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getContentSize(), engine::Size(kSide, kSide));
        EXPECT_EQ(frame->getColor(), engine::Color3B(17, 18, 23));
        EXPECT_EQ(frame->getOpacity(), 150);
        EXPECT_EQ(frame->getLocalZOrder(), 0);
        EXPECT_EQ(board->getCursor(), nullptr); // no finger until the panel has arrived
    }
}

TEST_F(HelpPlayNodeTest, RepeatedPositionsBecomeCollapseCountsColouredByThem)
{
    // The counts add up to the length of the finger's path: 2 + 2 + 1 + 1 = 6 joins over four
    // tiles, the number the repeated-tile test below waits for.
    HelpPlayNode* page8 = addBoard(8);
    EXPECT_EQ(tile(page8, 0, 1)->getCollapseCount(), 2);
    EXPECT_EQ(tile(page8, 1, 1)->getCollapseCount(), 2);
    EXPECT_EQ(tile(page8, 0, 0)->getCollapseCount(), 1);
    EXPECT_EQ(tile(page8, 1, 0)->getCollapseCount(), 1);
    // The colour follows the count here: 1 is orange, 2 pink and, on page 9, 3 blue.
    EXPECT_EQ(tile(page8, 0, 1)->getNodeColor(), TileNode::kPink);
    EXPECT_EQ(tile(page8, 0, 0)->getNodeColor(), TileNode::kOrange);

    HelpPlayNode* page9 = addBoard(9);
    EXPECT_EQ(tile(page9, 0, 2)->getCollapseCount(), 3);
    EXPECT_EQ(tile(page9, 1, 2)->getCollapseCount(), 3);
    EXPECT_EQ(tile(page9, 1, 1)->getCollapseCount(), 1);
    // Only the first pair names its type; the list's element type is deduced from it and the other
    // braces convert to it. With the three tiles checked above, these six cover the whole 3 x 3
    // grid.
    for (auto [x, y] : {std::pair{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}})
        EXPECT_EQ(tile(page9, x, y)->getCollapseCount(), 2) << x << "," << y;
    EXPECT_EQ(tile(page9, 0, 2)->getNodeColor(), TileNode::kBlue);
    for (const auto& t : *page9->getTiles())
        EXPECT_EQ(t->getNumber(), 0);
}

TEST_F(HelpPlayNodeTest, NumbersFollowTheFamilyAndPageSixHidesTheEvenOnes)
{
    // Black: the numbered slots carry their own numbers, plain tiles none.
    HelpPlayNode* black = addBoard(1);
    // Number 1 is on the tile where the finger's path begins and 2 on the one where it ends; the
    // two tiles between them stay at 0.
    EXPECT_EQ(tile(black, 0, 1)->getNumber(), 1);
    EXPECT_EQ(tile(black, 0, 0)->getNumber(), 2);
    EXPECT_EQ(tile(black, 1, 1)->getNumber(), 0);
    EXPECT_EQ(tile(black, 0, 1)->getNodeColor(), TileNode::kOrange);
    EXPECT_EQ(tile(black, 0, 0)->getNodeColor(), TileNode::kPink);

    // Numberlink: 1, 2, 3, 1, ... in the order the positions first appear.
    const std::pair<int, int> order[] = {{0, 2}, {0, 1}, {1, 2}, {1, 1}, {0, 0},
                                         {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    HelpPlayNode* plain = addBoard(4);
    HelpPlayNode* hidden = addBoard(6);
    for (int i = 0; i < 9; ++i) {
        TileNode* t = tile(hidden, order[i].first, order[i].second);
        // Gives 1, 2, 3, 1, 2, 3, ... along the path, so the 2s fall on i = 1, 4 and 7: slots
        // (0,1), (0,0) and (2,1).
        const int number = i % 3 + 1;
        SCOPED_TRACE(number);
        // A hidden tile still holds its number; only the node that shows it is replaced by the
        // icon.
        EXPECT_EQ(t->getNumber(), number);
        if (number == 2) {
            ASSERT_NE(t->getIconNode(), nullptr);
            EXPECT_EQ(t->getIconNode()->getSpriteFrame(),
                      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_hidden.png"));
            EXPECT_EQ(t->getNumberNode(), nullptr);
        } else {
            EXPECT_EQ(t->getIconNode(), nullptr);
            EXPECT_NE(t->getNumberNode(), nullptr);
        }
    }
    for (const auto& t : *plain->getTiles()) {
        EXPECT_NE(t->getNumberNode(), nullptr);
        EXPECT_EQ(t->getIconNode(), nullptr);
    }
    // Zero is even but is not hidden, and an even number on another page stays visible.
    EXPECT_TRUE(HelpPlayNode::isHideNumber(6, 4));
    EXPECT_FALSE(HelpPlayNode::isHideNumber(6, 0));
    EXPECT_FALSE(HelpPlayNode::isHideNumber(4, 2));
}

// Frames are 1/60 s. Most checks come in pairs that straddle an event by one frame, so rounding in
// the summed time cannot tip them: 11 and 13 around the first join at frame 12 (0.2 s), 41 and 43
// around the second at 42 (0.7 s), 131 and 133 around the reset at 132 (2.2 s).
TEST_F(HelpPlayNodeTest, OneRunOfPageOneLastsTwoPointSevenSeconds)
{
    HelpPlayNode* board = addBoard(1);
    // Uses frames() directly so that toFrame still counts from the finger's start.
    frames(30);
    EXPECT_EQ(connected(board), 0); // nothing moves before the finger starts
    board->onBeginCursorEvent();
    engine::Sprite* finger = board->getCursor();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getLocalZOrder(), 1000);
    // The anchor is the middle of the sprite's top edge, so the finger's tip, not its centre,
    // rests on the tile's position.
    EXPECT_EQ(finger->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_NEAR(finger->getBoundingBox().size.height, board->getTileSize().height, 1e-3);

    toFrame(11); // 0.18 s: fading in over the first tile
    EXPECT_EQ(connected(board), 0);
    EXPECT_GT(finger->getOpacity(), 0);
    EXPECT_LT(finger->getOpacity(), 255);
    EXPECT_EQ(finger->getPosition(), tile(board, 0, 1)->getPosition());
    toFrame(13); // 0.22 s: the first tile joined
    EXPECT_EQ(connected(board), 1);
    EXPECT_EQ(finger->getOpacity(), 255);
    EXPECT_EQ(tile(board, 0, 1)->getCurCollapseCount(), 1);
    toFrame(41);
    EXPECT_EQ(connected(board), 1);
    toFrame(43); // 0.72 s: half a second's travel to the second tile
    EXPECT_EQ(connected(board), 2);
    EXPECT_EQ(lines(board), 1);
    toFrame(120); // 2.0 s: all four joined
    EXPECT_EQ(connected(board), 4);
    EXPECT_EQ(lines(board), 3);
    toFrame(131);
    EXPECT_EQ(connected(board), 4);
    toFrame(133); // 2.22 s: faded out and reset
    EXPECT_EQ(connected(board), 0);
    EXPECT_EQ(lines(board), 0);
    EXPECT_EQ(finger->getOpacity(), 0);
    for (const auto& t : *board->getTiles())
        EXPECT_EQ(t->getCurCollapseCount(), 0);
    // The second run begins at frame 162 (2.7 s). Frame 161 is the last one before it, and 173 and
    // 175 repeat the checks of frames 11 and 13 one period later.
    toFrame(161); // 2.68 s: still invisible during the pause
    EXPECT_EQ(finger->getOpacity(), 0);
    toFrame(173); // 2.88 s: the next run fades in
    EXPECT_EQ(connected(board), 0);
    EXPECT_GT(finger->getOpacity(), 0);
    toFrame(175); // 2.92 s: 2.7 s after the first join, the first tile is joined again
    EXPECT_EQ(connected(board), 1);
}

TEST_F(HelpPlayNodeTest, EachJoinDrawsASegmentFromTheLastTileUnderTheTiles)
{
    HelpPlayNode* board = addBoard(1);
    board->onBeginCursorEvent();
    // Frame 80 (1.33 s) lies after the third join and before the fourth. The first join has no
    // tile to come from, so there is one line fewer than joined tiles.
    toFrame(80); // three tiles joined: (0,1) -> (1,1) -> (1,0)
    ASSERT_EQ(lines(board), 2);
    const float side = board->getTileSize().height;
    const float thickness = 0.15f * side;
    struct Case {
        int index;
        std::pair<int, int> from, to;
        float rotation;
    };
    // The first segment runs along a row, the second down a column from y = 1 to y = 0. Rotation
    // is counted clockwise, so downwards is 90.
    const Case cases[] = {{0, {0, 1}, {1, 1}, 0}, {1, {1, 1}, {1, 0}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LineNode* line = board->getLines()->at(c.index);
        TileNode* from = tile(board, c.from.first, c.from.second);
        TileNode* to = tile(board, c.to.first, c.to.second);
        EXPECT_EQ(line->getLocalZOrder(), 99);
        EXPECT_EQ(line->getOpacity(), 120);
        EXPECT_EQ(line->getColor(), engine::Color3B(210, 210, 210));
        EXPECT_EQ(line->getAnchorPoint(), engine::Vec2(0, 0.5f));
        // Neighbouring tiles' centres are one tile side apart, so a segment from centre to centre
        // is exactly that long.
        EXPECT_NEAR(line->getContentSize().width, side, 1e-3);
        EXPECT_NEAR(line->getContentSize().height, thickness, 1e-3);
        EXPECT_NEAR(line->getPositionX(), from->getPositionX(), 1e-3);
        // The bar is placed half its thickness (about 5.35 for a 71.28 tile) below the tile's
        // position, yet the far-end check below needs its centre line to hit the next tile's
        // centre. Offset, anchor and rotation must be changed together.
        EXPECT_NEAR(line->getPositionY(), from->getPositionY() - thickness / 2, 1e-3);
        EXPECT_NEAR(line->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(line->getBeginTile(), from);
        EXPECT_EQ(line->getEndTile(), to);
        EXPECT_EQ(line->getBeginColor(), from->getNodeColor());
        EXPECT_EQ(line->getEndColor(), to->getNodeColor());
        EXPECT_EQ(line->getDirType(), LineNode::kDirForward);
        EXPECT_NE(line->getSlideBar(), nullptr);
    }
    // The far end of the segment lies on the tile it joins.
    LineNode* down = board->getLines()->at(1);
    // Takes the middle of the bar's far edge into world space, which applies its rotation, so it
    // can be compared with the tile's centre converted the same way.
    const engine::Vec2 farEnd = down->convertToWorldSpace({down->getContentSize().width, thickness / 2});
    const engine::Vec2 target = tile(board, 1, 0)->convertToWorldSpace({side / 2, side / 2});
    EXPECT_NEAR(farEnd.x, target.x, 1e-2);
    EXPECT_NEAR(farEnd.y, target.y, 1e-2);
}

TEST_F(HelpPlayNodeTest, OneLinkPageShrinksEveryTileTheFingerLeavesAndTheResetBringsThemBack)
{
    HelpPlayNode* board = addBoard(5);
    board->onBeginCursorEvent();
    // Nine slots: joins at 0.2, 0.8, ..., 5.0 s; fade out until 5.3 s, reset then.
    toFrame(306); // 5.1 s
    ASSERT_EQ(connected(board), 9);
    // Stops at eight because the ninth tile is where the finger ends: it is joined but never left,
    // so it keeps its full size.
    for (int i = 0; i < 8; ++i) {
        TileNode* left = board->getConnected()->at(i);
        EXPECT_FALSE(left->getShowTile());
        EXPECT_NEAR(left->getScale(), 0.3f, 1e-4);
    }
    TileNode* head = board->getConnected()->at(8);
    EXPECT_TRUE(head->getShowTile());
    EXPECT_FLOAT_EQ(head->getScale(), 1);

    // The reset falls at frame 318, which leaves 12 frames (0.2 s) for the tiles to grow back to
    // exactly 1.
    toFrame(330); // 5.5 s: reset and grown back
    EXPECT_EQ(connected(board), 0);
    for (const auto& t : *board->getTiles()) {
        EXPECT_TRUE(t->getShowTile());
        EXPECT_FLOAT_EQ(t->getScale(), 1);
        EXPECT_TRUE(t->getBaseNode()->isVisible());
    }

    // The basic Numberlink page leaves its tiles in place.
    HelpPlayNode* other = addBoard(4);
    other->onBeginCursorEvent();
    // Counted with frames(), not toFrame, because frame_ already stands at 330 from the first
    // board. Two seconds are enough for this finger to have left several tiles.
    frames(120);
    for (const auto& t : *other->getTiles())
        EXPECT_TRUE(t->getShowTile());
}

TEST_F(HelpPlayNodeTest, TheFingerReturnsToARepeatedTileAndJoinsItAgain)
{
    HelpPlayNode* board = addBoard(8);
    board->onBeginCursorEvent();
    // The joined list keeps one entry per visit, so it holds six entries for four tiles, and each
    // tile's current count rises with every visit until it reaches its collapse count.
    toFrame(200); // six joins by 3.2 s
    EXPECT_EQ(connected(board), 6);
    EXPECT_EQ(lines(board), 5);
    EXPECT_EQ(tile(board, 0, 1)->getCurCollapseCount(), 2);
    EXPECT_EQ(tile(board, 1, 1)->getCurCollapseCount(), 2);
    EXPECT_EQ(tile(board, 0, 0)->getCurCollapseCount(), 1);
    // The fifth visit is to the very tile the path started from, not to a second node in the same
    // slot.
    EXPECT_EQ(board->getConnected()->at(0), board->getConnected()->at(4));
}

TEST_F(HelpPlayNodeTest, UninitialisingTakesDownEverythingButTheFrame)
{
    HelpPlayNode* board = addBoard(9);
    board->onBeginCursorEvent();
    // Runs until there are lines, so the teardown below is tested in the middle of a run, with
    // tiles, lines and finger all present.
    frames(70);
    ASSERT_GT(lines(board), 0);
    board->onUnInitialize();
    EXPECT_EQ(board->getRecord(), nullptr);
    EXPECT_EQ(board->getCursor(), nullptr);
    EXPECT_EQ(board->getTiles(), nullptr);
    EXPECT_EQ(board->getChildrenCount(), 1);
    EXPECT_EQ(board->getChildren().at(0), board->getFrame());
    frames(400); // the finger's loop is gone with it: no join reaches a removed tile
    EXPECT_EQ(board->getChildrenCount(), 1);
    board->onUnInitialize(); // twice is harmless
    // Without a record and tiles, starting the finger does nothing, so a late start after the
    // teardown creates no sprite.
    board->onBeginCursorEvent();
    EXPECT_EQ(board->getCursor(), nullptr);
}

TEST_F(HelpPlayNodeTest, APageWithoutARecordIsLoggedAndStaysEmpty)
{
    std::vector<std::string> logged;
    engine::setLogToStderr(false);
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. The checks in between are all non-fatal, so a failing one cannot leave early and
    // skip the reset below.
    engine::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    // The nearest numbers on either side of the valid pages 1 to 9.
    for (int page : {0, 10}) {
        HelpPlayNode* board = addBoard(page);
        EXPECT_EQ(board->getRecord(), nullptr);
        // Not even the frame is created here, unlike a board that was set up and then
        // uninitialised, which keeps it.
        EXPECT_EQ(board->getChildrenCount(), 0);
        board->onBeginCursorEvent();
        EXPECT_EQ(board->getCursor(), nullptr);
        frames(5);
    }
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    // The exact comparison also shows that starting the finger on an empty board logs nothing
    // more.
    EXPECT_EQ(logged, (std::vector<std::string>{"::onInitPattern() - Could not load pattern data( 0 ).",
                                                "::onInitPattern() - Could not load pattern data( 10 )."}));
}

} // namespace
