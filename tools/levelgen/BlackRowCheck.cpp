// Checks Black rows against the level table's rules.
#include "tools/levelgen/BlackRowCheck.h"

#include "generator/CatalogueRules.h"
#include "levels/BlackFamily.h"
#include "levels/LevelBoard.h"

// Judges the Black rows of the level table in two stages. checkRow takes one record at a time,
// reports each rule it breaks through the callback and adds to three counters. checkTotals and
// describe only read those counters, so they mean something only after every Black row has passed
// through checkRow. Nothing resets the counters: a second pass over the table needs a new object.
const PuzzleFamily& BlackRowCheck::getFamily() const
{
    return BlackFamily::get();
}

void BlackRowCheck::checkRow(const PatternData& record, const Fail& fail)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    const int count = record.getCount();
    if (level == 1 && (w != 2 || h != 2)) fail(level, "the board must be 2x2");
    if (level == 4 && (w != 3 || h != 3)) fail(level, "the board must be 3x3");
    if (level >= 7 && level <= 13 && (w != 4 || h != 4)) fail(level, "the board must be 4x4");
    // The counters go by the size the board really has, not the size its level calls for, so a
    // wrong board shows up here and again in the totals.
    if (level >= 16) {
        const int side = CatalogueRules::isBlackFiveLevel(level) ? 5 : 6;
        if (w == 5 && h == 5) ++five_;
        if (w == 6 && h == 6) ++six_;
        if (w != side || h != side) fail(level, "the board must be " + sizeText(side, side));
    }

    // The path first, then the obstacles.
    int pathEnd = count;
    // pathEnd becomes the index of the first obstacle, or count when there is none. With three
    // path slots and two obstacles it is 3.
    for (int i = 0; i < count; ++i)
        if (record.getSlotType(i) == LevelBoard::kObstacleType) {
            pathEnd = i;
            break;
        }
    for (int i = pathEnd; i < count; ++i)
        if (record.getSlotType(i) != LevelBoard::kObstacleType)
            fail(level, "a path slot after the obstacles");
    if (pathEnd < count) {
        ++obstacleRows_;
        if (level < CatalogueRules::kFirstHiddenOrObstacle) fail(level, "an obstacle before level 25");
    }
    const auto seen = appearances(record);
    if (static_cast<int>(seen.size()) != count) fail(level, "a position appears twice");
    if (static_cast<int>(seen.size()) != w * h) fail(level, "the row leaves a position of the board out");

    // rank counts numbered and hidden tiles alike, since a hidden tile uses up a number without
    // showing it. Types 21, hidden, 23 pass, as 23 - 20 is the third rank; 22 in that third place
    // is reported.
    int rank = 0;
    for (int i = 0; i < pathEnd; ++i) {
        const int type = record.getSlotType(i);
        if (i == 0 && type != 21) fail(level, "the path does not start at the tile numbered 1");
        if (LevelBoard::isBlackNumber(type) || LevelBoard::isBlackHidden(type)) {
            ++rank;
            if (LevelBoard::isBlackNumber(type) && type - 20 != rank)
                fail(level, "number " + std::to_string(type - 20) + " stands where number " +
                                std::to_string(rank) + " falls");
            if (LevelBoard::isBlackHidden(type) && level < CatalogueRules::kFirstHiddenOrObstacle)
                fail(level, "a hidden tile before level 25");
        } else if (LevelBoard::isBlackArrow(type)) {
            if (level < CatalogueRules::kFirstArrow) fail(level, "an arrow before level 22");
            int tx = 0;
            int ty = 0;
            LevelBoard::getArrowTarget(type, record.getSlotX(i), record.getSlotY(i), &tx, &ty);
            // The bound is tested first, so an arrow in the last path slot fails without reading
            // past the path.
            if (i + 1 >= pathEnd || record.getSlotX(i + 1) != tx || record.getSlotY(i + 1) != ty)
                fail(level, "an arrow that does not point to the next slot");
        } else if (type != LevelBoard::kPlainType) {
            fail(level, "slot type " + std::to_string(type) + " has no place in a Black row");
        }
    }
    // A hidden tile or an arrow cannot close the path. Since numbers must equal their rank, the
    // last one is also the highest.
    if (pathEnd > 0 && !LevelBoard::isBlackNumber(record.getSlotType(pathEnd - 1)))
        fail(level, "the path does not end at its highest number");
    if (rank > CatalogueRules::kMaxBlackNumber) fail(level, "numbers above 7");
}

void BlackRowCheck::checkTotals(const Fail& fail) const
{
    // Level 0 marks a failure of the whole table rather than of one row.
    if (obstacleRows_ != CatalogueRules::kBlackObstacleRows)
        fail(0, std::to_string(obstacleRows_) + " Black rows end with an obstacle, not 36");
    if (five_ != CatalogueRules::kBlackFiveCount) fail(0, std::to_string(five_) + " Black boards 5x5, not 6");
    if (six_ != CatalogueRules::kBlackSixCount) fail(0, std::to_string(six_) + " Black boards 6x6, not 73");
}

std::string BlackRowCheck::describe() const
{
    return "Black: " + std::to_string(obstacleRows_) + " rows end with an obstacle, " +
           std::to_string(five_) + " boards 5x5, " + std::to_string(six_) + " boards 6x6";
}
