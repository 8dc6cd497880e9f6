// The largest single allocation made while a probe is armed. The test program replaces
// the global operator new for it, and refuses requests above a cap while armed, so a
// fault shows up as a number instead of a gigabyte actually taken.
#pragma once

#include <cstddef>
#include <functional>

namespace lumora::test {

inline constexpr std::size_t kProbeRefusesAbove = std::size_t{64} << 20;

std::size_t largestAllocationDuring(const std::function<void()>& body);

} // namespace lumora::test
