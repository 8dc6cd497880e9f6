// The time source of the time-driven transforms: nanoseconds on the steady clock.
// Tests hand in their own clock so they can move time without sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tqlu::qlm {

using SteadyClock = std::function<int64_t()>;

inline int64_t steadyNowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline SteadyClock systemSteadyClock() {
    return &steadyNowNanos;
}

} // namespace tqlu::qlm
