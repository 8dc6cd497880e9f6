#include "lumora/sysinfo/devices.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"
#include "pci.h"

#include <algorithm>
#include <cerrno>

namespace lumora::sysinfo {

DeviceList enumerateDevices() {
    DeviceList list;
    if (!isFolder(systemPath("/sys"))) {
        list.error = ENOENT;
        return list;
    }
    const auto accelerators = scanAccelerators();
    const auto pci = scanPciDevices(accelerators);
    for (const auto& device : pci)
        list.devices.push_back({pciDescription(device), {pciHardwareId(device)}, std::nullopt});
    for (const auto& node : accelerators) {
        bool onPci = !node.parent.empty() && std::any_of(pci.begin(), pci.end(), [&](const auto& device) {
            return device.resolvedDir == node.parent;
        });
        if (onPci)
            continue;
        DeviceRecord record{"Processing accelerator", {}, std::nullopt};
        if (node.modalias)
            record.hardwareIds.push_back(*node.modalias);
        list.devices.push_back(std::move(record));
    }
    return list;
}

} // namespace lumora::sysinfo
