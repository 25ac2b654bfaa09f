// Rank correlation, medians and the neighbourhood band.
#include "tools/levelgen/DifficultyStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Turns series of difficulty values into the figures used to judge them. The rank correlation
// first replaces each value by its rank and then correlates the ranks, so only the order of the
// values counts. Equal values share the mean of their places: in 5, 7, 7, 9 the two sevens both
// get 2.5. The neighbour figure picks a window of the series and hands it to the plain median.
std::vector<double> ranks(const std::vector<double>& v)
{
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
        for (size_t k = i; k <= j; ++k)
            r[order[k]] = mean;
        i = j + 1;
    }
    return r;
}

} // namespace

double DifficultyStats::spearman(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size() || a.size() < 2) return 0;
    const std::vector<double> ra = ranks(a);
    const std::vector<double> rb = ranks(b);
    const double n = static_cast<double>(a.size());
    // Shared ranks keep the sum of the ranks, so this mean holds with ties too.
    const double mean = (n + 1) / 2;
    double sab = 0;
    double saa = 0;
    double sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    if (saa == 0 || sbb == 0) return 0;
    return sab / std::sqrt(saa * sbb);
}

double DifficultyStats::median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double DifficultyStats::neighbourMedian(const std::vector<double>& series, size_t i)
{
    const size_t n = series.size();
    const size_t want = std::min<size_t>(6, n > 0 ? n - 1 : 0);
    size_t from = i >= 3 ? i - 3 : 0;
    // Near the end the window slides back to keep its size: with 10 values and i = 9, from moves
    // from 6 to 3 and values 3 to 8 are taken.
    if (from + want + 1 > n) from = n - want - 1;
    std::vector<double> near;
    for (size_t k = from; near.size() < want && k < n; ++k)
        if (k != i) near.push_back(series[k]);
    return median(near);
}
