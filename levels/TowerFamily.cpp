// The Tower record: numbering only; every touch rule keeps the inert default.
#include "levels/TowerFamily.h"

#include "levels/LevelBoard.h"

const TowerFamily& TowerFamily::get()
{
    static const TowerFamily family;
    return family;
}

const char* TowerFamily::getName() const
{
    return "Tower";
}

bool TowerFamily::hasPatternType(int patternType) const
{
    return patternType == LevelBoard::kTowerPattern;
}

int TowerFamily::getSlotNumber(int /*patternType*/, int slotType, int previous) const
{
    if (slotType != LevelBoard::kPlainType) return 0;
    return nextInCycle(previous, 3);
}

int TowerFamily::getNextNumber(int /*patternType*/, int n) const
{
    return nextInCycle(n, 3);
}

bool TowerFamily::isStartShown(bool /*recordShowBegin*/) const
{
    return false;
}
