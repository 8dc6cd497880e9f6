// Sleeping to absolute deadlines on the monotonic clock, the clock that
// std::chrono::steady_clock reads, so callers can mix the two freely.
#pragma once

#include <chrono>

namespace lumora::timer {

using Clock = std::chrono::steady_clock;

class MonotonicTimer {
public:
    // Checks once that the monotonic clock can be slept on; valid() reports it.
    MonotonicTimer();

    bool valid() const { return usable; }

    // Blocks until the clock reaches deadline; a deadline in the past returns at once.
    // Signals do not cut the sleep short. False only when the clock refused the sleep.
    bool sleepUntil(Clock::time_point deadline) const;

    static Clock::time_point now() { return Clock::now(); }

private:
    bool usable = false;
};

} // namespace lumora::timer
