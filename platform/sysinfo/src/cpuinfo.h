// The logical-processor records of /proc/cpuinfo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::sysinfo {

struct LogicalCpu {
    int processor = -1;
    std::optional<int> physicalId;
    std::optional<int> coreId;
    std::string modelName;
    std::string vendorId;
    std::string family;
    std::string model;
    std::string stepping;
    std::optional<double> mhz;
};

// One record per "processor" block. Some ARM kernels name the processor once, in a
// block of its own ("Processor"); that name is given to every record without one.
std::vector<LogicalCpu> parseCpuinfo(std::string_view text);

// No value when /proc/cpuinfo cannot be read.
std::optional<std::vector<LogicalCpu>> readCpuinfo();

} // namespace lumora::sysinfo
