// JSON numbers of replies to the integers of result objects: truncated toward
// zero, and kept inside the integer's range rather than converted out of it.
#pragma once

#include <cstdint>

namespace lumora::service {

// Clamped to the int32 range. NaN is refused with hresult::invalidJsonNumber.
std::int32_t toInt32(double number);

// Clamped to the int64 range. NaN is refused with hresult::invalidJsonNumber.
std::int64_t toInt64(double number);

// Values up to 4294967295 as they are, larger ones clamped there. A negative value
// is read as a signed 32-bit value (clamped) and kept by its bit pattern, so that
// an exit code reported as -1 stays 0xFFFFFFFF and never turns into 0. NaN is
// refused with hresult::invalidJsonNumber.
std::uint32_t toUInt32(double number);

} // namespace lumora::service
