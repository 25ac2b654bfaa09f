// A set of a board's tiles as bits: the solver tests whole neighbourhoods at once at every step.
#pragma once

#include "levels/PatternData.h"

#include <cstdint>

class TileSet {
  public:
    // A board has at most one tile per slot.
    static constexpr int kCapacity = 128;
    static_assert(PatternData::kMaxSlots <= kCapacity, "a board's tiles must fit in a TileSet");

    TileSet() = default;

    void add(int tile) { words_[tile >> 6] |= bit(tile); }
    void remove(int tile) { words_[tile >> 6] &= ~bit(tile); }
    bool has(int tile) const { return (words_[tile >> 6] & bit(tile)) != 0; }
    bool isEmpty() const { return (words_[0] | words_[1]) == 0; }
    int count() const { return countBits(words_[0]) + countBits(words_[1]); }
    // Whether the set holds exactly one tile.
    bool isSingle() const
    {
        const uint64_t any = words_[0] | words_[1];
        return any != 0 && (words_[0] & (words_[0] - 1)) == 0 && (words_[1] & (words_[1] - 1)) == 0 &&
               (words_[0] == 0 || words_[1] == 0);
    }
    bool intersects(const TileSet& other) const
    {
        return ((words_[0] & other.words_[0]) | (words_[1] & other.words_[1])) != 0;
    }

    TileSet operator&(const TileSet& other) const
    {
        return TileSet(words_[0] & other.words_[0], words_[1] & other.words_[1]);
    }
    TileSet operator|(const TileSet& other) const
    {
        return TileSet(words_[0] | other.words_[0], words_[1] | other.words_[1]);
    }
    TileSet& operator|=(const TileSet& other)
    {
        words_[0] |= other.words_[0];
        words_[1] |= other.words_[1];
        return *this;
    }
    // The tiles of this set that are not in `other`.
    TileSet without(const TileSet& other) const
    {
        return TileSet(words_[0] & ~other.words_[0], words_[1] & ~other.words_[1]);
    }

    // Calls f(tile) for every tile of the set, lowest first.
    template <typename F> void forEach(F f) const
    {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + __builtin_ctzll(bits));
    }
    // Whether f(tile) holds for every tile of the set; stops at the first that fails.
    template <typename F> bool allOf(F f) const
    {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                if (!f(w * 64 + __builtin_ctzll(bits))) return false;
        return true;
    }

  private:
    TileSet(uint64_t low, uint64_t high) : words_{low, high} {}
    static uint64_t bit(int tile) { return uint64_t{1} << (tile & 63); }
    // By halves of halves: without a popcount instruction in the target the builtin is a library call.
    static int countBits(uint64_t v)
    {
        v = v - ((v >> 1) & 0x5555555555555555ull);
        v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
        v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((v * 0x0101010101010101ull) >> 56);
    }

    uint64_t words_[2] = {0, 0};
};
