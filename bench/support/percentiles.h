#pragma once
// The frame benchmarks' summary of per-iteration samples: median, 99th percentile and worst,
// reported as counters named with the samples' unit ("median_us", ...). Sorts VALUES.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

inline void Percentiles(benchmark::State& state, std::vector<double>& values, const char* unit) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters[std::string("median_") + unit] = values[values.size() / 2];
    state.counters[std::string("p99_") + unit] = values[values.size() * 99 / 100];
    state.counters[std::string("worst_") + unit] = values.back();
}

}  // namespace bench
