#pragma once
// The wait before trying again something that keeps failing (an advert load, a start without
// network): the first wait, doubled after each failure up to a ceiling, back to the first
// after a success.
#include <algorithm>

namespace sdk {

struct RetryBackoff {
    double firstWait = 2;
    double maxWait = 60;

    // The wait after one more failure.
    double NextWait() {
        const double wait =
            std::min(maxWait, std::max(0.0, firstWait) * double(1ull << std::min(failures, 30)));
        ++failures;
        return wait;
    }
    void Reset() { failures = 0; }
    int Failures() const { return failures; }

private:
    int failures = 0;
};

} // namespace sdk
