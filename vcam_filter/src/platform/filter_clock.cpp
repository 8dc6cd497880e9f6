/*
 * Supplies steady time and sleep behind a replaceable clock, and paces callers against a deadline
 * counted in 100-ns units from their own start value.
 */
#include "platform/filter_clock.h"

#include <chrono>
#include <thread>

namespace lumora::vcam {

FilterClock FilterClock::system() {
    return {[] {
                const auto since = std::chrono::steady_clock::now().time_since_epoch();
                return static_cast<std::uint64_t>(
                    std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(since)
                        .count());
            },
            [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }};
}

std::uint64_t elapsed_100ns(const FilterClock& clock, std::uint64_t start) {
    return clock.now100ns() - start;
}

bool sleep_until(const FilterClock& clock, std::int64_t deadline, std::uint64_t start) {
    const auto elapsed = static_cast<std::int64_t>(elapsed_100ns(clock, start));
    if (elapsed >= deadline) {
        return false;
    }
    // 10000 units make a millisecond, rounded down: with 200000 left, 20 ms remain and 19 are
    // slept, so a slightly late wake-up can still meet the deadline.
    const std::int64_t remaining = (deadline - elapsed) / 10000;
    if (remaining > 10) {
        clock.sleepMs(static_cast<int>(remaining - 1));
    }
    return true;
}

} // namespace lumora::vcam
