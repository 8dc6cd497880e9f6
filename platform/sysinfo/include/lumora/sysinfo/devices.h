// The machine's devices as the device-rule code expects to see them: a description
// and hardware ids written the way the other platform writes them
// ("PCI\VEN_1022&DEV_1502&SUBSYS_15021022&REV_00"), so vendor and device rules
// written against those ids hold unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora::sysinfo {

struct DeviceRecord {
    std::string description;
    std::vector<std::string> hardwareIds; // most specific first; may be empty
    std::optional<std::string> friendlyName;
};

struct DeviceList {
    int error = 0; // an errno value when the list cannot be obtained
    std::vector<DeviceRecord> devices;
};

// PCI devices in address order, then accelerator nodes that belong to no PCI device.
// The list cannot be obtained when the root has no /sys.
DeviceList enumerateDevices();

} // namespace lumora::sysinfo
