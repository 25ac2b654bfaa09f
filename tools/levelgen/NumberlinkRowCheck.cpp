// Checks Numberlink rows against the level table's rules.
#include "tools/levelgen/NumberlinkRowCheck.h"

#include "generator/CatalogueRules.h"
#include "levels/LevelBoard.h"
#include "levels/NumberlinkFamily.h"

// Checks Numberlink rows one at a time and adds up board sizes and gaps for the table as a whole.
// checkRow does not stop at a broken rule, so one row can be reported several times. checkTotals
// and describe read the counters, so they come after the last row.
const PuzzleFamily& NumberlinkRowCheck::getFamily() const
{
    return NumberlinkFamily::get();
}

void NumberlinkRowCheck::checkRow(const PatternData& record, const Fail& fail)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    ++rows_;
    if (level == 2 && (w != 3 || h != 2)) fail(level, "the board must be 3x2");
    if (level == 5 && (w != 3 || h != 3)) fail(level, "the board must be 3x3");
    // Earlier levels stay out of the 4x4 and 5x5 totals. Levels 8 to 49 must be 4x4, 50 to 101 may
    // be either, and later ones must be 5x5.
    if (level >= 8) {
        if (w == 4 && h == 4) {
            ++four_;
            if (level > 101) fail(level, "a 4x4 Numberlink board after level 101");
        } else if (w == 5 && h == 5) {
            ++five_;
            if (level < 50) fail(level, "a 5x5 Numberlink board before level 50");
        } else {
            fail(level, "Numberlink board " + sizeText(w, h) + " where 4x4 or 5x5 is needed");
        }
    }
    const int type = record.getPatternType();
    if ((type == 21 || type == 22) && level < CatalogueRules::kFirstOneLink)
        fail(level, "one-link before level 11");
    if ((type == 31 || type == 32) && level < CatalogueRules::kFirstHiddenNumberlink)
        fail(level, "hidden numbers before level 14");
    for (int i = 0; i < record.getCount(); ++i)
        if (record.getSlotType(i) != LevelBoard::kPlainType) fail(level, "a slot that is not a plain tile");
    const auto seen = appearances(record);
    // Fewer distinct positions than slots means that two slots share one.
    if (static_cast<int>(seen.size()) != record.getCount()) fail(level, "a position appears twice");
    // A 4x4 row with 14 distinct positions leaves two cells out and counts here.
    if (static_cast<int>(seen.size()) < w * h) ++withGaps_;
}

void NumberlinkRowCheck::checkTotals(const Fail& fail) const
{
    if (four_ != CatalogueRules::kNumberlinkFourCount)
        fail(0, std::to_string(four_) + " Numberlink boards 4x4, not 16");
    if (five_ != CatalogueRules::kNumberlinkFiveCount)
        fail(0, std::to_string(five_) + " Numberlink boards 5x5, not 65");
    // Needs strictly more than half: 5 of 10 rows fails and 6 passes. rows_ includes the levels
    // before 8.
    if (withGaps_ * 2 <= rows_) fail(0, "most Numberlink rows must leave positions out");
}

std::string NumberlinkRowCheck::describe() const
{
    return "Numberlink: " + std::to_string(four_) + " boards 4x4, " + std::to_string(five_) +
           " boards 5x5, " + std::to_string(withGaps_) + " rows leave positions out";
}
