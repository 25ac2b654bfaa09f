// The level table's rules for Varavave rows: the board sizes the table may use, plain tiles only,
// and where each larger number of visits may first appear.
#pragma once

#include "tools/levelgen/FamilyRowCheck.h"

class VaravaveRowCheck : public FamilyRowCheck {
  public:
    const PuzzleFamily& getFamily() const override;
    void checkRow(const PatternData& record, const Fail& fail) override;
    void checkTotals(const Fail& fail) const override;
    std::string describe() const override;

  private:
    int notSquare_ = 0;
    int withGaps_ = 0;
};
