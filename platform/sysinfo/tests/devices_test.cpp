/*
 * Runs enumerateDevices on fixture trees and checks the order, names and ids it reports. PCI
 * devices come in address order, followed by accel nodes that belong to no PCI device. The names
 * matter most: a device is called an NPU or IPU because of its class or its accel node, and
 * generic names must not contain those words by accident. The tree has to be alive during the
 * call, since it supplies the system root.
 */
#include "lumora/sysinfo/devices.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;

namespace {

bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

} // namespace

TEST(Devices, LaptopDevicesInAddressOrderWithWindowsStyleIds) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto list = enumerateDevices();
    ASSERT_EQ(list.error, 0);
    ASSERT_EQ(list.devices.size(), 4u);
    EXPECT_EQ(list.devices[0].description, "Intel(R) Bridge");
    EXPECT_EQ(list.devices[1].description, "Intel(R) Graphics");
    // SUBSYS holds the subsystem device before the subsystem vendor: 0x0a1f and 0x1028 give
    // 0A1F1028. Hex digits are in upper case.
    EXPECT_EQ(list.devices[1].hardwareIds, std::vector<std::string>{"PCI\\VEN_8086&DEV_9A49&SUBSYS_0A1F1028&REV_01"});
    EXPECT_EQ(list.devices[2].description, "NVIDIA Graphics");
    EXPECT_EQ(list.devices[2].hardwareIds.front(), "PCI\\VEN_10DE&DEV_1F95&SUBSYS_0A1F1028&REV_A1");
    // The NPU is listed once, as its PCI device, although it also has an accel node.
    EXPECT_EQ(list.devices[3].description, "AMD IPU Device");
    EXPECT_EQ(list.devices[3].hardwareIds.front(), "PCI\\VEN_1022&DEV_1502&SUBSYS_15021022&REV_00");
    EXPECT_EQ(list.devices[3].friendlyName, std::nullopt);
}

TEST(Devices, NeuralProcessorsAreNamedOnlyWhenTheyAreOne) {
    fixture::FakeSysroot tree;
    // A processing accelerator of Intel, an AMD signal processor without a driver,
    // an AMD device whose driver published an accel node.
    tree.addPci({"0000:00:0b.0", 0x8086, 0x7d1d, 0x120000, 0x8086, 0x0000, 0x04, "", ""});
    tree.addPci({"0000:c4:00.1", 0x1022, 0x1502, 0x118000, 0x1022, 0x1502, 0x00, "", ""});
    // Same vendor and class as the device before it; the accel node added below makes the
    // difference in the expected names.
    tree.addPci({"0000:c5:00.1", 0x1022, 0x17f0, 0x118000, 0x1022, 0x17f0, 0x10, "", ""});
    tree.addAccel("accel0", "0000:c5:00.1");
    auto list = enumerateDevices();
    ASSERT_EQ(list.devices.size(), 3u);
    EXPECT_EQ(list.devices[0].description, "Intel(R) AI Boost NPU");
    EXPECT_EQ(list.devices[1].description, "AMD Signal processing controller");
    EXPECT_EQ(list.devices[2].description, "AMD IPU Device");
}

TEST(Devices, GenericNamesNeverLookLikeNeuralProcessors) {
    // Every base class of the vendors the NPU rules look for, without accel nodes.
    fixture::FakeSysroot tree;
    int slot = 0;
    for (std::uint16_t vendor : {0x8086, 0x1022, 0x1002}) {
        for (std::uint32_t base = 0; base <= 0x40; ++base) {
            // Base class 0x12 is the processing accelerator, where an NPU name is right, as the
            // test above shows for Intel.
            if (base == 0x12)
                continue;
            char name[32];
            // A PCI bus has 32 device numbers, so slot 33 becomes "0000:01:01.0". The counter runs
            // on across vendors to keep the addresses unique.
            std::snprintf(name, sizeof name, "0000:%02x:%02x.0", slot / 32, slot % 32);
            ++slot;
            // The shift puts the base class in the top byte of the 24-bit code: 0x03 becomes
            // 0x030000.
            tree.addPci({name, vendor, 0x1502, base << 16, 0, 0, 0, "", ""});
        }
    }
    for (const auto& device : enumerateDevices().devices) {
        const auto& text = device.description;
        EXPECT_FALSE(has(text, "Intel") && (has(text, "NPU") || has(text, "VPU"))) << text;
        EXPECT_FALSE(has(text, "AMD") && has(text, "IPU")) << text;
    }
}

TEST(Devices, AcceleratorsOutsidePciFollowThePciDevices) {
    fixture::FakeSysroot tree;
    tree.addPci({"0000:00:00.0", 0x1af4, 0x1045, 0xff0000, 0, 0, 0, "", ""});
    // Without PCI ids, the modalias text serves as the hardware id, with its line end removed.
    tree.write("/sys/devices/platform/fdab0000.npu/modalias", "of:NnpuT(null)Cexample,npu\n");
    tree.makeFolder("/sys/devices/platform/fdab0000.npu/accel/accel0");
    tree.link("/sys/devices/platform/fdab0000.npu/accel/accel0/device", "../../../fdab0000.npu");
    tree.link("/sys/class/accel/accel0", "../../devices/platform/fdab0000.npu/accel/accel0");
    auto list = enumerateDevices();
    ASSERT_EQ(list.devices.size(), 2u);
    EXPECT_EQ(list.devices[0].description, "Unassigned class");
    EXPECT_EQ(list.devices[1].description, "Processing accelerator");
    EXPECT_EQ(list.devices[1].hardwareIds, std::vector<std::string>{"of:NnpuT(null)Cexample,npu"});
}

TEST(Devices, BrokenEntriesAreSkippedAndNoSysIsAnError) {
    fixture::FakeSysroot tree;
    // Has to come before the first write, which would create /sys.
    EXPECT_EQ(enumerateDevices().error, ENOENT);
    tree.write("/sys/bus/pci/devices/0000:00:01.0/vendor", "0x8086\n"); // no device id, no class
    tree.write("/sys/bus/pci/devices/0000:00:02.0/vendor", "nonsense\n");
    // The other two files of this entry are well formed, so the vendor, which does not fit 16
    // bits, is the reason to skip it.
    tree.write("/sys/bus/pci/devices/0000:00:03.0/vendor", "0x123456\n"); // too wide for a vendor id
    tree.write("/sys/bus/pci/devices/0000:00:03.0/device", "0x0001\n");
    tree.write("/sys/bus/pci/devices/0000:00:03.0/class", "0x030000\n");
    tree.link("/sys/class/accel/accel9", "../../nowhere");
    auto list = enumerateDevices();
    EXPECT_EQ(list.error, 0);
    // The dangling accel node is kept, as a device of its own without ids.
    ASSERT_EQ(list.devices.size(), 1u);
    EXPECT_TRUE(list.devices[0].hardwareIds.empty());
}
