#pragma once
// Frame times of the last few seconds: the F3 readout shows them and the benchmark reports
// the same median and 95th percentile.
#include <cstddef>
#include <vector>

namespace app {

class FrameStats {
public:
    explicit FrameStats(size_t capacity = 240) : samples(capacity, 0.0) {}
    void Add(double milliseconds);
    size_t Count() const { return count; }
    double Average() const;
    // Nearest-rank percentile of the samples held, p in 0..100.
    double Percentile(double p) const;
    double Median() const { return Percentile(50); }
    double Max() const;

private:
    std::vector<double> samples;
    mutable std::vector<double> sorted;
    size_t next = 0;
    size_t count = 0;
};

} // namespace app
