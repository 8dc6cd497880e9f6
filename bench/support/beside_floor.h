// A stage and the primitives it stands on, each timed in the same loop so that a busy
// machine slows both alike; counters ours_ms, floor_ms and ratio (ours over floor).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace lumora::bench {

template <class Ours, class Floor> void besideFloor(benchmark::State& state, Ours ours, Floor floor) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, floorTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        floor();
        oursTime += middle - start;
        floorTime += Clock::now() - middle;
    }
    const double n = static_cast<double>(state.iterations());
    const double oursMs = std::chrono::duration<double, std::milli>(oursTime).count() / n;
    const double floorMs = std::chrono::duration<double, std::milli>(floorTime).count() / n;
    state.counters["ours_ms"] = oursMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = oursMs / floorMs;
}

} // namespace lumora::bench
