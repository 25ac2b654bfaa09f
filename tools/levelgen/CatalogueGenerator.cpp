// The plan of the level table: which board, which rules and how hard, level by level.
#include "tools/levelgen/CatalogueGenerator.h"

#include "tools/levelgen/BlackGenerator.h"
#include "tools/levelgen/CatalogueRules.h"
#include "tools/levelgen/GenRandom.h"
#include "tools/levelgen/NumberlinkGenerator.h"
#include "tools/levelgen/TellingRows.h"
#include "tools/levelgen/VaravaveGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Turns each level number into a row of the table. generate walks the levels in order and hands
// each to generateLevel, which copies a given row if there is one and otherwise asks the family's
// method. That method translates the level into a board size, rules and a band of difficulty, and
// leaves the search to the family's generator. A failed search is repeated for up to this many
// rounds, the round number serving as the effort. All randomness comes from the seed and the
// level, so a level can be remade without those before it.
constexpr int kRounds = 3;

// One random stream per level, so that every level depends only on the seed and its number.
uint64_t levelSeed(uint64_t seed, int level)
{
    // Unsigned arithmetic wraps, so overflow is well defined here. The shifts and multiplications
    // spread the small difference between neighbouring levels over all 64 bits. Changing any
    // constant changes every generated level.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(level + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A straight rise from `from` at level `first` to `to` at level `last`.
double rise(int level, int first, int last, double from, double to)
{
    // Without this a span of one level would divide by zero.
    if (last <= first) return from;
    // Levels outside the span stay at its end values. Level 10 between 7 and 13 gives t = 0.5, so
    // a rise from 0 to 2 yields 1.
    const double t = std::clamp(static_cast<double>(level - first) / (last - first), 0.0, 1.0);
    return from + (to - from) * t;
}

// The Black levels after the introductions that end with obstacles: 34 of the 73 generated levels from
// 28 on, spread evenly (levels 25 and 160 are given with obstacles, 250 without).
bool isBlackObstacleLevel(int level)
{
    if (level < 28 || level == 160 || level == 250) return false;
    int index = 0;
    // index is the level's place among the generated Black levels from 28 on, stepping by three
    // and passing over 160: 28 gives 0, 31 gives 1 and 247 gives 72. The level passed in must be a
    // Black one.
    for (int l = 28; l < level; l += 3)
        if (l != 160) ++index;
    const int generated = 73;
    // The two rows taken off are the given ones with obstacles, levels 25 and 160.
    const int wanted = CatalogueRules::kBlackObstacleRows - 2;
    // True where the running share index * wanted / generated reaches a new whole number, which
    // happens exactly wanted times over the 73 levels. With 34 wanted, index 1 stays at 68 / 73 =
    // 0 and index 2 reaches 102 / 73 = 1, so level 34 is the first.
    return (index + 1) * wanted / generated != index * wanted / generated;
}

struct VaravavePlan {
    int width;
    int height;
    bool full;
    int maxCount;
    int minSlots;
    int maxSlots;
    // Set for level 24, where a count of 3 first comes in, for level 45, where 4 does, and for the
    // longest row, level 213.
    bool needMaxCount;
};

// Varavave levels 9 to 249 in order. Boards grow from 3 x 2 to 5 x 5; small boards that every cell of
// their box fills (21 of them) come back now and then with more visits per cell. Counts of 2 from level
// 6, 3 from level 24 (its help page), 4 from level 45; level 213 is the longest row of the table.
const VaravavePlan kVaravavePlan[] = {
    {3, 2, true, 2, 6, 8, false},    {3, 3, false, 2, 6, 8, false},   {4, 2, false, 2, 6, 9, false},
    {3, 3, false, 2, 8, 11, false},  {4, 3, false, 2, 9, 12, false},  {3, 3, false, 3, 9, 14, true},
    {4, 4, false, 2, 10, 14, false}, {4, 2, true, 3, 8, 12, false},   {3, 4, false, 3, 9, 13, false},
    {4, 4, false, 3, 11, 16, false}, {5, 2, true, 3, 10, 14, false},  {4, 3, false, 3, 10, 15, false},
    {4, 4, false, 4, 12, 18, true},  {3, 3, true, 4, 12, 16, false},  {5, 3, false, 3, 12, 18, false},
    {4, 4, false, 3, 13, 19, false}, {3, 4, true, 3, 12, 18, false},  {3, 5, false, 3, 12, 18, false},
    {4, 4, false, 4, 14, 20, false}, {4, 2, true, 4, 10, 16, false},  {5, 5, false, 3, 14, 20, false},
    {4, 4, false, 4, 12, 20, false}, {5, 5, false, 4, 16, 24, false}, {5, 2, true, 4, 10, 18, false},
    {5, 5, false, 4, 17, 25, false}, {5, 4, false, 4, 14, 22, false}, {5, 5, false, 4, 17, 25, false},
    {5, 5, false, 4, 18, 26, false}, {4, 3, true, 4, 12, 21, false},  {5, 5, false, 4, 18, 26, false},
    {4, 2, true, 4, 8, 16, false},   {4, 5, false, 4, 16, 24, false}, {3, 3, true, 4, 10, 20, false},
    {3, 4, true, 4, 12, 22, false},  {5, 5, false, 4, 20, 28, false}, {4, 4, false, 4, 13, 21, false},
    {5, 5, false, 4, 21, 29, false}, {5, 3, false, 4, 17, 25, false}, {5, 2, true, 4, 10, 20, false},
    {5, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 22, 30, false},
    {4, 4, false, 4, 14, 22, false}, {4, 3, true, 4, 12, 23, false},  {5, 5, false, 4, 23, 31, false},
    {5, 5, false, 4, 24, 32, false}, {5, 5, false, 4, 24, 32, false}, {5, 5, false, 4, 24, 32, false},
    {3, 2, true, 4, 6, 18, false},   {4, 5, false, 4, 19, 27, false}, {5, 5, false, 4, 25, 33, false},
    {5, 5, false, 4, 26, 34, false}, {3, 3, true, 4, 10, 22, false},  {3, 4, true, 4, 12, 25, false},
    {5, 5, false, 4, 27, 35, false}, {5, 4, false, 4, 20, 28, false}, {4, 4, false, 4, 15, 23, false},
    {5, 5, false, 4, 28, 36, false}, {5, 2, true, 4, 10, 24, false},  {5, 5, false, 4, 28, 36, false},
    {5, 5, false, 4, 29, 37, false}, {4, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 29, 37, false},
    {4, 3, true, 4, 12, 27, false},  {5, 5, false, 4, 30, 38, false}, {4, 3, true, 4, 12, 26, false},
    {5, 5, false, 4, 31, 39, false}, {5, 4, false, 4, 23, 31, false}, {5, 5, false, 4, 41, 41, true},
    {5, 5, false, 4, 32, 40, false}, {4, 4, false, 4, 16, 24, false}, {5, 5, false, 4, 32, 40, false},
    {5, 4, false, 4, 24, 32, false}, {3, 3, true, 4, 9, 25, false},   {5, 5, false, 4, 32, 40, false},
    {5, 5, false, 4, 32, 40, false}, {5, 5, false, 4, 32, 40, false}, {4, 4, false, 4, 17, 25, false},
    {3, 4, true, 4, 12, 29, false},  {4, 5, false, 4, 25, 33, false}, {5, 5, false, 4, 32, 40, false},
};

} // namespace

// A level that cannot be made is logged and skipped, so one run names every such level. When the
// result is false, rows has gaps and its index no longer gives the level.
bool CatalogueGenerator::generate(std::vector<LevelRow>* rows, std::FILE* log)
{
    rows->clear();
    bool ok = true;
    for (int level = 1; level <= CatalogueRules::kLevelCount; ++level) {
        const auto start = std::chrono::steady_clock::now();
        LevelRow row;
        int64_t difficulty = 0;
        if (!generateLevel(level, &row, &difficulty)) {
            std::fprintf(log, "level %d: no level could be made\n", level);
            ok = false;
            continue;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(log, "level %3d type %2d slots %2d difficulty %4lld  %.2f s%s\n", level, row.type,
                     static_cast<int>(row.codes.size()), static_cast<long long>(difficulty), seconds,
                     TellingRows::find(level) ? "  given" : "");
        rows->push_back(row);
    }
    return ok;
}

bool CatalogueGenerator::generateLevel(int level, LevelRow* row, int64_t* difficulty)
{
    if (const LevelRow* given = TellingRows::find(level)) {
        *row = *given;
        *difficulty = 0;
        return true;
    }
    // A level that finds nothing tries again on a stream of its own with more effort each round.
    for (int round = 0; round < kRounds; ++round) {
        // Round 0 uses the base seed itself. Later rounds shift it before levelSeed mixes in the
        // level, so a retry does not repeat the failed search.
        const uint64_t seed = levelSeed(seed_ + static_cast<uint64_t>(round) * 7919u, level);
        bool made = false;
        switch (CatalogueRules::getFamily(level)) {
        case LevelBoard::Family::Black:
            made = generateBlack(level, seed, round, row, difficulty);
            break;
        case LevelBoard::Family::Numberlink:
            made = generateNumberlink(level, seed, round, row, difficulty);
            break;
        default:
            made = generateVaravave(level, seed, round, row, difficulty);
            break;
        }
        if (made) return true;
    }
    return false;
}

bool CatalogueGenerator::generateBlack(int level, uint64_t seed, int effort, LevelRow* row,
                                       int64_t* difficulty)
{
    // The obstacle count below and the generator draw from this one stream, so adding, removing or
    // reordering a draw changes the levels made from the same seed.
    GenRandom random(seed);
    BlackGenerator generator(random);
    BlackGenerator::Options o;
    // 3 x 3 at 4, 4 x 4 at 7 to 13, 5 x 5 from 16 to 31, 6 x 6 from 34.
    const int side = level <= 4 ? 3 : level <= 13 ? 4 : level <= 31 ? 5 : 6;
    o.width = side;
    o.height = side;
    o.arrows = level >= CatalogueRules::kFirstArrow;
    o.maxArrows = level < 60 ? 3 : 5;
    o.hidden = level >= CatalogueRules::kFirstHiddenOrObstacle;
    o.hiddenChance = rise(level, 25, 247, 0.25, 0.6);
    o.obstacles =
        isBlackObstacleLevel(level) ? 1 + static_cast<int>(random.nextInt(0, level < 100 ? 1 : 3)) : 0;
    o.minimize = level >= 16;
    double target = 0;
    if (side == 3)
        target = 0;
    else if (side == 4)
        target = rise(level, 7, 13, 0, 2);
    else if (side == 5)
        target = rise(level, 16, 31, 4, 14);
    else
        target = rise(level, 34, 247, 20, 200);
    // The band is a fifth either way, rounded outwards so that small targets keep whole numbers
    // inside it. Level 34 aims at 20 and accepts 16 to 24; level 10 aims at 1 and accepts 0 to 2.
    // A target of 0 accepts only 0.
    o.minDifficulty = static_cast<int64_t>(std::floor(target * 0.8));
    o.maxDifficulty = static_cast<int64_t>(std::ceil(target * 1.2));
    // Each round doubles the tries: 12, 24, 48.
    o.attempts = 12 << effort;
    return generator.generate(level, o, row, difficulty);
}

bool CatalogueGenerator::generateNumberlink(int level, uint64_t seed, int effort, LevelRow* row,
                                            int64_t* difficulty)
{
    GenRandom random(seed);
    NumberlinkGenerator generator(random);
    NumberlinkGenerator::Options o;
    o.type = CatalogueRules::getPatternType(level);
    double target = 0;
    // The target stays 0 here, so the band computed below is 0 to 0.
    if (level == 5) {
        o.width = 3;
        o.height = 3;
        o.minTiles = 7;
        o.maxTiles = 8;
    } else if (level < 50 || level == 74 || level == 101) {
        // 4 x 4 from 8 to 47, and twice more as a breather among the first 5 x 5 boards.
        o.width = 4;
        o.height = 4;
        o.minTiles = 11;
        o.maxTiles = 15;
        target = level < 50 ? rise(level, 8, 47, 0, 2) : 3;
    } else {
        o.width = 5;
        o.height = 5;
        // The cast drops the fraction, so the minimum climbs in whole steps: 16 at level 50, 18 at
        // 149 and 20 at 248.
        o.minTiles = static_cast<int>(rise(level, 50, 248, 16, 20));
        o.maxTiles = 24;
        target = rise(level, 50, 248, 1, 10);
    }
    // Level 74 aims at 3 and accepts 2 to 4; level 248 aims at 10 and accepts 8 to 12.
    o.minDifficulty = static_cast<int64_t>(std::floor(target * 0.85));
    o.maxDifficulty = static_cast<int64_t>(std::ceil(target * 1.15));
    o.attempts = 3000 << effort;
    return generator.generate(level, o, row, difficulty);
}

bool CatalogueGenerator::generateVaravave(int level, uint64_t seed, int effort, LevelRow* row,
                                          int64_t* difficulty)
{
    // Varavave levels are three apart, so level 9 maps to entry 0, level 213 to 68 and level 249
    // to 80, the last one. Inserting or removing an entry shifts the plan of every level after it.
    const int index = level / 3 - 3; // level 9 is the first generated one
    // A level outside the plan fails in each round and ends up in the log as one that could not be
    // made.
    if (index < 0 || index >= static_cast<int>(sizeof(kVaravavePlan) / sizeof(kVaravavePlan[0])))
        return false;
    const VaravavePlan& plan = kVaravavePlan[index];
    GenRandom random(seed);
    VaravaveGenerator generator(random);
    VaravaveGenerator::Options o;
    o.width = plan.width;
    o.height = plan.height;
    o.full = plan.full;
    o.maxCount = plan.maxCount;
    o.needMaxCount = plan.needMaxCount;
    o.minSlots = plan.minSlots;
    o.maxSlots = plan.maxSlots;
    o.revisitWeight = plan.full ? 0.4 : 0.35;
    o.touchWeight = plan.full ? 1.0 : 0.25;
    // This must come after the general weights, which it overrides. The plan entry asks for
    // exactly 41 slots, its minimum and maximum being equal.
    if (level == CatalogueRules::kLongestLevel) {
        // Forty-one visits on at most 25 cells: thin corridors walked again and again.
        o.revisitWeight = 0.8;
        o.touchWeight = 0.1;
    }
    o.improveRounds = 300 << effort;
    // Level 129 lies halfway and aims at 61, which a quarter either way turns into 45 to 77.
    const double target = rise(level, 9, 249, 2, 120);
    o.minDifficulty = static_cast<int64_t>(std::floor(target * 0.75));
    o.maxDifficulty = static_cast<int64_t>(std::ceil(target * 1.25));
    // The longest row starts with 40 tries instead of 12, and both double with each round.
    o.attempts = (level == CatalogueRules::kLongestLevel ? 40 : 12) << effort;
    return generator.generate(level, o, row, difficulty);
}
