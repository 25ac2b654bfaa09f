// The help table. The help button on any other level opens its family's page (the family record
// names it).
#include "levels/HelpPages.h"

#include "levels/LevelBoard.h"

// Keeps the help pages in one table and finds a row by its page number or by the level that
// introduces it. Both lookups scan getAll in table order, so the first match wins and a later row
// with the same key would not be found. The table is built on the first call and is never changed,
// so the pointers that find returns stay valid until the program ends.
const std::vector<HelpPage>& HelpPages::getAll()
{
    // Page 8 repeats 11201 and 11211: a board built from that list makes one tile for each,
    // needing two visits.
    static const std::vector<HelpPage> pages = {
        {1, LevelBoard::kBlackPattern, 1, "help_black_default", {21101, 11111, 11110, 22100}},
        {2,
         LevelBoard::kBlackPattern,
         25,
         "help_black_hidden",
         {21102, 11112, 41122, 11121, 23120, 11110, 41111, 11101, 25100}},
        {3,
         LevelBoard::kBlackPattern,
         22,
         "help_black_arrow",
         {21102, 11101, 11100, 53110, 11111, 11112, 22122, 11121, 23120}},
        {4,
         LevelBoard::kNumberlink3Pattern,
         2,
         "help_numberlink_default",
         {11101, 11102, 11112, 11122, 11111, 11100, 11110, 11120, 11121}},
        {5,
         LevelBoard::kOneLink3Pattern,
         11,
         "help_numberlink_onelink",
         {11111, 11100, 11110, 11120, 11121, 11122, 11112, 11102, 11101}},
        {6,
         LevelBoard::kHiddenLink3Pattern,
         14,
         "help_numberlink_hidden",
         {11102, 11101, 11112, 11111, 11100, 11110, 11120, 11121, 11122}},
        {7, LevelBoard::kVaravavePattern, 3, "help_varavave_default", {11101, 11111, 11110, 11100}},
        {8,
         LevelBoard::kVaravavePattern,
         6,
         "help_varavave_collapse",
         {11201, 11211, 11110, 11100, 11201, 11211}},
        // Collapse counts on a larger board: the text is page 8's.
        {9,
         LevelBoard::kVaravavePattern,
         24,
         "help_varavave_collapse",
         {11302, 11312, 11222, 11221, 11220, 11210, 11200, 11201, 11302, 11312, 11222, 11221, 11220, 11210,
          11200, 11201, 11302, 11312, 11111}},
    };
    return pages;
}

const HelpPage* HelpPages::find(int page)
{
    for (const HelpPage& p : getAll())
        if (p.page == page) return &p;
    return nullptr;
}

int HelpPages::getRulePage(int level)
{
    // The zero test keeps a page with no introducing level from matching level 0. Level 24 gives
    // 9, level 23 gives 0.
    for (const HelpPage& p : getAll())
        if (p.firstLevel != 0 && p.firstLevel == level) return p.page;
    return 0;
}
