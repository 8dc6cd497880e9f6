// Blocks the calling thread for a number of milliseconds with sub-millisecond
// accuracy: short kernel sleeps to about 1 ms before the deadline, then a spin.
#pragma once

#include "lumora/timer/monotonic_timer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class PreciseTimer {
public:
    using Clock = lumora::timer::Clock;
    // The clock and the sleep the timer stands on; tests drive a fake one.
    struct Backend {
        std::function<Clock::time_point()> now;
        std::function<bool(Clock::time_point)> sleepUntil;
        bool valid = true;
    };

    static constexpr std::chrono::nanoseconds kStepLimit{950'000};
    static constexpr std::chrono::nanoseconds kSpinMargin{1'020'000};

    PreciseTimer();
    explicit PreciseTimer(Backend backend);

    bool isValid() const { return backend.valid; }
    // Returns no earlier than ms milliseconds after the call, or, when `cancel` is
    // given, soon after it is set.
    void wait(int64_t ms, const std::atomic<bool>* cancel = nullptr);

private:
    Backend backend;
};
