// Vendor codes of processors and video controllers, and the NPU kinds.
#pragma once

#include <cstdint>
#include <string>

namespace Rinvo {

inline constexpr std::int32_t kCpuVendorOther = 0;
inline constexpr std::int32_t kCpuVendorIntel = 1;
inline constexpr std::int32_t kCpuVendorAmd = 2;
inline constexpr std::int32_t kCpuVendorArm = 3;

inline constexpr std::int32_t kGpuVendorOther = 0;
inline constexpr std::int32_t kGpuVendorIntel = 1;
inline constexpr std::int32_t kGpuVendorNvidia = 2;
inline constexpr std::int32_t kGpuVendorApple = 3;
inline constexpr std::int32_t kGpuVendorAmd = 4;

inline constexpr std::int32_t kNpuAmdIpu = 1;
inline constexpr std::int32_t kNpuIntelVpu = 2;

// From the device name, case ignored: the first maker word found, in the order
// intel, amd, arm (processors) and intel, nvidia, apple, amd (video controllers).
std::int32_t processorVendorCode(const std::wstring& name);
std::int32_t gpuVendorCode(const std::wstring& name);

} // namespace Rinvo
