// The filter's monotonic clock in 100-ns units and its pacing sleep. Tests replace the
// time source and the sleep through `FilterClock`.
#pragma once

#include <cstdint>
#include <functional>

namespace lumora::vcam {

struct FilterClock {
    // Monotonic time in 100-ns units.
    std::function<std::uint64_t()> now100ns;
    std::function<void(int milliseconds)> sleepMs;

    static FilterClock system();
};

std::uint64_t elapsed_100ns(const FilterClock& clock, std::uint64_t start);

// Sleeps until shortly before the deadline; false when it has already passed.
// Remainders of 10 ms or less are not slept.
bool sleep_until(const FilterClock& clock, std::int64_t deadline, std::uint64_t start);

} // namespace lumora::vcam
