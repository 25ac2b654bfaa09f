// The generator worker's program: the game's jobs that make boards (the endless levels and the day's
// puzzles), run by the page in a web worker so that the page's thread never waits for a generator. The page
// names a job and a key; the answer is "1 " and the row's line, or "0 " and why no row was made. A job the
// game hands to the page (PuzzleWorker::inPage) is one row of the table below, under the same name.
#include "generator/DailyPuzzle.h"
#include "generator/EndlessLevels.h"
#include "generator/LevelRow.h"
#include "levels/PatternManager.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

EndlessLevels& endless()
{
    static EndlessLevels levels;
    return levels;
}

struct Job {
    const char* name;
    bool (*make)(int key, LevelRow* row, std::string* error);
    // A row the game has from elsewhere (its cache), taken as made after the game's own checks.
    bool (*take)(const LevelRow& row, std::string* error);
};

const Job kJobs[] = {
    {"endless", [](int key, LevelRow* row, std::string* error) { return endless().make(key, row, error); },
     [](const LevelRow& row, std::string* error) { return endless().adopt(row, error); }},
    // A key is a day since the first covered day; the board of a date needs nothing made before it.
    {"daily",
     [](int key, LevelRow* row, std::string* error) {
         return DailyPuzzle::make(DailyPuzzle::kFirstDay + key, PatternManager::kDailyLevel, row, nullptr,
                                  error);
     },
     [](const LevelRow&, std::string*) { return true; }},
};

const Job* findJob(const char* name)
{
    for (const Job& job : kJobs)
        if (std::string(job.name) == name) return &job;
    return nullptr;
}

// The last answer, alive until the next call.
std::string answer;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* puzzle_make(const char* name, int key)
{
    LevelRow row;
    std::string error;
    const Job* job = findJob(name);
    if (!job)
        answer = "0 the generator worker has no job named \"" + std::string(name) + "\"";
    else if (job->make(key, &row, &error))
        answer = "1 " + row.toLine();
    else
        answer = "0 " + error;
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void puzzle_tell(const char* name, const char* line)
{
    LevelRow row;
    std::string error = "not a row";
    const Job* job = findJob(name);
    if (job && LevelRow::fromLine(line, &row) && job->take(row, &error)) return;
    // The worker makes that board itself, as the game would have.
    std::fprintf(stderr, "generator worker: %s row \"%.40s\" not taken: %s\n", name, line, error.c_str());
}
