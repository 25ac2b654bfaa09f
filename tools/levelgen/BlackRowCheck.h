// The level table's rules for Black rows: their board sizes, the path before the obstacles, numbers
// in the order the path meets them, and where arrows, hidden tiles and obstacles may first appear.
#pragma once

#include "tools/levelgen/FamilyRowCheck.h"

class BlackRowCheck : public FamilyRowCheck {
  public:
    const PuzzleFamily& getFamily() const override;
    void checkRow(const PatternData& record, const Fail& fail) override;
    void checkTotals(const Fail& fail) const override;
    std::string describe() const override;

  private:
    int obstacleRows_ = 0;
    int five_ = 0;
    int six_ = 0;
};
