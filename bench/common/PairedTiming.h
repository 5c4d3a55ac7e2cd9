#pragma once

// Times a measured operation against a baseline in the same benchmark loop, alternating the
// two, and reports the measured time as a ratio to the baseline. Absolute times on shared
// machines are noise; the ratio is the figure to read.
#include <benchmark/benchmark.h>

#include <chrono>

namespace moxbench {

// `cleanup`, run untimed after each pair, releases what the two produced (so that neither
// figure includes freeing its result).
template <typename Baseline, typename Measured, typename Cleanup>
void RunPaired(benchmark::State& state, Baseline baseline, Measured measured, Cleanup cleanup) {
    using Clock = std::chrono::steady_clock;
    double baselineSeconds = 0, measuredSeconds = 0;
    for (auto _ : state) {
        auto const t0 = Clock::now();
        baseline();
        auto const t1 = Clock::now();
        measured();
        auto const t2 = Clock::now();
        cleanup();
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        measuredSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["baseline_ms"] =
        benchmark::Counter(baselineSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["measured_ms"] =
        benchmark::Counter(measuredSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = baselineSeconds > 0 ? measuredSeconds / baselineSeconds : 0;
}

template <typename Baseline, typename Measured>
void RunPaired(benchmark::State& state, Baseline baseline, Measured measured) {
    RunPaired(state, baseline, measured, [] {});
}

}  // namespace moxbench
