// The help pages, in one table: every page's rule, text, introducing level and demonstration.
#pragma once

#include "levels/HelpPage.h"

#include <vector>

class HelpPages {
  public:
    static const std::vector<HelpPage>& getAll();
    // The page numbered `page`, or null.
    static const HelpPage* find(int page);
    // The page a level opens by itself: the one whose rule it introduces; 0 for any other level.
    static int getRulePage(int level);
};
