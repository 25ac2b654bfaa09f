// A seedable uniform random source. The process-wide instance is seeded once at start-up
// (--seed fixes it), so a seed reproduces every random choice of a run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in the closed range [lo, hi]. Drawn by rejection rather than with
    // std::uniform_int_distribution, whose mapping each standard library chooses for itself:
    // a seed then gives the same run on the desktop and in the browser build.
    int nextInt(int lo, int hi)
    {
        if (hi < lo) return lo;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
        // The largest multiple of span that fits in 64 bits; draws at or above it are redrawn.
        const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
        uint64_t draw = gen_();
        while (draw > limit)
            draw = gen_();
        return static_cast<int>(lo + static_cast<int64_t>(draw % span));
    }
    // Uniform float in [0, 1).
    float next01()
    {
        // 24 random bits give every float step in [0, 1) and never 1 itself.
        return static_cast<float>(gen_() >> 40) / 16777216.0f;
    }
    std::mt19937_64& generator() { return gen_; }

    static Random& shared();

  private:
    std::mt19937_64 gen_;
};

inline int randomInt(int lo, int hi)
{
    return Random::shared().nextInt(lo, hi);
}
inline float random01()
{
    return Random::shared().next01();
}

} // namespace engine
