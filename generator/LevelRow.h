// One row of the level table as the generator and the checker handle it: level, pattern type and the
// slot codes in path order (without the ending 0).
#pragma once

#include "engine/core/Ref.h"
#include "levels/LevelSolver.h"
#include "levels/PatternData.h"
#include "levels/PatternManager.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelRow {
  public:
    int level = 0;
    int type = 0;
    std::vector<int> codes;
    int hintCount = 0;
    bool showBegin = false;
    // The seed of the request an endless level's or a day's board came from (its code names that
    // request); -1 where the row does not say.
    int64_t seed = -1;

    static int makeCode(int slotType, int hundreds, int x, int y)
    {
        return slotType * 1000 + hundreds * 100 + x * 10 + y;
    }

    // The row a record was made of: the hundreds digit, which the record drops, is what the table writes
    // (0 for an obstacle, the number of appearances of the position in Varavave, 1 otherwise).
    static LevelRow fromPattern(const PatternData& record);
    // The record the catalogue would make of this row.
    engine::RefPtr<PatternData> makePattern() const;
    // Adds the row to a catalogue as the compiled-in table would.
    void addTo(PatternManager& catalogue) const;
    // Solves the row's level: solutions (up to the limit), nodes and dead ends.
    LevelSolver::Result solve(int64_t solutionLimit, int64_t nodeLimit, int keep = 0,
                              std::vector<std::vector<int>>* solutions = nullptr) const;
    // "LEVEL TYPE CODE CODE ...", and " seed SEED" for a board made from a request.
    std::string toLine() const;
    // The row of such a line; false (and the row unchanged) unless every field is a number, there is
    // at least one code and nothing but a seed follows the codes.
    static bool fromLine(const std::string& line, LevelRow* row);
};
