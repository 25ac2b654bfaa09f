// The family and type table of the levels.
#include "generator/CatalogueRules.h"

#include "levels/BlackFamily.h"
#include "levels/NumberlinkFamily.h"
#include "levels/VaravaveFamily.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isIn(int level, std::initializer_list<int> levels)
{
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Every ninth level from `first` up to `last`.
bool isEveryNinth(int level, int first, int last)
{
    // The range test comes first, so `last` counts only when it falls on the step: from 8 to 197
    // gives 8, 17, 26, ..., 197, as 189 is 21 times 9.
    return level >= first && level <= last && (level - first) % 9 == 0;
}

} // namespace

const PuzzleFamily& CatalogueRules::getFamily(int level)
{
    switch (level % 3) {
    case 1:
        return BlackFamily::get();
    case 2:
        return NumberlinkFamily::get();
    default:
        return VaravaveFamily::get();
    }
}

int CatalogueRules::getPatternType(int level)
{
    if (level < 1 || level > kLevelCount) return 0;
    const PuzzleFamily& family = getFamily(level);
    // Families are told apart by the address of their record, so each get() must keep handing out
    // the same object.
    if (&family == &BlackFamily::get()) return LevelBoard::kBlackPattern;
    if (&family != &NumberlinkFamily::get()) return LevelBoard::kVaravavePattern;
    // Numberlink: the plain, one-link and hidden variants take turns.
    if (level == 2 || level == 5 || isEveryNinth(level, 8, 197) ||
        isIn(level, {203, 212, 221, 230, 239, 248}))
        return isIn(level, {80, 116, 152, 161, 188, 197, 212, 221, 239}) ? 12 : 11;
    // Up to 200 the three variants start 3 levels apart and so never meet. At 203 the turn starts
    // again with the plain variant, where a hidden one was due after 200, so the later levels are
    // listed by hand.
    if (isEveryNinth(level, 11, 200) || isIn(level, {206, 215, 224, 233, 242}))
        return isIn(level, {146, 191}) ? 22 : 21;
    if (isEveryNinth(level, 14, 194) || isIn(level, {209, 218, 227, 236, 245})) return 31;
    return 0;
}

bool CatalogueRules::isVaravaveSize(int width, int height)
{
    // Pairs are width, then height, and are not symmetric: 5 x 2 is accepted, 2 x 5 is not.
    static const int sizes[][2] = {{3, 2}, {3, 3}, {3, 4}, {4, 4}, {5, 5}, {5, 2},
                                   {5, 3}, {3, 5}, {5, 4}, {4, 5}, {4, 2}, {4, 3}};
    for (const auto& s : sizes)
        if (s[0] == width && s[1] == height) return true;
    return false;
}

bool CatalogueRules::isBlackFiveLevel(int level)
{
    return isIn(level, {16, 19, 22, 25, 28, 37});
}
