// The figures that say whether a family's levels get harder through the game: rank correlation with the
// level number, medians, and the band a level's difficulty must lie in against its neighbours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DifficultyStats {
  public:
    // Spearman's rank correlation of two series of one length (ties share their mean rank); 0 when
    // either series is constant.
    static double spearman(const std::vector<double>& a, const std::vector<double>& b);
    static double median(std::vector<double> values);
    // The median of the (up to) six values nearest index i in the series, i itself left out: three on
    // each side, more on one side at the ends.
    static double neighbourMedian(const std::vector<double>& series, size_t i);
    // Whether a value lies within a factor of two of its neighbours' median, `slack` given either way so
    // that small values are not held to a ratio of a few units.
    static bool isWithinBand(double value, double neighbours, double slack)
    {
        return value <= 2 * neighbours + slack && value >= neighbours / 2 - slack;
    }
};
