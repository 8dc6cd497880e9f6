// Physical memory from /proc/meminfo.
#pragma once

#include <cstdint>
#include <optional>

namespace lumora::sysinfo {

struct MemoryInfo {
    std::uint64_t totalBytes = 0;     // MemTotal
    std::uint64_t availableBytes = 0; // MemAvailable, or MemFree on kernels without it
};

// No value when /proc/meminfo cannot be read or lacks MemTotal.
std::optional<MemoryInfo> memoryInfo();

} // namespace lumora::sysinfo
