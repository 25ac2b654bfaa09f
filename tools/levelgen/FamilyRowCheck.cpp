// The families of the level table, each with the check of its own rows.
#include "tools/levelgen/FamilyRowCheck.h"

#include "tools/levelgen/BlackRowCheck.h"
#include "tools/levelgen/NumberlinkRowCheck.h"
#include "tools/levelgen/VaravaveRowCheck.h"

// Lists the families' checks and gives them a shared count of slots per position. Each call makes
// new objects, because the checks add up their totals in members and a second run must start from
// zero.
std::vector<std::unique_ptr<FamilyRowCheck>> FamilyRowCheck::makeAll()
{
    std::vector<std::unique_ptr<FamilyRowCheck>> checks;
    checks.push_back(std::make_unique<BlackRowCheck>());
    checks.push_back(std::make_unique<NumberlinkRowCheck>());
    checks.push_back(std::make_unique<VaravaveRowCheck>());
    return checks;
}

std::map<std::pair<int, int>, int> FamilyRowCheck::appearances(const PatternData& record)
{
    // A new key starts at 0, so a position held by three slots ends at 3, and the map's size is
    // the number of distinct positions.
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < record.getCount(); ++i)
        ++seen[{record.getSlotX(i), record.getSlotY(i)}];
    return seen;
}
