#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace dolmix::bench {

// The value below which the given fraction of the samples lie, by the nearest rank.
inline double quantile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto last = static_cast<double>(samples.size() - 1);
    return samples[static_cast<std::size_t>(std::lround(fraction * last))];
}

inline double median(const std::vector<double>& samples) { return quantile(samples, 0.5); }

}  // namespace dolmix::bench
