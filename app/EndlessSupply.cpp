// The endless levels between the worker thread and the catalogue.
#include "app/EndlessSupply.h"

#include "engine/core/Log.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"

#include <algorithm>
#include <cstdlib>

EndlessSupply* EndlessSupply::getInstance()
{
    // Never destroyed, like the game's other managers: the worker may be mid-board at exit.
    static EndlessSupply* instance = new EndlessSupply();
    return instance;
}

EndlessSupply::EndlessSupply()
    : worker_(
          [this](int level, LevelRow* row, std::string* error) { return levels_.make(level, row, error); }),
      lastLevel_(EndlessLevels::kLastLevel)
{
    // The worker uses the level model's tables, which end with the program: it must end first. What
    // it shares is built before the handler is registered, so the handler runs before those end.
    PuzzleMaker::prepare();
    std::atexit([] { getInstance()->worker_.stop(); });
}

void EndlessSupply::askUpTo(int level)
{
    const int count = PatternManager::getInstance()->getCount();
    for (int next = std::max(count + 1, EndlessLevels::kFirstLevel);
         next <= level && next <= lastLevel_ && EndlessLevels::isEndless(next); ++next)
        worker_.ask(next);
}

bool EndlessSupply::ensure(int level, bool wait)
{
    auto* catalogue = PatternManager::getInstance();
    if (wait) askUpTo(level);
    while (catalogue->getCount() < level) {
        const int next = catalogue->getCount() + 1;
        // Endless levels follow a full catalogue and one another without a gap.
        if (!EndlessLevels::isEndless(next) || next > lastLevel_) return false;
        LevelRow row;
        std::string error;
        if (!worker_.take(next, wait, &row, &error)) {
            if (!error.empty()) engine::log("%s", error.c_str());
            return false;
        }
        row.addTo(*catalogue);
    }
    return true;
}
