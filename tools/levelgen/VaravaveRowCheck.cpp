// Checks Varavave rows against the level table's rules.
#include "tools/levelgen/VaravaveRowCheck.h"

#include "generator/CatalogueRules.h"
#include "levels/LevelBoard.h"
#include "levels/VaravaveFamily.h"

#include <algorithm>

// Checks Varavave rows for size, collapse counts and plain tiles, and adds up the boards that are
// not square or leave positions out. A collapse count is read from how many slots share a
// position. checkTotals wants exact numbers, so it makes sense only after all the rows have gone
// through checkRow once.
const PuzzleFamily& VaravaveRowCheck::getFamily() const
{
    return VaravaveFamily::get();
}

void VaravaveRowCheck::checkRow(const PatternData& record, const Fail& fail)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    if (!CatalogueRules::isVaravaveSize(w, h))
        fail(level, "Varavave board " + sizeText(w, h) + " is not allowed");
    if (w != h) ++notSquare_;
    const auto seen = appearances(record);
    // Distinct positions are compared, not slots: a 3x3 row with 12 slots on 8 positions still has
    // a gap.
    if (static_cast<int>(seen.size()) < w * h) ++withGaps_;
    int highest = 0;
    for (const auto& [position, n] : seen)
        highest = std::max(highest, n);
    // These limits are tested separately, so one high count can break several and be reported for
    // each. The messages spell the limits out, so a changed constant needs its text changed too.
    if (highest > CatalogueRules::kMaxCollapseCount) fail(level, "a collapse count above 4");
    if (highest > 1 && level < CatalogueRules::kFirstCollapseTwo)
        fail(level, "a collapse count above 1 before level 6");
    if (highest > 2 && level < CatalogueRules::kFirstCollapseThree)
        fail(level, "a collapse count above 2 before level 24");
    if (level == CatalogueRules::kFirstCollapseThree && highest < 3)
        fail(level, "the level that explains larger collapse counts has none");
    for (int i = 0; i < record.getCount(); ++i)
        if (record.getSlotType(i) != LevelBoard::kPlainType) fail(level, "a slot that is not a plain tile");
}

void VaravaveRowCheck::checkTotals(const Fail& fail) const
{
    // One board too many fails just as one too few does.
    if (notSquare_ != CatalogueRules::kVaravaveNotSquare)
        fail(0, std::to_string(notSquare_) + " Varavave boards are not square, not 32");
    if (withGaps_ != CatalogueRules::kVaravaveWithGaps)
        fail(0, std::to_string(withGaps_) + " Varavave rows leave positions out, not 62");
}

std::string VaravaveRowCheck::describe() const
{
    return "Varavave: " + std::to_string(notSquare_) + " boards not square, " + std::to_string(withGaps_) +
           " rows leave positions out";
}
