// PCI devices and accelerator nodes as sysfs shows them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::sysinfo {

struct PciDevice {
    std::string slot; // "0000:00:02.0"
    std::filesystem::path dir;
    std::filesystem::path resolvedDir; // symbolic links followed; empty when that fails
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    std::uint16_t subsystemVendor = 0;
    std::uint16_t subsystemDevice = 0;
    std::uint8_t revision = 0;
    std::uint32_t classCode = 0; // base class, sub-class, programming interface
    bool hasAccelerator = false; // a driver published an accel node for it
};

// A node of /sys/class/accel and the device it belongs to.
struct AcceleratorNode {
    std::string name;
    std::filesystem::path parent; // resolved; empty when it cannot be resolved
    std::optional<std::string> modalias;
};

std::vector<AcceleratorNode> scanAccelerators();

// Devices of /sys/bus/pci/devices in address order; entries without readable
// vendor, device and class are left out.
std::vector<PciDevice> scanPciDevices(const std::vector<AcceleratorNode>& accelerators);

inline bool isDisplayController(const PciDevice& device) {
    return device.classCode >> 16 == 0x03;
}

// "PCI\VEN_8086&DEV_3E9B&SUBSYS_08AB1028&REV_02", the form device rules match against.
std::string pciHardwareId(const PciDevice& device);

// A short description from the vendor and the class, with names for graphics and
// neural-processing devices of the vendors that the hardware rules look for.
std::string pciDescription(const PciDevice& device);

// The version of the driver module bound to the device, when the module has one.
std::optional<std::string> pciDriverVersion(const PciDevice& device);

} // namespace lumora::sysinfo
