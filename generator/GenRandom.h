// The generators' random source. A board made on the device must come out the same, byte for byte, on
// every build and platform, so its source is a fixed algorithm (xoshiro256**, seeded by splitmix64)
// read through integer arithmetic only; the catalogue's table was made with the standard library's
// Mersenne twister and distributions, and keeps that source so that its recorded seed still makes it.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class GenRandom {
  public:
    enum class Source {
        // Platform-independent: every board made on the device.
        Fixed,
        // The standard library's engine and distributions: the catalogue table and its seed.
        Catalogue,
    };

    explicit GenRandom(uint64_t seed, Source source = Source::Fixed);

    bool isCatalogue() const { return source_ == Source::Catalogue; }
    // Uniform integer in [lo, hi].
    int nextInt(int lo, int hi);
    // True with probability p (0 to 1). The fixed source scales p by 2^53, which is exact, and compares
    // integers, so no rounding of the platform's decides.
    bool chance(double p);
    // An index among `count` weights (each 0 to 1) with probability in proportion to its weight; -1 when
    // they are all 0. The fixed source weighs in exact multiples of 2^-20.
    int pickWeighted(const double* weights, int count);
    template <class T> void shuffle(std::vector<T>& v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(nextInt(0, i))]);
    }

    // The fixed source's next 64 bits.
    uint64_t next();

  private:
    // Uniform in [0, bound), bound > 0, without the bias of a plain remainder.
    uint64_t below(uint64_t bound);
    double nextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(twister_); }

    Source source_;
    uint64_t state_[4] = {0, 0, 0, 0};
    std::mt19937_64 twister_;
};
