// What the level table asks of one family's rows beyond the rules every row keeps: the board sizes
// of its levels, where each of its signs may first appear, and the counts its rows must reach over
// the whole table. The checker makes one of each for a run and hands it the family's rows.
#pragma once

#include "levels/PatternData.h"
#include "levels/PuzzleFamily.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FamilyRowCheck {
  public:
    // Notes a broken rule of a level (0: of the table as a whole).
    using Fail = std::function<void(int level, const std::string& what)>;

    virtual ~FamilyRowCheck() = default;

    // The family whose rows this checks.
    virtual const PuzzleFamily& getFamily() const = 0;
    // Checks one of the family's rows, counting what the totals need.
    virtual void checkRow(const PatternData& record, const Fail& fail) = 0;
    // Checks the counts over all the family's rows once every row was checked.
    virtual void checkTotals(const Fail& fail) const = 0;
    // The counts, as one line of the summary.
    virtual std::string describe() const = 0;
    // The most dead ends a generated level of the family may have; -1 for no cap.
    virtual int64_t getMaxDeadEnds() const { return -1; }

    // A fresh check of every family of the table, in the order the summary lists them: the one
    // list a family of the table is added to.
    static std::vector<std::unique_ptr<FamilyRowCheck>> makeAll();

  protected:
    static std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
    // Distinct positions of the row and how often each appears.
    static std::map<std::pair<int, int>, int> appearances(const PatternData& record);
};
