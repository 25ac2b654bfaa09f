// The generator worker's program: the game's jobs that make boards (the endless levels), run by the
// page in a web worker so that the page's thread never waits for a generator. The page names a job
// and a key; the answer is "1 " and the row's line, or "0 " and why no row was made.
#include "generator/EndlessLevels.h"
#include "generator/LevelRow.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

EndlessLevels& endless()
{
    static EndlessLevels levels;
    return levels;
}

// The last answer, alive until the next call.
std::string answer;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* puzzle_make(const char* job, int key)
{
    LevelRow row;
    std::string error;
    if (std::string(job) != "endless")
        answer = "0 the generator worker has no job named \"" + std::string(job) + "\"";
    else if (endless().make(key, &row, &error))
        answer = "1 " + row.toLine();
    else
        answer = "0 " + error;
    return answer.c_str();
}

// A row the game has from elsewhere (its cache): taken as made, after the same checks the game made.
extern "C" EMSCRIPTEN_KEEPALIVE void puzzle_tell(const char* job, const char* line)
{
    LevelRow row;
    std::string error = "not a row";
    if (std::string(job) == "endless" && LevelRow::fromLine(line, &row) && endless().adopt(row, &error))
        return;
    // The worker makes that level itself, as the game would have.
    std::fprintf(stderr, "generator worker: %s row \"%.40s\" not taken: %s\n", job, line, error.c_str());
}
