// The eleven rows of the level table that are given and stand in it exactly as written: the first
// level of each family, the levels that introduce a rule and a few landmarks.
#pragma once

#include "generator/LevelRow.h"

#include <vector>

class TellingRows {
  public:
    static const std::vector<LevelRow>& getRows();
    // The given row of a level, or null.
    static const LevelRow* find(int level);
};
