// One page of the help screen: the rule it shows, the level that introduces the rule, the text it
// says and the demonstration record its board replays.
#pragma once

#include <vector>

struct HelpPage {
    int page = 0;
    // The pattern type whose rules the demonstration plays.
    int patternType = 0;
    // The level that opens this page by itself, when the rule first appears (0: none).
    int firstLevel = 0;
    // The string key of the page's text.
    const char* messageKey = "";
    // The demonstration's slot codes in the order the finger joins them.
    std::vector<int> codes;
};
