// The bands and shapes of the boards the device makes, and the search for one.
#include "generator/PuzzleMaker.h"

#include "generator/BlackGenerator.h"
#include "generator/BoardShape.h"
#include "generator/CatalogueRules.h"
#include "generator/GenRandom.h"
#include "generator/NumberlinkGenerator.h"
#include "generator/TileGraph.h"
#include "generator/VaravaveGenerator.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"

#include <set>

namespace {

// Rounds of a request that found nothing, each on a stream of its own: a request either makes its board
// or, after these, says so.
constexpr int kRounds = 8;

// One offered family, size and band: both difficulty measures (inclusive, in integers, as the catalogue's
// plan gives them at the levels named) and what the family's generator needs besides.
struct Offer {
    int family;
    int size;
    int band;
    int64_t minDeadEnds;
    int64_t maxDeadEnds;
    int64_t minNodes;
    int64_t maxNodes;
    // Black: most obstacles; Numberlink: fewest tiles of the walk; Varavave: visits a cell may have.
    int extra;
    // Varavave: fewest and most visits of the walk.
    int minSlots;
    int maxSlots;
};

constexpr int64_t kAny = INT64_MAX;

// Puzzle codes name an offer by its place here: new offers go at the end, none is ever removed.
const Offer kOffers[] = {
    // Black 4 x 4 as levels 7 to 13, 5 x 5 as 16 to 37, 6 x 6 as levels 40, 139 and 247.
    {PuzzleRequest::kBlack, 4, 0, 0, 0, 0, kAny, 0, 0, 0},
    {PuzzleRequest::kBlack, 4, 1, 1, 1, 0, kAny, 0, 0, 0},
    {PuzzleRequest::kBlack, 4, 2, 1, 3, 0, kAny, 0, 0, 0},
    {PuzzleRequest::kBlack, 5, 0, 3, 5, 48, 300, 0, 0, 0},
    {PuzzleRequest::kBlack, 5, 1, 7, 11, 85, 533, 0, 0, 0},
    {PuzzleRequest::kBlack, 5, 2, 11, 17, 160, 1000, 0, 0, 0},
    {PuzzleRequest::kBlack, 6, 0, 22, 33, 390, 1558, 0, 0, 0},
    {PuzzleRequest::kBlack, 6, 1, 88, 132, 1255, 5020, 2, 0, 0},
    {PuzzleRequest::kBlack, 6, 2, 160, 240, 4500, 18000, 2, 0, 0},
    // Numberlink 4 x 4 as levels 8 to 47, 5 x 5 as levels 50, 149 and 248.
    {PuzzleRequest::kNumberlink, 4, 0, 0, 0, 0, kAny, 11, 0, 0},
    {PuzzleRequest::kNumberlink, 4, 1, 0, 2, 0, kAny, 11, 0, 0},
    {PuzzleRequest::kNumberlink, 4, 2, 1, 3, 0, kAny, 11, 0, 0},
    {PuzzleRequest::kNumberlink, 5, 0, 0, 2, 18, 88, 16, 0, 0},
    {PuzzleRequest::kNumberlink, 5, 1, 5, 7, 49, 241, 18, 0, 0},
    {PuzzleRequest::kNumberlink, 5, 2, 9, 12, 136, 660, 20, 0, 0},
    // Varavave 4 x 4 as levels 27, 45 and 114, 5 x 5 as levels 30, 129 and 249.
    {PuzzleRequest::kVaravave, 4, 0, 9, 16, 36, 230, 2, 10, 14},
    {PuzzleRequest::kVaravave, 4, 1, 16, 27, 49, 305, 4, 14, 22},
    {PuzzleRequest::kVaravave, 4, 2, 41, 69, 140, 880, 4, 13, 21},
    {PuzzleRequest::kVaravave, 5, 0, 7, 13, 38, 241, 3, 14, 20},
    {PuzzleRequest::kVaravave, 5, 1, 46, 78, 177, 1107, 4, 20, 28},
    {PuzzleRequest::kVaravave, 5, 2, 90, 150, 1120, 7000, 4, 24, 32},
};

const Offer* findOffer(int family, int size, int band)
{
    for (const Offer& offer : kOffers)
        if (offer.family == family && offer.size == size && offer.band == band) return &offer;
    return nullptr;
}

// The catalogue's boards in their canonical text and as tile graphs, made once for every request
// (thread-safe).
const std::set<std::string>& catalogueShapes()
{
    // Never destroyed: a worker thread may still be making a board while the program exits.
    static const std::set<std::string>& shapes = *[] {
        auto* made = new std::set<std::string>;
        PatternManager catalogue;
        catalogue.onCreatePatterns();
        for (int level = 1; level <= catalogue.getCount(); ++level)
            if (const PatternData* record = catalogue.getData(level)) {
                const LevelBoard board(*record);
                made->insert(BoardShape::canonical(board));
                made->insert(TileGraph::canonical(board));
            }
        return made;
    }();
    return shapes;
}

uint64_t roundSeed(uint64_t seed, int round)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(round + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool makeRound(const Offer& offer, const DifficultyBand& band, uint64_t seed, int level, LevelRow* row)
{
    GenRandom random(seed);
    int64_t deadEnds = 0;
    int64_t nodes = 0;
    switch (offer.family) {
    case PuzzleRequest::kBlack: {
        BlackGenerator generator(random);
        BlackGenerator::Options o;
        o.width = offer.size;
        o.height = offer.size;
        // The rules the catalogue has taught by then: arrows, hidden tiles and obstacles on the larger
        // boards.
        o.arrows = offer.size >= 5;
        o.maxArrows = offer.size >= 6 ? 5 : 3;
        o.hidden = offer.size >= 5;
        o.hiddenChance = 0.5;
        o.obstacles = random.nextInt(0, offer.extra);
        o.minimize = offer.size >= 5;
        o.band = band;
        o.attempts = 12;
        return generator.generate(level, o, row, &deadEnds, &nodes);
    }
    case PuzzleRequest::kNumberlink: {
        NumberlinkGenerator generator(random);
        NumberlinkGenerator::Options o;
        // The plain, one-link and hidden variants, as the seed picks.
        static const int kTypes[] = {11, 12, 21, 22, 31};
        o.type = kTypes[random.nextInt(0, 4)];
        o.width = offer.size;
        o.height = offer.size;
        o.minTiles = offer.extra;
        o.maxTiles = offer.size * offer.size - 1;
        o.band = band;
        o.attempts = 3000;
        return generator.generate(level, o, row, &deadEnds, &nodes);
    }
    default: {
        VaravaveGenerator generator(random);
        VaravaveGenerator::Options o;
        o.width = offer.size;
        o.height = offer.size;
        o.full = false;
        o.maxCount = offer.extra;
        o.minSlots = offer.minSlots;
        o.maxSlots = offer.maxSlots;
        o.revisitWeight = 0.35;
        o.touchWeight = 0.25;
        o.improveRounds = 300;
        o.tuneRounds = 250;
        o.band = band;
        o.attempts = 12;
        return generator.generate(level, o, row, &deadEnds, &nodes);
    }
    }
}

} // namespace

void PuzzleMaker::prepare()
{
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads nothing can race for them: they are built on the first request, off the start.
    catalogueShapes();
#endif
}

const PuzzleFamily& PuzzleMaker::getFamily(int family)
{
    // A request's families are the catalogue's, in the order they take turns through it.
    return CatalogueRules::getFamily(family + 1);
}

bool PuzzleMaker::isOffered(int family, int size, int band)
{
    return findOffer(family, size, band) != nullptr;
}

int PuzzleMaker::getOfferCount()
{
    return static_cast<int>(sizeof(kOffers) / sizeof(kOffers[0]));
}

int PuzzleMaker::getOfferIndex(const PuzzleRequest& request)
{
    const Offer* offer = findOffer(request.family, request.size, request.band);
    return offer ? static_cast<int>(offer - kOffers) : -1;
}

bool PuzzleMaker::getOffer(int index, PuzzleRequest* request)
{
    if (index < 0 || index >= getOfferCount()) return false;
    request->family = kOffers[index].family;
    request->size = kOffers[index].size;
    request->band = kOffers[index].band;
    return true;
}

const std::set<std::string>& PuzzleMaker::getCatalogueShapes()
{
    return catalogueShapes();
}

bool PuzzleMaker::make(const PuzzleRequest& request, int level, LevelRow* row, std::string* error,
                       const std::set<std::string>* taken)
{
    const Offer* offer = findOffer(request.family, request.size, request.band);
    if (!offer) {
        if (error)
            *error = "no such puzzle: family " + std::to_string(request.family) + ", size " +
                     std::to_string(request.size) + ", band " + std::to_string(request.band);
        return false;
    }
    DifficultyBand band;
    band.minDeadEnds = offer->minDeadEnds;
    band.maxDeadEnds = offer->maxDeadEnds;
    band.minNodes = offer->minNodes;
    band.maxNodes = offer->maxNodes;
    band.taken = taken ? taken : &catalogueShapes();
    for (int round = 0; round < kRounds; ++round)
        if (makeRound(*offer, band, roundSeed(request.seed & PuzzleRequest::kSeedMask, round), level, row))
            return true;
    if (error) *error = "no board could be made for this puzzle";
    return false;
}
