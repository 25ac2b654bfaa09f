// How far a candidate's difficulty lies from the band a level asks for; the generators keep the
// candidate that comes closest, and stop at the first one inside.
#pragma once

#include <cstdint>

inline int64_t distanceToBand(int64_t value, int64_t lo, int64_t hi)
{
    if (value < lo) return lo - value;
    if (value > hi) return value - hi;
    return 0;
}
