// The drawn path on a running board: the joining tones, the rubber band and the segments, cutting
// back (revisited tiles included), dropping a short path, the one-link variant, the solved test and
// the clearing play-out with the order and timing of its events.
#include "tests/board/PlayStage.h"

#include "app/GameManager.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using boardstage::PlayStage;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// The helpers read the level's own slot list and the board's own segment list, so a test can draw
// a level's solution without spelling out every cell.
class PlayLayerPathTest : public PlayStage {
  protected:
    // Drags over the slots of the level's row from `from` up to, not including, `to`.
    void dragRow(int level, int from, int to)
    {
        // The row lists the slots in drawing order, so walking its indices replays the solution.
        // Callers start at index 1 because touchBegin has already taken slot 0, and passing
        // getCount() as `to` draws to the end of the row.
        PatternData* row = catalogue()->getData(level);
        for (int i = from; i < to; ++i)
            drag(row->getSlotX(i), row->getSlotY(i));
    }
    // End tiles in list order are the path without its first tile, since n path entries are joined
    // by n - 1 segments. Comparing this list checks both which segments are left and their order.
    std::vector<TileNode*> segmentEnds() const
    {
        std::vector<TileNode*> out;
        for (LineNode* l : board->getLineList())
            out.push_back(l->getEndTile());
        return out;
    }
};

TEST_F(PlayLayerPathTest, JoiningTonesRiseFromSixToThirteenWrapAndRestartWithEachStroke)
{
    makeBoard(80); // Numberlink, 24 slots; its start is placed silently
    EXPECT_TRUE(joinTones().empty());
    ASSERT_TRUE(touchBegin(4, 2));
    // Indices 1 to 10 make ten joins. The first eight sound 6 to 13, the ninth wraps to 6 and the
    // tenth sounds 7.
    dragRow(80, 1, 11);
    EXPECT_EQ(joinTones(), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 6, 7}));
    touchEnd();
    // Lifting the finger puts the step back to 6 at once, before a new stroke begins.
    EXPECT_EQ(board->getSoundStep(), 6);
    // Without this the ten tones of the first stroke would still stand before the two that the
    // second stroke adds.
    clearTrace();
    // The first stroke stopped before index 11, so its head is slot 10. Touching the head cuts
    // nothing and is claimed, which lets the drag go on with slots 11 and 12.
    ASSERT_TRUE(touchBegin(4, 3)); // the head
    dragRow(80, 11, 13);
    EXPECT_EQ(joinTones(), (std::vector<int>{6, 7}));
}

TEST_F(PlayLayerPathTest, TheRubberBandFollowsTheFingerFromTheHeadAndBecomesASegment)
{
    makeBoard(2); // (0,1) (1,1) (0,0) (1,0) (2,1) (2,0)
    ASSERT_TRUE(touchBegin(0, 1));
    EXPECT_EQ(board->getNewLine(), nullptr) << "a touch begin draws nothing yet";
    // This is the centre of cell (0,1) in the board's own coordinates. The board's position is
    // added only when the point is handed to drag.
    const engine::Vec2 head(board->getTilePosX(0), board->getTilePosY(1));
    // The offset is a 3-4-5 triangle: 30 right and 40 down give a band 50 long, turned by atan(40
    // / 30) = 53.13 degrees.
    const engine::Vec2 finger = head + engine::Vec2(30, -40);
    drag(board->getPosition() + finger);
    LineNode* band = board->getNewLine();
    ASSERT_NE(band, nullptr);
    const float thickness = board->getTileSize().height * 0.15f;
    EXPECT_FLOAT_EQ(band->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(band->getContentSize().height, thickness);
    EXPECT_NEAR(band->getRotation(), 53.1301f, 1e-3) << "clockwise, towards the lower right";
    EXPECT_FLOAT_EQ(band->getPositionX(), head.x);
    // The band's x is the head's centre, while its y lies half a thickness lower. That offset is
    // the same although the band is turned by 53 degrees here.
    EXPECT_FLOAT_EQ(band->getPositionY(), head.y - thickness / 2);
    EXPECT_EQ(band->getColor(), engine::Color3B(210, 210, 210));
    EXPECT_EQ(band->getOpacity(), 120);
    EXPECT_EQ(band->getLocalZOrder(), 20);
    ASSERT_NE(band->getSlideBar(), nullptr);
    // The slide bar exists from the start but runs no action while the band only follows the
    // finger. It starts when the band becomes a segment.
    EXPECT_EQ(band->getSlideBar()->getNumberOfRunningActions(), 0) << "its slide waits";
    EXPECT_TRUE(board->getLineList().empty());

    // Ten points from the head's centre is still inside the head's own tile, so nothing is joined
    // and the existing band is only stretched and turned again.
    drag(board->getPosition() + head + engine::Vec2(10, 0)); // same band, new length and angle
    EXPECT_EQ(board->getNewLine(), band);
    EXPECT_FLOAT_EQ(band->getContentSize().width, 10);
    EXPECT_NEAR(band->getRotation(), 0, 1e-4);

    // Reaching the next tile of the path turns the band itself into the segment: the same node
    // moves to the line list and the band pointer becomes null. Only then does it get its two
    // tiles and their colours.
    drag(1, 1);
    ASSERT_EQ(board->getLineList().size(), 1);
    EXPECT_EQ(board->getLineList().at(0), band);
    EXPECT_EQ(board->getNewLine(), nullptr);
    // Cells (0,1) and (1,1) are neighbours in a row, so the distance between their centres is one
    // tile width, wherever in the tile the finger is.
    EXPECT_FLOAT_EQ(band->getContentSize().width, board->getTileSize().width)
        << "it ends at the tile's centre";
    EXPECT_EQ(band->getBeginTile(), tileAt(0, 1));
    EXPECT_EQ(band->getEndTile(), tileAt(1, 1));
    EXPECT_EQ(band->getBeginColor(), tileAt(0, 1)->getNodeColor());
    EXPECT_EQ(band->getEndColor(), tileAt(1, 1)->getNodeColor());
    EXPECT_GT(band->getSlideBar()->getNumberOfRunningActions(), 0) << "a segment's slide runs";

    // The finger is back over the tile before the head. A drag there leaves the segment in place
    // and draws a new band; cutting back takes a new touch.
    drag(board->getPosition() + head);
    ASSERT_NE(board->getNewLine(), nullptr);
    EXPECT_NE(board->getNewLine(), band) << "the next drag starts a fresh band from the new head";
    // Lifting the finger removes the band alone. The segment stays a child of the board.
    touchEnd();
    EXPECT_EQ(board->getNewLine(), nullptr);
    EXPECT_EQ(band->getParent(), board) << "segments outlive the touch";
}

TEST_F(PlayLayerPathTest, ADragWithoutAPathDrawsNothing)
{
    makeBoard(3); // Varavave, empty at the start
    // No touch was begun and no start tile was placed, so there is no head from which a band could
    // be drawn.
    dragAnyway(0, 1);
    EXPECT_EQ(board->getNewLine(), nullptr);
    EXPECT_TRUE(path().empty());
}

TEST_F(PlayLayerPathTest, ALoneTileIsDroppedAtTouchEndUnlessTheBoardPlacedIt)
{
    makeBoard(3);
    ASSERT_TRUE(touchBegin(1, 1)) << "a Varavave path may start anywhere";
    EXPECT_EQ(path(), (Cells{{1, 1}}));
    // Dropping the lone tile must undo everything the touch did: the path entry, the step of
    // progress and the visit counted on the tile.
    touchEnd();
    EXPECT_TRUE(path().empty());
    EXPECT_EQ(board->getProcessCount(), 0);
    EXPECT_EQ(tileAt(1, 1)->getCurCollapseCount(), 0);

    // Here the board has placed (0,1) itself, so the same short stroke leaves the path at one tile
    // and the progress at one step.
    makeBoard(2);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(board->getPosition() + engine::Vec2(5, 5)); // nowhere
    touchEnd();
    EXPECT_EQ(path(), (Cells{{0, 1}}));
    EXPECT_EQ(board->getProcessCount(), 1);

    // A path of two stays when the finger lifts.
    ASSERT_TRUE(touchBegin(0, 1));
    // One join is enough: only a path of a single tile is looked at for dropping when the finger
    // lifts.
    drag(1, 1);
    touchEnd();
    EXPECT_EQ(path(), (Cells{{0, 1}, {1, 1}}));
}

TEST_F(PlayLayerPathTest, CuttingBackToAnEarlierTileRemovesTheLaterStepsAndTheirSegments)
{
    makeBoard(2); // A (0,1), B (1,1), C (0,0), D (1,0)
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(0, 0);
    drag(1, 0);
    touchEnd();
    ASSERT_EQ(path(), (Cells{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    TileNode* b = tileAt(1, 1);
    // The rings change size over time, so the scales are read only after the animations have had
    // 0.2 s to finish.
    advance(0.2);
    EXPECT_EQ(b->getAnimNode()->getScale(), 0.0f) << "only the head shows its ring";
    // Clears the reports made while drawing, so that the progress list below holds those of the
    // cut alone.
    clearTrace();

    // The touch does its work on an earlier tile of the path and still returns false, so a caller
    // can't tell a cut from a miss by the result. The path has to be looked at.
    EXPECT_FALSE(touchBegin(1, 1)) << "a cut is not claimed";
    EXPECT_EQ(path(), (Cells{{0, 1}, {1, 1}}));
    EXPECT_EQ(segmentEnds(), (std::vector<TileNode*>{b}));
    // Tiles come off from the head backwards with one report each. Of six slots, four were taken:
    // without D it is 3/6 = 50.0, without C 2/6 = 33.3.
    EXPECT_EQ(progressEvents(), (std::vector<std::string>{"50.0", "33.3"})) << "D, then C";
    // A tile off the path must lose both its visit and the number it had been given, or a later
    // join would start from stale values.
    for (TileNode* t : {tileAt(0, 0), tileAt(1, 0)}) {
        EXPECT_EQ(t->getCurCollapseCount(), 0);
        EXPECT_EQ(t->getRangeNumber(), 0);
    }
    advance(0.2);
    // The ring at full size spans the tile, so its scale is the tile's width over the ring's own
    // width and not simply 1.
    EXPECT_FLOAT_EQ(b->getAnimNode()->getScale(),
                    board->getTileSize().width / b->getAnimNode()->getContentSize().width)
        << "B is the head again";
    EXPECT_EQ(tileAt(0, 0)->getInnerNode()->getScale(), 0.0f) << "the fill of a cut tile empties";
}

TEST_F(PlayLayerPathTest, CuttingBackToARevisitedTileKeepsItsLatestVisit)
{
    // A (0,1) twice, B (1,1), C (0,0), D (1,0): the path [A, B, A, C] drawn through the shared path
    // steps (the rules would not step straight back), D left so the board is not solved.
    defineLevel(9211, 2, 11201, 11111, 11201, 11100, 11110);
    // In a slot code the last two digits are column and row. 11201 stands twice in the list, so
    // (0,1) becomes one tile that takes two visits.
    makeBoard(9211);
    TileNode* a = tileAt(0, 1);
    TileNode* b = tileAt(1, 1);
    TileNode* c = tileAt(0, 0);
    // The touch puts A on the path as its first entry. The three direct joins then continue from
    // it, each adding one entry and one segment.
    ASSERT_TRUE(touchBegin(0, 1));
    board->onJoinConnect(a, b);
    board->onJoinConnect(b, a);
    board->onJoinConnect(a, c);
    touchEnd();
    // Three tiles give four entries because A is entered twice, so entries and tiles must not be
    // counted as the same thing.
    ASSERT_EQ(board->getConnectList().size(), 4);
    EXPECT_EQ(a->getCurCollapseCount(), 2);

    // A stands at indices 0 and 2. The cut keeps everything up to index 2 and takes off only C;
    // searching from the front would have left a single entry.
    EXPECT_FALSE(touchBegin(0, 1));
    ASSERT_EQ(board->getConnectList().size(), 3);
    EXPECT_EQ(board->getConnectList().at(0), a);
    EXPECT_EQ(board->getConnectList().at(1), b);
    EXPECT_EQ(board->getConnectList().at(2), a);
    // Two segments remain for three entries, and the second one ends at A again. The begin tiles
    // checked next show that neither was reversed or joined to the wrong visit.
    EXPECT_EQ(segmentEnds(), (std::vector<TileNode*>{b, a}));
    EXPECT_EQ(board->getLineList().at(0)->getBeginTile(), a);
    EXPECT_EQ(board->getLineList().at(1)->getBeginTile(), b);
    // Both of A's visits are still on the path, so its count stays at 2 though A is the tile that
    // was touched.
    EXPECT_EQ(a->getCurCollapseCount(), 2);
    EXPECT_EQ(c->getCurCollapseCount(), 0);
}

TEST_F(PlayLayerPathTest, CuttingBackToTheStartRemovesEverySegment)
{
    makeBoard(2);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(0, 0);
    touchEnd();
    // One entry needs no segment, so cutting back to the start must empty the line list, not leave
    // the first line behind.
    EXPECT_FALSE(touchBegin(0, 1));
    EXPECT_EQ(path(), (Cells{{0, 1}}));
    EXPECT_TRUE(board->getLineList().empty());
    // After the cut the path is as short as a lone touched tile. It survives the lift because the
    // board placed it.
    touchEnd();
    EXPECT_EQ(path(), (Cells{{0, 1}})) << "the placed start stays";
}

TEST_F(PlayLayerPathTest, InAOneLinkLevelTheTilesLeftBehindShrinkAndHideUntilCutBackTo)
{
    makeBoard(11); // one-link: (1,1) (2,1) (2,2) (2,3) ...
    TileNode* start = tileAt(1, 1);
    TileNode* second = tileAt(2, 1);
    ASSERT_TRUE(touchBegin(1, 1));
    drag(2, 1);
    drag(2, 2);
    touchEnd();
    advance(0.2);
    // Both tiles before the head are checked, since each join shrinks the tile it leaves. The
    // scale alone would not do: the flag and the base node's visibility must change too.
    for (TileNode* behind : {start, second}) {
        EXPECT_FLOAT_EQ(behind->getScale(), 0.3f);
        EXPECT_FALSE(behind->getShowTile());
        EXPECT_FALSE(behind->getBaseNode()->isVisible());
    }
    EXPECT_FLOAT_EQ(tileAt(2, 2)->getScale(), 1.0f) << "the head stays full size";
    EXPECT_TRUE(tileAt(2, 2)->getShowTile());

    // A hidden tile is hit only inside its shrunken box.
    const float side = board->getTileSize().width;
    // At scale 0.3 the box reaches 0.15 of a side from the centre. A touch 0.2 away misses it and
    // one 0.1 away hits it. Both return false, so only the path tells them apart.
    EXPECT_FALSE(touchBegin(cellInWorld(2, 1) + engine::Vec2(side * 0.2f, 0)));
    EXPECT_EQ(path().size(), 3u);
    EXPECT_FALSE(touchBegin(cellInWorld(2, 1) + engine::Vec2(side * 0.1f, 0)));
    EXPECT_EQ(path(), (Cells{{1, 1}, {2, 1}}));
    // Growing back takes time as well, so the scale and the visibility are read after the same 0.2
    // s.
    advance(0.2);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    EXPECT_TRUE(second->getShowTile());
    EXPECT_TRUE(second->getBaseNode()->isVisible());
    EXPECT_FALSE(start->getShowTile()) << "the tiles before it stay hidden";

    // Every hidden tile the cut takes off the path comes back, as does the tile cut back to.
    TileNode* third = tileAt(2, 2);
    // (2,1) is the head after the cut, so this touch is claimed and the path can be drawn on. That
    // hides (2,1) and (2,2) once more, this time behind (2,3).
    ASSERT_TRUE(touchBegin(2, 1));
    drag(2, 2);
    drag(2, 3);
    touchEnd();
    advance(0.2);
    ASSERT_FALSE(third->getShowTile());
    // The start is still shrunk, but its centre lies inside the small box and can be touched. The
    // cut passes over two hidden tiles at once.
    EXPECT_FALSE(touchBegin(1, 1));
    EXPECT_EQ(path(), (Cells{{1, 1}}));
    advance(0.2);
    // `start` is now the head while `second` and `third` are off the path altogether. Both cases
    // must end at full size and visible.
    for (TileNode* back : {start, second, third}) {
        EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
        EXPECT_TRUE(back->getShowTile());
        EXPECT_TRUE(back->getBaseNode()->isVisible());
    }
}

TEST_F(PlayLayerPathTest, TheSolvedTestIgnoresObstaclesAndUnlocksTheNextLevelAtOnce)
{
    makeBoard(25); // Black with one obstacle at (0,2)
    PatternData* row = catalogue()->getData(25);
    ASSERT_TRUE(touchBegin(row->getSlotX(0), row->getSlotY(0)));
    // Index 23 is left out, so the path is one tile short. Neither the sound nor the saved level
    // may have changed yet.
    dragRow(25, 1, 23);
    EXPECT_TRUE(tracedTexts("sound res/sounds/linked.wav").empty());
    EXPECT_EQ(GameManager::getInstance()->getSavedLevel(1), 1);
    dragRow(25, 23, 24); // the last step; the finger is still down
    EXPECT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u);
    // The saved level is the next one to play: clearing 25 stores 26. It is stored during the drag
    // itself, with no time advanced and no touch end.
    EXPECT_EQ(GameManager::getInstance()->getSavedLevel(1), 26);
    auto submitted = tracedTexts("platform submitScore");
    ASSERT_EQ(submitted.size(), 1u);
    // The score is the last word of the traced line, so the text after the last space is compared.
    // It is 25, one less than the saved level.
    EXPECT_EQ(submitted[0].substr(submitted[0].rfind(' ') + 1), "25") << "the number of cleared levels";
    EXPECT_TRUE(board->getLineList().empty()) << "the play-out starts without segments";
    EXPECT_EQ(board->getNewLine(), nullptr);
}

TEST_F(PlayLayerPathTest, ClearingSendsTheTilesAwayOneByOneAndThenReportsTheLevel)
{
    // Seventeen tiles in a snake over a 5 x 4 board.
    defineLevel(9221, 11, 11100, 11110, 11120, 11130, 11140, 11141, 11131, 11121, 11111, 11101, 11102, 11112,
                11122, 11132, 11142, 11143, 11133);
    makeBoard(9221);
    ASSERT_EQ(board->getTileList().size(), 17);
    ASSERT_TRUE(touchBegin(0, 0));
    // Cleared before the drags and not after them, because the last drag already solves the board
    // and its events must be kept.
    clearTrace();
    dragRow(9221, 1, 17);
    // The moment of solving is the zero point for all the times below, so it is read before any
    // advance.
    const double solvedAt = director()->getTotalTime();
    ASSERT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u);
    EXPECT_EQ(board->getBoardFrame()->getColor(), engine::Color3B::white()) << "the frame flashes";
    TileNode* first = board->getTileList().at(0);
    // Kept before the play-out moves the tile, since its dip is measured from here.
    const engine::Vec2 home = first->getPosition();
    touchEnd();
    // After its quarter-second wait the first tile dips by its own height in 0.2 s, then goes.
    advance(0.45);
    EXPECT_NEAR(first->getPositionY(), home.y - first->getContentSize().height, 0.5f);
    EXPECT_NEAR(first->getPositionX(), home.x, 0.5f);
    advance(0.05);
    // Half a second after solving, the frame has its dark set-up colour back.
    EXPECT_EQ(board->getBoardFrame()->getColor(), engine::Color3B(17, 18, 23));
    // With the half second already run this makes 2.5 s, past the 2.05 s at which the level is
    // reported.
    advance(2.0);

    auto tileEvents = traced("event CLEAR_TILE_EVENT");
    auto levelEvents = traced("event CLEAR_LEVEL");
    ASSERT_EQ(tileEvents.size(), 17u);
    ASSERT_EQ(levelEvents.size(), 1u);
    // Tiles leave 0.05 s apart after the common wait of 0.25 s, and each reports 0.7 s after its
    // own start. Tile 0 reports at 0.95 s and tile 16 at 0.25 + 0.8 + 0.7 = 1.75 s.
    for (size_t i = 0; i < tileEvents.size(); ++i)
        EXPECT_NEAR(tileEvents[i].time - solvedAt, 0.25 + 0.05 * double(i) + 0.7, 1e-3) << "tile " << i;
    // The level follows the last tile by 0.3 s: 1.75 + 0.3 = 2.05 s.
    EXPECT_NEAR(levelEvents[0].time - solvedAt, 2.05, 1e-3);
    EXPECT_NEAR(levelEvents[0].time - tileEvents.back().time, 0.3, 1e-3);

    // Each tile's event follows the progress it took off; the sound of the clear comes last.
    std::vector<std::string> order;
    // Only events and the clear sound are kept, because other traced lines, such as further
    // sounds, would break up the order being compared.
    for (const auto& line : trace_)
        if (line.text.rfind("event ", 0) == 0 || line.text == "sound res/sounds/game_clear.wav")
            order.push_back(line.text);
    std::vector<std::string> expected;
    // i is the number of steps left after a tile has gone: 16/17 gives 94.1 first and 1/17 gives
    // 5.9 last. The final tile is written out below because CLEAR_LEVEL follows it.
    for (int i = 16; i >= 1; --i) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.1f", i * 100.0 / 17);
        expected.push_back(std::string("event UPDATE_PROCESS float ") + percent);
        expected.push_back("event CLEAR_TILE_EVENT");
    }
    expected.push_back("event UPDATE_PROCESS float 0.0");
    expected.push_back("event CLEAR_TILE_EVENT");
    expected.push_back("event CLEAR_LEVEL");
    expected.push_back("sound res/sounds/game_clear.wav");
    // The drags also left progress events in the trace, so only its end is compared, as long as
    // the expected list.
    std::vector<std::string> tail(order.end() - static_cast<long>(expected.size()), order.end());
    EXPECT_EQ(tail, expected);

    EXPECT_TRUE(board->getConnectList().empty());
    EXPECT_EQ(board->getProcessCount(), 0);
    // Every tile ends shrunk to nothing in the board's top left corner: x is 0 and y the board's
    // height.
    for (TileNode* t : board->getTileList()) {
        EXPECT_EQ(t->getScale(), 0.0f);
        EXPECT_NEAR(t->getPositionX(), 0, 1e-3);
        EXPECT_NEAR(t->getPositionY(), board->getContentSize().height, 1e-3);
    }
    advance(1.0);
    EXPECT_EQ(traced("event CLEAR_LEVEL").size(), 1u) << "reported once";
}

TEST_F(PlayLayerPathTest, TouchesWaitWhileTheTilesFlyAway)
{
    makeBoard(1);
    ASSERT_TRUE(touchBegin(0, 1));
    drag(1, 1);
    drag(1, 0);
    drag(0, 0); // solved, the finger still down
    // The path is already complete, yet the finger goes on moving. This must neither draw a band
    // nor solve the board a second time, which the counts at the end confirm.
    drag(1, 0);
    EXPECT_EQ(board->getNewLine(), nullptr) << "no rubber band over a clearing board";
    touchEnd();
    advance(0.1);
    EXPECT_FALSE(touchBegin(1, 1)) << "a touch on a tile of the path neither cuts it nor is claimed";
    // At 0.1 s the first tile is still in its 0.25 s wait, so all four entries are there. A cut
    // would have shortened the list.
    EXPECT_EQ(board->getConnectList().size(), 4);
    // Four tiles need 0.25 + 3 * 0.05 + 0.7 + 0.3 = 1.4 s until the level is reported, so this
    // covers the whole play-out.
    advance(2.0);
    EXPECT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u);
    EXPECT_EQ(tracedTexts("platform submitScore").size(), 1u);
    EXPECT_EQ(traced("event CLEAR_TILE_EVENT").size(), 4u);
    EXPECT_EQ(traced("event CLEAR_LEVEL").size(), 1u);
}

TEST_F(PlayLayerPathTest, ClearingAOneLinkLevelShowsEveryTileAgain)
{
    makeBoard(11);
    PatternData* row = catalogue()->getData(11);
    ASSERT_TRUE(touchBegin(1, 1));
    dragRow(11, 1, row->getCount());
    ASSERT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u);
    // The flag is checked with no time advanced: solving sets it on all tiles at once, including
    // those hidden behind the head.
    for (TileNode* t : board->getTileList())
        EXPECT_TRUE(t->getShowTile());
    // This makes 1.0 s: the common wait, eleven steps of 0.05 s between tiles, and the 0.2 s dip.
    advance(0.25 + 0.05 * 11 + 0.2);
    for (TileNode* t : board->getTileList())
        EXPECT_TRUE(t->getBaseNode()->isVisible());
}

} // namespace

// A solved board shows what its "?" tiles stood for as the play-out starts: a hidden Numberlink
// number its own, a Black "?" the number that was due where the path passed it.
TEST_F(PlayLayerPathTest, SolvingRevealsWhatTheHiddenTilesStoodFor)
{
    struct Case {
        int level;
        std::vector<std::pair<std::pair<int, int>, int>> revealed; // cell and its number
    };
    const Case cases[] = {
        {14, {{{0, 0}, 2}, {{3, 3}, 2}, {{2, 0}, 2}, {{1, 2}, 2}}}, // the even numbers were hidden
        {25, {{{4, 4}, 2}, {{0, 4}, 4}}},                           // after 1 and after 3
    };
    // Looks the picture up in the shared cache by its number, so the check further down compares
    // the frame shown and not just the presence of a number.
    auto frame = [](int number) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tile_number_" +
                                                                             std::to_string(number) + ".png");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        makeBoard(c.level);
        PatternData* row = catalogue()->getData(c.level);
        // Before the solve a hidden tile has no number node at all. Without this check the reveal
        // could pass on tiles that showed their number from the start.
        for (const auto& [cell, number] : c.revealed) {
            TileNode* tile = tileAt(cell.first, cell.second);
            ASSERT_NE(tile, nullptr);
            EXPECT_TRUE(tile->isShowingHidden()) << cell.first << "," << cell.second;
            EXPECT_EQ(tile->getNumberNode(), nullptr);
        }
        ASSERT_TRUE(touchBegin(row->getSlotX(0), row->getSlotY(0)));
        // The drag runs to the end of the row. Level 25 is already solved at index 23, and what is
        // dragged after that has no effect.
        dragRow(c.level, 1, row->getCount());
        ASSERT_EQ(tracedTexts("sound res/sounds/linked.wav").size(), 1u) << "solved";
        advance(0.2); // grown in, before the first tile leaves
        int hiddenLeft = 0;
        for (TileNode* t : board->getTileList())
            hiddenLeft += t->isShowingHidden();
        // Counted over the whole board, so that a hidden tile not named in the case would be
        // noticed too.
        EXPECT_EQ(hiddenLeft, 0);
        for (const auto& [cell, number] : c.revealed) {
            TileNode* tile = tileAt(cell.first, cell.second);
            SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
            // The number takes the icon's place. Both showing together would count as a failure.
            EXPECT_EQ(tile->getIconNode(), nullptr);
            ASSERT_NE(tile->getNumberNode(), nullptr);
            EXPECT_EQ(tile->getNumberNode()->getSpriteFrame(), frame(number));
            EXPECT_NEAR(tile->getNumberNode()->getScale(),
                        tile->getContentSize().width / tile->getNumberNode()->getContentSize().width, 1e-4);
        }
        touchEnd();
        // Lets the play-out end before the next board is made. The trace is then cleared so that
        // its single solving sound is counted from zero.
        advance(3.0);
        clearTrace();
    }
}
