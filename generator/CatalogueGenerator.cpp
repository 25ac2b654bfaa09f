// The plan of the level table: which board, which rules and how hard, level by level.
#include "generator/CatalogueGenerator.h"

#include "generator/BlackGenerator.h"
#include "generator/BoardShape.h"
#include "generator/CatalogueRules.h"
#include "generator/GenRandom.h"
#include "generator/NumberlinkGenerator.h"
#include "generator/TellingRows.h"
#include "generator/VaravaveGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int kRounds = 4;

// One random stream per level, so that every level depends only on the seed and its number.
uint64_t levelSeed(uint64_t seed, int level)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(level + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A straight rise from `from` at level `first` to `to` at level `last`.
double rise(int level, int first, int last, double from, double to)
{
    if (last <= first) return from;
    const double t = std::clamp(static_cast<double>(level - first) / (last - first), 0.0, 1.0);
    return from + (to - from) * t;
}

// The same by a constant factor per level: the search a level takes grows like this.
double riseByFactor(int level, int first, int last, double from, double to)
{
    return from * std::pow(to / from, rise(level, first, last, 0.0, 1.0));
}

// 3 x 3 at 4, 4 x 4 at 7 to 13, 5 x 5 at 16, 19, 22, 25, 28 and 37, 6 x 6 at every other level from 31.
int blackSide(int level)
{
    if (level <= 4) return 3;
    if (level <= 13) return 4;
    return CatalogueRules::isBlackFiveLevel(level) ? 5 : 6;
}

// A band around a target: dead ends within a share of it, nodes within a factor of it. Each round of a
// level that found nothing looks a little wider, still well inside a factor of two of its neighbours.
void setBand(DifficultyBand* band, double deadEnds, double share, double nodes, double factor, int effort)
{
    share *= 1 + 0.4 * effort;
    factor *= 1 + 0.2 * effort;
    band->minDeadEnds = static_cast<int64_t>(std::floor(deadEnds * (1 - share)));
    band->maxDeadEnds = static_cast<int64_t>(std::ceil(deadEnds * (1 + share)));
    if (nodes > 0) {
        band->minNodes = static_cast<int64_t>(std::floor(nodes / factor));
        band->maxNodes = static_cast<int64_t>(std::ceil(nodes * factor));
    }
}

// The Black levels after the introductions that end with obstacles: 34 of the 73 generated levels from
// 28 on, spread evenly (levels 25 and 160 are given with obstacles, 250 without).
bool isBlackObstacleLevel(int level)
{
    if (level < 28 || level == 160 || level == 250) return false;
    int index = 0;
    for (int l = 28; l < level; l += 3)
        if (l != 160) ++index;
    const int generated = 73;
    const int wanted = CatalogueRules::kBlackObstacleRows - 2;
    return (index + 1) * wanted / generated != index * wanted / generated;
}

struct VaravavePlan {
    int width;
    int height;
    bool full;
    int maxCount;
    int minSlots;
    int maxSlots;
    bool needMaxCount;
};

// Varavave levels 9 to 249 in order. Boards grow from 3 x 2 to 5 x 5; small boards that every cell of
// their box fills (21 of them) come back now and then with more visits per cell. Counts of 2 from level
// 6, 3 from level 24 (its help page), 4 from level 45; level 213 is the longest row of the table.
const VaravavePlan kVaravavePlan[] = {
    {3, 2, true, 2, 6, 8, false},    {3, 3, false, 2, 6, 10, false},  {4, 2, false, 2, 6, 9, false},
    {3, 3, false, 2, 8, 11, false},  {4, 3, false, 2, 9, 12, false},  {3, 3, false, 3, 9, 14, true},
    {4, 4, false, 2, 10, 14, false}, {4, 2, true, 3, 8, 12, false},   {3, 4, false, 3, 9, 13, false},
    {4, 4, false, 3, 11, 16, false}, {5, 2, true, 3, 10, 14, false},  {4, 3, false, 3, 10, 15, false},
    {4, 4, false, 4, 14, 22, true},  {4, 2, true, 4, 8, 16, false},   {5, 3, false, 3, 12, 18, false},
    {4, 4, false, 3, 13, 19, false}, {4, 2, true, 3, 8, 16, false},   {3, 5, false, 3, 12, 18, false},
    {4, 4, false, 4, 14, 20, false}, {4, 2, true, 4, 10, 16, false},  {5, 5, false, 3, 14, 20, false},
    {4, 4, false, 4, 12, 20, false}, {5, 5, false, 4, 16, 24, false}, {5, 2, true, 4, 10, 18, false},
    {5, 5, false, 4, 17, 25, false}, {5, 4, false, 4, 14, 22, false}, {5, 5, false, 4, 17, 25, false},
    {5, 5, false, 4, 18, 26, false}, {5, 2, true, 3, 10, 20, false},  {5, 5, false, 4, 18, 26, false},
    {3, 3, true, 4, 9, 20, false},   {4, 5, false, 4, 16, 24, false}, {3, 3, true, 4, 10, 20, false},
    {5, 2, true, 4, 10, 24, false},  {5, 5, false, 4, 20, 28, false}, {4, 4, false, 4, 13, 21, false},
    {5, 5, false, 4, 21, 29, false}, {5, 3, false, 4, 17, 25, false}, {5, 2, true, 4, 10, 20, false},
    {5, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 22, 30, false},
    {4, 4, false, 4, 14, 22, false}, {4, 3, true, 4, 12, 23, false},  {5, 5, false, 4, 23, 31, false},
    {5, 5, false, 4, 24, 32, false}, {5, 5, false, 4, 24, 32, false}, {5, 5, false, 4, 24, 32, false},
    {5, 2, true, 4, 10, 24, false},  {4, 5, false, 4, 19, 27, false}, {5, 5, false, 4, 25, 33, false},
    {5, 5, false, 4, 26, 34, false}, {3, 3, true, 4, 10, 22, false},  {3, 4, true, 4, 12, 25, false},
    {5, 5, false, 4, 27, 35, false}, {5, 4, false, 4, 20, 28, false}, {4, 4, false, 4, 15, 23, false},
    {5, 5, false, 4, 28, 36, false}, {5, 2, true, 4, 10, 24, false},  {5, 5, false, 4, 28, 36, false},
    {5, 5, false, 4, 29, 37, false}, {4, 5, false, 4, 22, 30, false}, {5, 5, false, 4, 29, 37, false},
    {4, 3, true, 4, 12, 27, false},  {5, 5, false, 4, 30, 38, false}, {4, 3, true, 4, 12, 26, false},
    {5, 5, false, 4, 31, 39, false}, {5, 4, false, 4, 23, 31, false}, {5, 5, false, 4, 41, 41, true},
    {5, 5, false, 4, 32, 40, false}, {4, 4, false, 4, 16, 24, false}, {5, 5, false, 4, 32, 40, false},
    {5, 5, false, 4, 24, 32, false}, {5, 2, true, 4, 10, 24, false},  {5, 5, false, 4, 32, 40, false},
    {5, 5, false, 4, 32, 40, false}, {5, 5, false, 4, 32, 40, false}, {4, 4, false, 4, 17, 25, false},
    {5, 2, true, 4, 10, 24, false},  {4, 5, false, 4, 25, 33, false}, {5, 5, false, 4, 32, 40, false},
};

} // namespace

CatalogueGenerator::CatalogueGenerator(uint64_t seed) : seed_(seed)
{
    for (const LevelRow& given : TellingRows::getRows()) {
        auto record = given.makePattern();
        taken_.insert(BoardShape::canonical(LevelBoard(*record)));
    }
}

const CatalogueGenerator::FamilyPlan& CatalogueGenerator::getPlan(int level)
{
    // One entry per family of the table: the record, its band and its row maker.
    static const FamilyPlan plans[] = {
        {&CatalogueRules::getFamily(1), &CatalogueGenerator::setBlackBand,
         &CatalogueGenerator::generateBlack},
        {&CatalogueRules::getFamily(2), &CatalogueGenerator::setNumberlinkBand,
         &CatalogueGenerator::generateNumberlink},
        {&CatalogueRules::getFamily(3), &CatalogueGenerator::setVaravaveBand,
         &CatalogueGenerator::generateVaravave},
    };
    const PuzzleFamily* family = &CatalogueRules::getFamily(level);
    for (const FamilyPlan& plan : plans)
        if (plan.family == family) return plan;
    return plans[2];
}

DifficultyBand CatalogueGenerator::getBand(int level, int effort)
{
    // Both measures rise through each family: dead ends in a straight line, the connectivity search
    // by a constant factor per level, each board size from where the one before left off.
    DifficultyBand band;
    getPlan(level).setBand(level, effort, &band);
    return band;
}

void CatalogueGenerator::setBlackBand(int level, int effort, DifficultyBand* band)
{
    switch (blackSide(level)) {
    case 3:
        setBand(band, 0, 0, 0, 1, effort);
        break;
    case 4:
        setBand(band, rise(level, 7, 13, 0, 2), 0.2, 0, 1, effort);
        break;
    case 5:
        setBand(band, rise(level, 16, 37, 4, 14), 0.2, riseByFactor(level, 16, 37, 120, 400), 2.5, effort);
        break;
    default:
        setBand(band, rise(level, 31, 247, 20, 200), 0.2, riseByFactor(level, 31, 247, 700, 9000), 2, effort);
        break;
    }
}

void CatalogueGenerator::setNumberlinkBand(int level, int effort, DifficultyBand* band)
{
    if (level == 5) {
        setBand(band, 0, 0, 0, 1, effort);
    } else if (level < 50 || level == 74 || level == 101) {
        // 4 x 4 from 8 to 47, and twice more as a breather among the first 5 x 5 boards.
        setBand(band, level < 50 ? rise(level, 8, 47, 0, 2) : 3, 0.15, 0, 1, effort);
    } else {
        setBand(band, rise(level, 50, 248, 1, 11), 0.15, riseByFactor(level, 50, 248, 40, 300), 2.2, effort);
        band->maxDeadEnds = std::min<int64_t>(band->maxDeadEnds, 12);
    }
}

void CatalogueGenerator::setVaravaveBand(int level, int effort, DifficultyBand* band)
{
    setBand(band, rise(level, 9, 249, 4, 120), 0.25, riseByFactor(level, 9, 249, 70, 2800), 2.5, effort);
    // The first levels of the family are for learning on.
    if (level <= 15) band->maxDeadEnds = std::min<int64_t>(band->maxDeadEnds, 5);
}

DifficultyBand CatalogueGenerator::makeBand(int level, int effort) const
{
    DifficultyBand band = getBand(level, effort);
    band.taken = &taken_;
    return band;
}

bool CatalogueGenerator::generate(std::vector<LevelRow>* rows, std::FILE* log)
{
    rows->clear();
    bool ok = true;
    for (int level = 1; level <= CatalogueRules::kLevelCount; ++level) {
        const auto start = std::chrono::steady_clock::now();
        LevelRow row;
        int64_t deadEnds = 0;
        int64_t nodes = 0;
        if (!generateLevel(level, &row, &deadEnds, &nodes)) {
            const DifficultyBand band = getBand(level, kRounds - 1);
            std::fprintf(log, "level %d: no level could be made in its band (dead ends %lld to %lld)\n",
                         level, static_cast<long long>(band.minDeadEnds),
                         static_cast<long long>(band.maxDeadEnds));
            ok = false;
            continue;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(log, "level %3d type %2d slots %2d dead ends %4lld nodes %6lld  %.2f s%s\n", level,
                     row.type, static_cast<int>(row.codes.size()), static_cast<long long>(deadEnds),
                     static_cast<long long>(nodes), seconds, TellingRows::find(level) ? "  given" : "");
        rows->push_back(row);
    }
    return ok;
}

bool CatalogueGenerator::generateFamilyBefore(int level)
{
    for (int earlier = (level - 1) % 3 + 1; earlier < level; earlier += 3) {
        LevelRow row;
        int64_t deadEnds = 0;
        int64_t nodes = 0;
        if (!generateLevel(earlier, &row, &deadEnds, &nodes)) return false;
    }
    return true;
}

bool CatalogueGenerator::generateLevel(int level, LevelRow* row, int64_t* deadEnds, int64_t* nodes)
{
    if (const LevelRow* given = TellingRows::find(level)) {
        *row = *given;
        *deadEnds = 0;
        *nodes = 0;
        return true;
    }
    // A level that finds nothing tries again on a stream of its own with more effort each round.
    for (int round = 0; round < kRounds; ++round) {
        const uint64_t seed = levelSeed(seed_ + static_cast<uint64_t>(round) * 7919u, level);
        if ((this->*getPlan(level).generate)(level, seed, round, row, deadEnds, nodes)) {
            auto record = row->makePattern();
            taken_.insert(BoardShape::canonical(LevelBoard(*record)));
            return true;
        }
    }
    return false;
}

bool CatalogueGenerator::generateBlack(int level, uint64_t seed, int effort, LevelRow* row, int64_t* deadEnds,
                                       int64_t* nodes)
{
    GenRandom random(seed, GenRandom::Source::Catalogue);
    BlackGenerator generator(random);
    BlackGenerator::Options o;
    const int side = blackSide(level);
    o.width = side;
    o.height = side;
    o.arrows = level >= CatalogueRules::kFirstArrow;
    o.maxArrows = level < 60 ? 3 : 5;
    o.hidden = level >= CatalogueRules::kFirstHiddenOrObstacle;
    o.hiddenChance = rise(level, 25, 247, 0.25, 0.6);
    o.obstacles =
        isBlackObstacleLevel(level) ? 1 + static_cast<int>(random.nextInt(0, level < 100 ? 1 : 3)) : 0;
    o.minimize = level >= 16;
    o.band = makeBand(level, effort);
    o.attempts = 12 << effort;
    return generator.generate(level, o, row, deadEnds, nodes);
}

bool CatalogueGenerator::generateNumberlink(int level, uint64_t seed, int effort, LevelRow* row,
                                            int64_t* deadEnds, int64_t* nodes)
{
    GenRandom random(seed, GenRandom::Source::Catalogue);
    NumberlinkGenerator generator(random);
    NumberlinkGenerator::Options o;
    o.type = CatalogueRules::getPatternType(level);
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
    } else {
        o.width = 5;
        o.height = 5;
        o.minTiles = static_cast<int>(rise(level, 50, 248, 16, 20));
        o.maxTiles = 24;
    }
    o.band = makeBand(level, effort);
    o.attempts = 3000 << effort;
    return generator.generate(level, o, row, deadEnds, nodes);
}

bool CatalogueGenerator::generateVaravave(int level, uint64_t seed, int effort, LevelRow* row,
                                          int64_t* deadEnds, int64_t* nodes)
{
    const int index = level / 3 - 3; // level 9 is the first generated one
    if (index < 0 || index >= static_cast<int>(sizeof(kVaravavePlan) / sizeof(kVaravavePlan[0])))
        return false;
    const VaravavePlan& plan = kVaravavePlan[index];
    GenRandom random(seed, GenRandom::Source::Catalogue);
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
    if (level == CatalogueRules::kLongestLevel) {
        // Forty-one visits on at most 25 cells: thin corridors walked again and again.
        o.revisitWeight = 0.8;
        o.touchWeight = 0.1;
    }
    o.improveRounds = 300 << effort;
    o.tuneRounds = 250;
    o.band = makeBand(level, effort);
    o.attempts = (level == CatalogueRules::kLongestLevel ? 40 : 12) << effort;
    return generator.generate(level, o, row, deadEnds, nodes);
}
