// The Tower boards: numbered like the three-step Numberlink cycle, shown but never played (they
// take no touch and show no start).
#pragma once

#include "levels/PuzzleFamily.h"

class TowerFamily : public PuzzleFamily {
  public:
    static const TowerFamily& get();

    const char* getName() const override;
    bool hasPatternType(int patternType) const override;
    int getSlotNumber(int patternType, int slotType, int previous) const override;
    int getNextNumber(int patternType, int n) const override;
    bool isStartShown(bool recordShowBegin) const override;
};
