// Which request made which board, and the puzzle to play from a code or the panel.
#include "app/PuzzleBoards.h"
#include "app/EndlessSupply.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleCode.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"

#include <cstdlib>

PuzzleBoards* PuzzleBoards::getInstance()
{
    // Never destroyed, like the game's other managers: the worker may be mid-board at exit.
    static PuzzleBoards* instance = new PuzzleBoards();
    return instance;
}

PuzzleBoards::PuzzleBoards()
    : worker_([this](int key, LevelRow* row, std::string* error) {
          PuzzleRequest request;
          {
              std::lock_guard<std::mutex> lock(mutex_);
              const auto it = jobs_.find(key);
              if (it == jobs_.end()) return false;
              request = it->second;
          }
          return PuzzleMaker::make(request, PatternManager::kPuzzleLevel, row, error);
      })
{
}

void PuzzleBoards::startWorker()
{
    if (started_) return;
    started_ = true;
    // As the endless levels' worker: it must end before the level model's tables do, so what it
    // shares is built before the handler is registered. Not before a puzzle is asked for: a code
    // on a result screen needs none of it.
    PuzzleMaker::prepare();
    std::atexit([] { getInstance()->worker_.stop(); });
}

bool PuzzleBoards::getRequest(int level, PuzzleRequest* request) const
{
    if (const auto it = known_.find(level); it != known_.end()) {
        *request = it->second;
        return true;
    }
    // An endless level's code names the seed its board came from, which a level that stepped aside
    // for an earlier one's board does not share with its first.
    return EndlessLevels::isEndless(level) && EndlessSupply::getInstance()->getMadeRequest(level, request);
}

void PuzzleBoards::setRequest(int level, const PuzzleRequest& request)
{
    known_[level] = request;
}

std::string PuzzleBoards::getCode(int level) const
{
    PuzzleRequest request;
    return getRequest(level, &request) ? PuzzleCode::encode(request) : std::string();
}

bool PuzzleBoards::ask(const PuzzleRequest& request, std::string* error)
{
    if (PuzzleCode::encode(request).empty()) {
        if (error)
            *error = "no puzzle of family " + std::to_string(request.family) + ", size " +
                     std::to_string(request.size) + " and band " + std::to_string(request.band) + " is made";
        return false;
    }
    const int key = nextKey_++;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_[key] = request;
    }
    asked_ = key;
    askedRequest_ = request;
    startWorker();
    worker_.ask(key);
    return true;
}

bool PuzzleBoards::askCode(const std::string& code, std::string* error)
{
    PuzzleRequest request;
    if (!PuzzleCode::decode(code, &request, error)) return false;
    return ask(request, error);
}

bool PuzzleBoards::take(std::string* error)
{
    if (asked_ == 0) {
        if (error) *error = "no puzzle was asked for";
        return false;
    }
    const int key = asked_;
    asked_ = 0;
    LevelRow row;
    const bool made = worker_.take(key, true, &row, error);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.erase(key);
    }
    if (!made) {
        if (error) *error = "puzzle " + PuzzleCode::encode(askedRequest_) + ": " + *error;
        return false;
    }
    place(askedRequest_, row);
    return true;
}

bool PuzzleBoards::makeNow(const PuzzleRequest& request, std::string* error)
{
    LevelRow row;
    if (!PuzzleMaker::make(request, PatternManager::kPuzzleLevel, &row, error)) return false;
    place(request, row);
    return true;
}

void PuzzleBoards::place(const PuzzleRequest& request, const LevelRow& row)
{
    PatternManager::getInstance()->setPuzzlePattern(row.makePattern());
    known_[PatternManager::kPuzzleLevel] = request;
    // The row, so that a board can be compared across builds by its code.
    engine::log("Puzzle %s: %s", PuzzleCode::encode(request).c_str(), row.toLine().c_str());
}

bool PuzzleBoards::isOffered(int family, int size, int band)
{
    return PuzzleMaker::isOffered(family, size, band);
}

uint64_t PuzzleBoards::getFreshSeed()
{
    // The run's random source: --seed makes a run's made puzzles again.
    return engine::Random::shared().generator()() & PuzzleRequest::kSeedMask;
}
