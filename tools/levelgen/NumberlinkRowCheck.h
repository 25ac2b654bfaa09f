// The level table's rules for Numberlink rows: their board sizes through the table, plain tiles only,
// and where one-link and hidden numbers may first appear. Numberlink stays easy throughout.
#pragma once

#include "tools/levelgen/FamilyRowCheck.h"

class NumberlinkRowCheck : public FamilyRowCheck {
  public:
    const PuzzleFamily& getFamily() const override;
    void checkRow(const PatternData& record, const Fail& fail) override;
    void checkTotals(const Fail& fail) const override;
    std::string describe() const override;
    int64_t getMaxDeadEnds() const override { return 12; }

  private:
    int four_ = 0;
    int five_ = 0;
    int withGaps_ = 0;
    int rows_ = 0;
};
