/*
 * Turns a steady_clock deadline into an absolute CLOCK_MONOTONIC sleep; the constructor's probe
 * decides whether sleepUntil tries at all.
 */
#include "lumora/timer/monotonic_timer.h"

#include <cerrno>
#include <ctime>

namespace lumora::timer {

MonotonicTimer::MonotonicTimer() {
    timespec resolution{};
    usable = clock_getres(CLOCK_MONOTONIC, &resolution) == 0;
}

bool MonotonicTimer::sleepUntil(Clock::time_point deadline) const {
    if (!usable)
        return false;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch());
    // A negative count would give a negative tv_nsec, which clock_nanosleep rejects.
    if (sinceEpoch.count() <= 0)
        return true;
    timespec due{};
    // For example, 2,500,000,000 ns splits into 2 s and 500,000,000 ns.
    due.tv_sec = static_cast<time_t>(sinceEpoch.count() / 1'000'000'000);
    due.tv_nsec = static_cast<long>(sinceEpoch.count() % 1'000'000'000);
    // An absolute deadline makes a restart after a signal exact, without drift.
    int result;
    // clock_nanosleep returns its error number directly instead of setting errno.
    while ((result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr)) == EINTR) {
    }
    return result == 0;
}

} // namespace lumora::timer
