// The generator's random source: one seeded stream per level, so a seed reproduces the whole table and
// a level can be remade on its own.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class GenRandom {
  public:
    explicit GenRandom(uint64_t seed) : gen_(seed) {}
    // Uniform integer in [lo, hi].
    int nextInt(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(gen_); }
    double nextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    bool chance(double p) { return nextDouble() < p; }
    template <class T> void shuffle(std::vector<T>& v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(nextInt(0, i))]);
    }

  private:
    std::mt19937_64 gen_;
};
