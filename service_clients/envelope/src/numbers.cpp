#include "service_envelope/numbers.h"

#include "lumora/winrt/error.h"

#include <cmath>
#include <limits>

namespace lumora::service {
namespace {

constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kUInt32Max = std::numeric_limits<std::uint32_t>::max();

double truncated(double number) {
    if (std::isnan(number))
        throw winrt::Error(winrt::hresult::invalidJsonNumber, "the reply holds a number that is not a number");
    return std::trunc(number);
}

} // namespace

std::int32_t toInt32(double number) {
    double whole = truncated(number);
    if (whole <= kInt32Min)
        return std::numeric_limits<std::int32_t>::min();
    if (whole >= kInt32Max)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

std::int64_t toInt64(double number) {
    // 2^63 is exact in a double; everything at or above it is out of range.
    constexpr double limit = 9223372036854775808.0;
    double whole = truncated(number);
    if (whole >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (whole <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

std::uint32_t toUInt32(double number) {
    double whole = truncated(number);
    if (whole < 0)
        return static_cast<std::uint32_t>(toInt32(whole));
    if (whole >= kUInt32Max)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(whole);
}

} // namespace lumora::service
