// What names one board made on the device: its family, board size, difficulty band and seed. The same
// request makes the same board on every build, so a request is all that a code, an endless level or a
// day's puzzle needs to carry.
#pragma once

#include <cstdint>

struct PuzzleRequest {
    enum Family { kBlack = 0, kNumberlink = 1, kVaravave = 2 };
    static constexpr int kFamilyCount = 3;
    static constexpr int kBandCount = 3;
    // Seeds fit in the ten characters a puzzle code gives them.
    static constexpr uint64_t kSeedMask = (1ull << 50) - 1;

    int family = kBlack;
    // The side of the square board: Black 4 to 6, Numberlink 4 and 5, Varavave 4 and 5.
    int size = 6;
    // 0 easy, 1 medium, 2 hard (the catalogue's last levels).
    int band = 2;
    uint64_t seed = 0;

    bool operator==(const PuzzleRequest&) const = default;
};
