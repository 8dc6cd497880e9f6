// Processor facts from /proc/cpuinfo and the cpufreq folders of /sys.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora::sysinfo {

// Name and clock of the first logical processor. The clock is the cpufreq maximum
// when the kernel exposes one, else the "cpu MHz" of /proc/cpuinfo, truncated.
struct ProcessorIdentity {
    std::optional<std::string> name;
    std::optional<int> mhz;
};

// No value when /proc/cpuinfo cannot be read.
std::optional<ProcessorIdentity> processorIdentity();

struct CoreCounts {
    int physical = 0; // distinct (physical id, core id) pairs
    int logical = 0;  // processor records
};

std::optional<CoreCounts> coreCounts();

// One physical package (socket), in package order.
struct ProcessorPackage {
    std::optional<std::string> name;
    std::optional<std::string> vendorId;    // "GenuineIntel", "AuthenticAMD"
    std::optional<std::string> description; // "Intel64 Family 6 Model 158 Stepping 10"
    int cores = 0;
    int threads = 0;
    std::optional<int> maxClockMHz;
};

std::optional<std::vector<ProcessorPackage>> processorPackages();

} // namespace lumora::sysinfo
