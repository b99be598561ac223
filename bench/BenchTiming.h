#pragma once
// Time and spread as the benchmarks measure them: a steady clock in nanoseconds and the
// percentiles of sorted samples.
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The value at fraction p of sorted samples; -1 when there are none.
inline double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return -1;
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5))];
}

} // namespace bench
