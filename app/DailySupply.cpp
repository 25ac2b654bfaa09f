// The day's boards between the worker thread and the board.
#include "app/DailySupply.h"

#include "generator/DailyPuzzle.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"

#include <cstdlib>

DailySupply* DailySupply::getInstance()
{
    // Never destroyed, like the game's other managers: the worker may be mid-board at exit.
    static DailySupply* instance = new DailySupply();
    return instance;
}

DailySupply::DailySupply()
    : worker_(
          [](int key, LevelRow* row, std::string* error) {
              return DailyPuzzle::make(DailyPuzzle::kFirstDay + key, PatternManager::kDailyLevel, row,
                                       nullptr, error);
          },
          // In a browser the page's generator worker makes the days; a day is a pure function of its
          // date, so there is nothing to learn from the worker's rows.
          PuzzleWorker::inPage("daily", [](int, const LevelRow&) {}))
{
    // As the endless levels' worker: what it shares is built before the handler that stops it.
    PuzzleMaker::prepare();
    std::atexit([] { getInstance()->worker_.stop(); });
}

int DailySupply::keyOf(int64_t day)
{
    return static_cast<int>(day - DailyPuzzle::kFirstDay);
}

void DailySupply::ask(int64_t day)
{
    if (!taken_.count(day)) worker_.ask(keyOf(day));
}

bool DailySupply::take(int64_t day, LevelRow* row, std::string* error)
{
    if (auto kept = taken_.find(day); kept != taken_.end()) {
        *row = kept->second;
        return true;
    }
    if (!worker_.take(keyOf(day), true, row, error)) return false;
    taken_[day] = *row;
    return true;
}

bool DailySupply::getRequest(int64_t day, PuzzleRequest* request, std::string* error)
{
    LevelRow row;
    if (!take(day, &row, error)) return false;
    if (row.seed < 0) {
        if (error) *error = "the puzzle of " + DailyPuzzle::formatDate(day) + " came without its seed";
        return false;
    }
    // Every try of a day has the day's family, size and band; the row says which seed made it.
    *request = DailyPuzzle::getRequest(day, 0);
    request->seed = static_cast<uint64_t>(row.seed);
    return true;
}
