// Endless levels: their requests and their rows.
#include "generator/EndlessLevels.h"

#include "generator/PuzzleMaker.h"

PuzzleRequest EndlessLevels::getRequest(int level)
{
    PuzzleRequest request;
    // Level 1 is Black, 2 Numberlink, 3 Varavave, and so on through the catalogue and after it.
    request.family = (level - 1) % PuzzleRequest::kFamilyCount;
    request.size = request.family == PuzzleRequest::kBlack ? 6 : 5;
    request.band = PuzzleRequest::kBandCount - 1;
    // The level's number, mixed so that neighbouring levels start far apart.
    uint64_t z = 0x5EED0000ull + static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    request.seed = (z ^ (z >> 31)) & PuzzleRequest::kSeedMask;
    return request;
}

bool EndlessLevels::make(int level, LevelRow* row, std::string* error)
{
    if (!isEndless(level)) {
        if (error) *error = "level " + std::to_string(level) + " is no endless level";
        return false;
    }
    if (!PuzzleMaker::make(getRequest(level), level, row, error)) {
        if (error) *error = "endless level " + std::to_string(level) + ": " + *error;
        return false;
    }
    return true;
}
