// The registration list of the puzzle families: a new family is its record plus one line here.
#include "levels/PuzzleFamilies.h"

#include "levels/BlackFamily.h"
#include "levels/NumberlinkFamily.h"
#include "levels/TowerFamily.h"
#include "levels/VaravaveFamily.h"

#include <algorithm>

// Keeps the families in one list, built on first use, and finds a pattern type's rules by asking
// each in turn. Lookups and changes share this list, so find() sees an added family at once. It
// holds plain pointers and owns no family.
std::vector<const PuzzleFamily*>& PuzzleFamilies::list()
{
    static std::vector<const PuzzleFamily*> families = {
        &BlackFamily::get(),
        &NumberlinkFamily::get(),
        &VaravaveFamily::get(),
        &TowerFamily::get(),
    };
    return families;
}

const std::vector<const PuzzleFamily*>& PuzzleFamilies::getAll()
{
    return list();
}

const PuzzleFamily& PuzzleFamilies::find(int patternType)
{
    // The first match wins, so a family added later can't override a built-in type.
    for (const PuzzleFamily* family : list())
        if (family->hasPatternType(patternType)) return *family;
    static const PuzzleFamily none;
    return none;
}

void PuzzleFamilies::add(const PuzzleFamily& family)
{
    // Compared by address: adding a family twice keeps one entry.
    if (std::find(list().begin(), list().end(), &family) == list().end()) list().push_back(&family);
}

void PuzzleFamilies::remove(const PuzzleFamily& family)
{
    list().erase(std::remove(list().begin(), list().end(), &family), list().end());
}
