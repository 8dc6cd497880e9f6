// NPUs among all devices: Intel VPUs and NPUs by their description, AMD IPUs by
// description and the one hardware id the inference runtime supports.
#include "lumora/sysinfo/devices.h"
#include "rinvo/hardware_info.h"
#include "rinvo/text_convert.h"

namespace Rinvo {
namespace {

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

NpuEntry makeEntry(std::int32_t index, const lumora::sysinfo::DeviceRecord& device, std::int32_t kind) {
    NpuEntry entry;
    entry.index = index;
    entry.description = toWide(device.description);
    if (!device.hardwareIds.empty())
        entry.hardwareId = toWide(device.hardwareIds.front());
    if (device.friendlyName)
        entry.friendlyName = toWide(*device.friendlyName);
    entry.kind = kind;
    return entry;
}

} // namespace

std::int32_t HardwareInfo::scanNpuDevices() {
    const auto list = lumora::sysinfo::enumerateDevices();
    if (list.error != 0)
        return list.error;
    std::int32_t index = 0;
    for (const auto& device : list.devices) {
        const std::string& description = device.description;
        if (contains(description, "Intel") && (contains(description, "VPU") || contains(description, "NPU")))
            npus.push_back(makeEntry(index, device, kNpuIntelVpu));
        if (contains(description, "AMD") && contains(description, "IPU") && !device.hardwareIds.empty() &&
            contains(device.hardwareIds.front(), "VEN_1022&DEV_1502"))
            npus.push_back(makeEntry(index, device, kNpuAmdIpu));
        ++index;
    }
    return 0;
}

} // namespace Rinvo
