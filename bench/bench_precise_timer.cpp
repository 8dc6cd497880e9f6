// How closely the precise frame timer holds a 20 ms wait: the lateness of every
// wait is recorded, and the counters give its mean, its worst, the share of waits
// late by more than 0.3 ms and any early return.
#include "lumora/pipeline/precise_timer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

void BM_PreciseTimerWait(benchmark::State& state) {
    PreciseTimer timer;
    const int64_t ms = state.range(0);
    double worstUs = 0;
    double totalUs = 0;
    int64_t lateOver300us = 0;
    int64_t early = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        timer.wait(ms);
        const auto lateUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() - ms * 1000.0;
        early += lateUs < 0;
        lateOver300us += lateUs > 300;
        worstUs = std::max(worstUs, lateUs);
        totalUs += lateUs;
    }
    const auto waits = static_cast<double>(state.iterations());
    state.counters["late_mean_us"] = totalUs / waits;
    state.counters["late_worst_us"] = worstUs;
    state.counters["late_over_0.3ms_pct"] = 100.0 * static_cast<double>(lateOver300us) / waits;
    state.counters["early"] = static_cast<double>(early);
}

BENCHMARK(BM_PreciseTimerWait)->Arg(20)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
