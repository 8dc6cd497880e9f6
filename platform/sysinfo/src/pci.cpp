/*
 * Lists accelerator nodes and PCI devices from sysfs and formats what is known of a device. The
 * accelerator scan comes first, because the PCI scan takes its result and marks the devices that a
 * node belongs to. The two sides are matched by their canonical paths, since sysfs reaches the
 * same device through different symbolic links.
 */
#include "pci.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace lumora::sysinfo {
namespace {

std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code error;
    auto target = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : target;
}

// Returns whether the scan may go on, not whether a value was read: a failed optional field
// returns true and leaves `value` as it was. `T` must be unsigned, because casting -1 to it gives
// the upper limit: 0xFFFF for a 16-bit field, so 0x10000 is refused rather than cut to 0.
template <typename T> bool readField(const std::filesystem::path& file, T& value, bool required) {
    auto number = readNumber(file);
    if (!number || *number > static_cast<std::uint64_t>(static_cast<T>(-1)))
        return !required;
    value = static_cast<T>(*number);
    return true;
}

} // namespace

std::vector<AcceleratorNode> scanAccelerators() {
    std::vector<AcceleratorNode> nodes;
    const auto root = systemPath("/sys/class/accel");
    for (const auto& name : listFolder(root)) {
        AcceleratorNode node;
        node.name = name;
        node.parent = resolved(root / name / "device");
        node.modalias = readLine(root / name / "device" / "modalias");
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<PciDevice> scanPciDevices(const std::vector<AcceleratorNode>& accelerators) {
    std::vector<PciDevice> devices;
    const auto root = systemPath("/sys/bus/pci/devices");
    for (const auto& slot : listFolder(root)) {
        PciDevice device;
        device.slot = slot;
        device.dir = root / slot;
        // The chain stops at the first required field that fails; the optional ones cannot stop it
        // and keep their default of 0.
        bool complete = readField(device.dir / "vendor", device.vendor, true) &&
                        readField(device.dir / "device", device.device, true) &&
                        readField(device.dir / "class", device.classCode, true) &&
                        readField(device.dir / "subsystem_vendor", device.subsystemVendor, false) &&
                        readField(device.dir / "subsystem_device", device.subsystemDevice, false) &&
                        readField(device.dir / "revision", device.revision, false);
        if (!complete)
            continue;
        device.resolvedDir = resolved(device.dir);
        // An unresolved path is empty on both sides, so without the emptiness check a device and a
        // node that both failed to resolve would count as a match.
        device.hasAccelerator = !device.resolvedDir.empty() &&
                                std::any_of(accelerators.begin(), accelerators.end(),
                                            [&](const auto& node) { return node.parent == device.resolvedDir; });
        devices.push_back(std::move(device));
    }
    return devices;
}

std::string pciHardwareId(const PciDevice& device) {
    char text[64];
    // The subsystem device goes before the subsystem vendor: 0x08AB and 0x1028 give
    // SUBSYS_08AB1028. The full text is 44 characters, well within the buffer.
    std::snprintf(text, sizeof text, "PCI\\VEN_%04X&DEV_%04X&SUBSYS_%04X%04X&REV_%02X", device.vendor, device.device,
                  device.subsystemDevice, device.subsystemVendor, device.revision);
    return text;
}

std::optional<std::string> pciDriverVersion(const PciDevice& device) {
    auto version = readLine(device.dir / "driver" / "module" / "version");
    if (!version || version->empty())
        return std::nullopt;
    return version;
}

} // namespace lumora::sysinfo
