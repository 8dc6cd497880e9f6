// A temporary fixture tree standing for the system root, written file by file from
// test code, and made the root for as long as the object lives.
#pragma once

#include "lumora/testing/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora::sysinfo::testing {

struct PciSpec {
    std::string slot; // "0000:00:02.0"
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    std::uint32_t classCode = 0;
    std::uint16_t subsystemVendor = 0;
    std::uint16_t subsystemDevice = 0;
    std::uint8_t revision = 0;
    std::string driver;        // bound driver module, "" for none
    std::string driverVersion; // the module's version, "" for none
};

class FakeSysroot {
public:
    FakeSysroot();
    ~FakeSysroot();
    FakeSysroot(const FakeSysroot&) = delete;
    FakeSysroot& operator=(const FakeSysroot&) = delete;

    const std::filesystem::path& root() const { return m_dir.path(); }

    // Paths are absolute system paths ("/proc/cpuinfo"), placed below the root.
    void write(std::string_view path, std::string_view content);
    void makeFolder(std::string_view path);
    // A relative link, as sysfs has them.
    void link(std::string_view path, std::string_view target);
    void remove(std::string_view path);

    // The device under /sys/devices/pci0000:00 with its /sys/bus/pci/devices link.
    void addPci(const PciSpec& spec);
    // An accel node published by the driver of a PCI device.
    void addAccel(std::string_view name, std::string_view pciSlot);

private:
    std::filesystem::path place(std::string_view path) const;

    lumora::test::TempDir m_dir;
};

// Ready-made trees.
// A laptop: one Intel package (4 cores, 8 threads, 4.7 GHz maximum), an Intel iGPU
// then an NVIDIA GPU, an AMD NPU (VEN_1022&DEV_1502) with its accel node, a
// discharging battery at 57 %, 16 GiB of memory, DMI and os-release files.
void buildLaptop(FakeSysroot& tree);
// A two-package server processor file (2 x 2 cores x 2 threads).
std::string twoPackageCpuinfo();

} // namespace lumora::sysinfo::testing
