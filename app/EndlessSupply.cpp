// The endless levels between the worker thread and the catalogue.
#include "app/EndlessSupply.h"

#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {
// Beside the settings: the endless levels made so far, one row a line, so that a start need not
// make them again.
constexpr const char* kCacheName = "endless.txt";
} // namespace

EndlessSupply* EndlessSupply::getInstance()
{
    // Never destroyed, like the game's other managers: the worker may be mid-board at exit.
    static EndlessSupply* instance = new EndlessSupply();
    return instance;
}

EndlessSupply::EndlessSupply()
    : worker_(
          [this](int level, LevelRow* row, std::string* error) { return levels_.make(level, row, error); },
          // In a browser the page's generator worker makes them ahead; the levels here follow.
          PuzzleWorker::inPage("endless", [this](int, const LevelRow& row) { levels_.follow(row); })),
      lastLevel_(EndlessLevels::kLastLevel)
{
    // The worker uses the level model's tables, which end with the program: it must end first. What
    // it shares is built before the handler is registered, so the handler runs before those end.
    PuzzleMaker::prepare();
    std::atexit([] { getInstance()->worker_.stop(); });
}

std::string EndlessSupply::getCachePath() const
{
    return engine::UserDefault::getDataDirectory() + "/" + kCacheName;
}

void EndlessSupply::load()
{
    if (loaded_) return;
    loaded_ = true;
    auto* catalogue = PatternManager::getInstance();
    // The cache follows a full catalogue; a catalogue of another size (a test's) has no use for it.
    if (catalogue->getCount() != EndlessLevels::kFirstLevel - 1) return;
    std::ifstream in(getCachePath());
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        LevelRow row;
        // Every field read as a number, up to the end of the line; a line without the seed its board
        // came from (kept before lines kept it) is made again, since its code would be unknown.
        std::string why = "not a row of numbers";
        if (!LevelRow::fromLine(line, &row) || !levels_.adopt(row, &why)) {
            // Nothing is lost: this level and the ones after it are made again from their numbers.
            engine::log("%s line %d: %s; level %d is made again", kCacheName, lineNumber, why.c_str(),
                        levels_.getNextLevel());
            rewrite_ = true;
            break;
        }
        row.addTo(*catalogue);
        worker_.tell(row);
        kept_.push_back(line);
    }
}

void EndlessSupply::keep(const LevelRow& row)
{
    const std::string path = getCachePath();
    if (rewrite_) {
        // A damaged cache is written anew: the lines that held good, without the bad tail.
        rewrite_ = false;
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& kept : kept_)
            out << kept << "\n";
        out << row.toLine() << "\n";
        kept_.push_back(row.toLine());
        return;
    }
    // One line a level, appended: a line cut short by a crash is found on the next read.
    std::ofstream out(path, std::ios::app);
    out << row.toLine() << "\n";
    kept_.push_back(row.toLine());
    if (!out)
        engine::logOnce(path,
                        "Cannot keep the endless levels in " + path + "; they are made again next time");
}

void EndlessSupply::askUpTo(int level)
{
    load();
    const int count = PatternManager::getInstance()->getCount();
    for (int next = std::max(count + 1, EndlessLevels::kFirstLevel);
         next <= level && next <= lastLevel_ && EndlessLevels::isEndless(next); ++next)
        worker_.ask(next);
}

bool EndlessSupply::ensure(int level, bool wait)
{
    load();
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
        keep(row);
    }
    return true;
}
