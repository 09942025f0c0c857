/*
 * Keeps the newest frame times in a ring that overwrites its oldest entry, and works out figures
 * from the filled part.
 */
#include "app/window/FrameStats.h"
#include <algorithm>
#include <cmath>

namespace app {

void FrameStats::Add(double ms) {
    // A capacity of zero would make the modulo below divide by zero.
    if (samples.empty()) return;
    samples[next] = ms;
    next = (next + 1) % samples.size();
    count = std::min(count + 1, samples.size());
}

double FrameStats::Average() const {
    if (count == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += samples[i];
    return sum / double(count);
}

double FrameStats::Percentile(double p) const {
    if (count == 0) return 0;
    sorted.assign(samples.begin(), samples.begin() + long(count));
    // Ranks count from 1: the median of 5 samples has rank 2.5 rounded up to 3, so index 2.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(count));
    const size_t k = size_t(std::max(1.0, rank)) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + long(k), sorted.end());
    return sorted[k];
}

double FrameStats::Max() const {
    return count == 0 ? 0 : *std::max_element(samples.begin(), samples.begin() + long(count));
}

} // namespace app
