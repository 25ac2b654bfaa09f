// Endless levels: their requests and their rows, in level order.
#include "generator/EndlessLevels.h"

#include "generator/BoardShape.h"
#include "generator/PuzzleMaker.h"
#include "generator/TileGraph.h"
#include "levels/LevelBoard.h"

namespace {

// Zero maps to zero here, which is why the chain of attempts adds one before mixing.
uint64_t mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// The seeds form a chain: each attempt mixes the masked seed of the one before, so attempt 2 is
// reached only through attempt 1. Family, size and band stay those of the level.
PuzzleRequest EndlessLevels::getRequest(int level, int attempt)
{
    PuzzleRequest request = getRequest(level);
    for (int a = 0; a < attempt; ++a)
        request.seed = mix(request.seed + 1) & PuzzleRequest::kSeedMask;
    return request;
}

// Recovers the attempt from the seed stored in the row by going through the level's few seeds;
// `request` is left alone when none matches.
bool EndlessLevels::findAttempt(const LevelRow& row, PuzzleRequest* request)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const PuzzleRequest tried = getRequest(row.level, attempt);
        if (row.seed == static_cast<int64_t>(tried.seed)) {
            *request = tried;
            return true;
        }
    }
    return false;
}

// The one place where a level is recorded. Callers must have settled that it is the next level,
// since made_ has to run on from kFirstLevel without gaps.
void EndlessLevels::keep(const LevelRow& row, const PuzzleRequest& request)
{
    const LevelBoard board(*row.makePattern());
    taken().insert(BoardShape::canonical(board));
    taken().insert(TileGraph::canonical(board));
    made_[row.level] = row;
    // The lock covers requests_ alone, the only map getMadeRequest reads from other threads; made_
    // and taken_ belong to the thread that makes levels.
    std::lock_guard<std::mutex> lock(requestsMutex_);
    requests_[row.level] = request;
}

bool EndlessLevels::getMadeRequest(int level, PuzzleRequest* request) const
{
    std::lock_guard<std::mutex> lock(requestsMutex_);
    const auto found = requests_.find(level);
    if (found == requests_.end()) return false;
    *request = found->second;
    return true;
}

PuzzleRequest EndlessLevels::getRequest(int level)
{
    PuzzleRequest request;
    // Level 1 is Black, 2 Numberlink, 3 Varavave, and so on through the catalogue and after it.
    request.family = (level - 1) % PuzzleRequest::kFamilyCount;
    request.size = request.family == PuzzleRequest::kBlack ? 6 : 5;
    request.band = PuzzleRequest::kBandCount - 1;
    // The level's number, mixed so that neighbouring levels start far apart.
    request.seed =
        mix(0x5EED0000ull + static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull) & PuzzleRequest::kSeedMask;
    return request;
}

EndlessLevels::EndlessLevels() = default;

// Reach the set through this method, not through taken_, or the catalogue's shapes may be absent.
// The flag has no lock, so calls must stay on the making thread.
std::set<std::string>& EndlessLevels::taken()
{
    // Built on first use: a game that never reaches the endless levels (or has them made elsewhere)
    // does not spend its start on the catalogue's shapes.
    if (!seeded_) {
        taken_.insert(PuzzleMaker::getCatalogueShapes().begin(), PuzzleMaker::getCatalogueShapes().end());
        seeded_ = true;
    }
    return taken_;
}

bool EndlessLevels::make(int level, LevelRow* row, std::string* error)
{
    if (!isEndless(level)) {
        if (error) *error = "level " + std::to_string(level) + " is no endless level";
        return false;
    }
    // With 253 the last one made, asking for 255 makes 254 and then 255; asking for 252 skips the
    // loop and returns the kept row. Levels made before a failure stay, so a later call goes on
    // from there.
    for (int next = made_.empty() ? kFirstLevel : made_.rbegin()->first + 1; next <= level; ++next)
        if (!makeOne(next, error)) return false;
    *row = made_.at(level);
    return true;
}

bool EndlessLevels::adopt(const LevelRow& row, std::string* error)
{
    const int level = getNextLevel();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (row.level != level)
        return fail("it is level " + std::to_string(row.level) + ", not " + std::to_string(level));
    // Shorter lists are filled up with zeros, so the test below must skip 0 or a row of type 0
    // would pass for Black and Varavave.
    static const int kTypes[PuzzleRequest::kFamilyCount][5] = {
        {LevelBoard::kBlackPattern}, {11, 12, 21, 22, 31}, {LevelBoard::kVaravavePattern}};
    bool known = false;
    for (int type : kTypes[getRequest(level).family])
        known = known || (type != 0 && type == row.type);
    if (!known) return fail("type " + std::to_string(row.type) + " is not its family's");
    // The slot count is bounded before the row is solved or turned into a board.
    if (row.codes.size() < 4 || row.codes.size() > static_cast<size_t>(PatternData::kMaxSlots))
        return fail("it has " + std::to_string(row.codes.size()) + " slots");
    const LevelSolver::Result solved = row.solve(2, 2000000);
    // A search that did not finish is refused as well, because its count proves nothing about a
    // single solution.
    if (!solved.complete || solved.solutions != 1) return fail("it has no single solution");
    PuzzleRequest request;
    if (!findAttempt(row, &request)) return fail("it names no seed of its level");
    const LevelBoard board(*row.makePattern());
    // This test has to come before keep(), which puts the row's own shapes into the same set.
    if (taken().count(BoardShape::canonical(board)) || taken().count(TileGraph::canonical(board)))
        return fail("its board is an earlier level's");
    keep(row, request);
    return true;
}

bool EndlessLevels::follow(const LevelRow& row)
{
    PuzzleRequest request;
    // The seed must be one of the level's attempts too, since keep() needs the request that
    // belongs to it.
    if (row.level != getNextLevel() || !isEndless(row.level) || !findAttempt(row, &request)) return false;
    keep(row, request);
    return true;
}

bool EndlessLevels::makeOne(int level, std::string* error)
{
    // Made against the catalogue alone, as the level's code makes it anywhere; a board an earlier
    // endless level has sends the level on to its next seed.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const PuzzleRequest request = getRequest(level, attempt);
        LevelRow row;
        // A request that yields no board uses up an attempt just as a repeated board does. `error`
        // can therefore hold the text of a failed attempt even when a later one succeeds; only the
        // return value tells.
        if (!PuzzleMaker::make(request, level, &row, error)) continue;
        row.seed = static_cast<int64_t>(request.seed);
        const LevelBoard board(*row.makePattern());
        if (taken().count(BoardShape::canonical(board)) || taken().count(TileGraph::canonical(board))) {
            if (error) *error = "every seed of the level made an earlier level's board";
            continue;
        }
        keep(row, request);
        return true;
    }
    // Puts the level in front of the reason left by the last attempt.
    if (error) *error = "endless level " + std::to_string(level) + ": " + *error;
    return false;
}
