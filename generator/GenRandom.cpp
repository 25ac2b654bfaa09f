// The fixed random source and the catalogue's standard one behind one interface.
#include "generator/GenRandom.h"

namespace {

// Holds two random sources behind the same calls, and the constructor decides which one an object
// uses for life. On the fixed path splitMix spreads the seed over the four words of state_, next()
// advances them, and below() turns the output into an even draw for nextInt and pickWeighted. On
// the catalogue path draws go through twister_ and the standard distributions. Each draw moves the
// stream on, so adding, dropping or reordering calls changes everything made afterwards from the
// same seed.
uint64_t splitMix(uint64_t* x)
{
    uint64_t z = (*x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

GenRandom::GenRandom(uint64_t seed, Source source) : source_(source)
{
    // state_ stays all zero here, and from zero next() yields nothing but 0, so next() and below()
    // belong to the fixed source.
    if (source_ == Source::Catalogue) {
        twister_.seed(seed);
        return;
    }
    uint64_t x = seed;
    for (uint64_t& s : state_)
        s = splitMix(&x);
}

uint64_t GenRandom::next()
{
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

uint64_t GenRandom::below(uint64_t bound)
{
    // Draws that fall in the last, incomplete run of `bound` values are drawn again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t r = next();
    while (r >= limit)
        r = next();
    return r % bound;
}

int GenRandom::nextInt(int lo, int hi)
{
    // An empty or one-value range returns without using up a draw.
    if (hi <= lo) return lo;
    if (source_ == Source::Catalogue) return std::uniform_int_distribution<int>(lo, hi)(twister_);
    // Widened before subtracting: INT_MIN to INT_MAX gives a span of 2^32, which would overflow an
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(below(span)));
}

bool GenRandom::chance(double p)
{
    if (source_ == Source::Catalogue) return nextDouble() < p;
    if (p <= 0) return false;
    if (p >= 1) return true;
    // The shift leaves 53 bits. For p = 0.25 the threshold is 2^51, a quarter of the 2^53 possible
    // values.
    return (next() >> 11) < static_cast<uint64_t>(p * 9007199254740992.0);
}

int GenRandom::pickWeighted(const double* weights, int count)
{
    if (source_ == Source::Catalogue) {
        // As the catalogue's table was made: a point on the running sum of the weights.
        double total = 0;
        for (int k = 0; k < count; ++k)
            total += weights[k];
        if (total <= 0) return -1;
        double pick = nextDouble() * total;
        int chosen = -1;
        for (int m = 0; m < count; ++m) {
            if (weights[m] <= 0) continue;
            // Remembered before the test, so if rounding carries pick past the end, the last
            // positive weight is still returned.
            chosen = m;
            if (pick < weights[m]) break;
            pick -= weights[m];
        }
        return chosen;
    }
    uint64_t scaled[8] = {};
    uint64_t total = 0;
    for (int k = 0; k < count && k < 8; ++k) {
        scaled[k] = weights[k] > 0 ? static_cast<uint64_t>(weights[k] * 1048576.0) : 0;
        total += scaled[k];
    }
    if (total == 0) return -1;
    // Weights 0.5 and 0.25 scale to 524288 and 262144. A pick of 600000 passes the first, leaving
    // 75712, and lands on index 1.
    uint64_t pick = below(total);
    for (int m = 0; m < count && m < 8; ++m) {
        if (pick < scaled[m]) return m;
        pick -= scaled[m];
    }
    return -1;
}
