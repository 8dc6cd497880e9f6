/*
 * Sends queries through execWmiQuery against fixture trees and checks statuses, objects and
 * properties. The status tells a malformed query, an unknown class and a failed source apart,
 * while a class that finds nothing answers kWmiOk with no objects. Most expected values come
 * straight from buildLaptop, so a change there has to be matched here. Two loops run over kClasses
 * to check rules that hold for all the classes listed.
 */
#include "lumora/sysinfo/sysroot.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"
#include "lumora/sysinfo/wmi.h"

#include <gtest/gtest.h>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;

namespace {

// A missing property or one of another type throws, which fails the test. The reference is valid
// as long as the object lives.
const std::string& text(const WmiObject& object, const char* name) {
    return std::get<std::string>(object.at(name));
}

std::int32_t number(const WmiObject& object, const char* name) {
    return std::get<std::int32_t>(object.at(name));
}

// A class added to the service has to be added here as well, or the loops below will not cover its
// serial numbers and its answer on an empty root.
const char* const kClasses[] = {
    "Win32_Processor", "Win32_VideoController", "Win32_OperatingSystem", "Win32_PhysicalMemory",
    "Win32_BIOS",      "Win32_BaseBoard",       "Win32_DiskDrive"};

} // namespace

TEST(Wmi, ConnectsOnlyToTheOneNamespaceOfAnExistingRoot) {
    fixture::FakeSysroot tree;
    EXPECT_EQ(connectWmi("ROOT\\CIMV2"), kWmiOk);
    EXPECT_EQ(connectWmi("root\\cimv2"), kWmiOk);
    EXPECT_EQ(connectWmi("ROOT\\WMI"), kWmiInvalidNamespace);
    // Moves the root to a folder that does not exist; the tree's destructor resets it at the end.
    setSysRoot(tree.root() / "missing");
    EXPECT_EQ(connectWmi("ROOT\\CIMV2"), kWmiServerUnavailable);
}

TEST(Wmi, QueryFormAndClassAreChecked) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    // Keywords and class names match in any case. The queries after it fail on a column list, a
    // WHERE clause and a missing class name, and the last is well formed but names an unknown
    // class.
    EXPECT_EQ(execWmiQuery("select * from win32_processor").status, kWmiOk);
    EXPECT_EQ(execWmiQuery("SELECT Name FROM Win32_Processor").status, kWmiInvalidQuery);
    EXPECT_EQ(execWmiQuery("SELECT * FROM Win32_Processor WHERE x").status, kWmiInvalidQuery);
    EXPECT_EQ(execWmiQuery("SELECT * FROM").status, kWmiInvalidQuery);
    EXPECT_EQ(execWmiQuery("SELECT * FROM Win32_Fan").status, kWmiInvalidClass);
}

TEST(Wmi, ProcessorsOnePerPackageAndFailureWithoutCpuinfo) {
    fixture::FakeSysroot tree;
    // Runs before cpuinfo is written: the processor class reports failure instead of an empty
    // list.
    EXPECT_EQ(execWmiQuery("SELECT * FROM Win32_Processor").status, kWmiFailed);
    tree.write("/proc/cpuinfo", fixture::twoPackageCpuinfo());
    auto result = execWmiQuery("SELECT * FROM Win32_Processor");
    ASSERT_EQ(result.status, kWmiOk);
    ASSERT_EQ(result.objects.size(), 2u);
    const auto& first = result.objects[0];
    EXPECT_EQ(text(first, "Name"), "Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz");
    EXPECT_EQ(text(first, "Manufacturer"), "GenuineIntel");
    EXPECT_EQ(number(first, "NumberOfCores"), 2);
    EXPECT_EQ(number(first, "ThreadCount"), 4);
    EXPECT_EQ(number(first, "MaxClockSpeed"), 2095);
}

TEST(Wmi, VideoControllersAreTheDisplayClassDevices) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto result = execWmiQuery("SELECT * FROM Win32_VideoController");
    // The laptop has four PCI devices. Classes 0x030000 and 0x030200 share the display base class
    // 03; the bridge and the NPU are left out.
    ASSERT_EQ(result.objects.size(), 2u);
    EXPECT_EQ(text(result.objects[0], "Name"), "Intel(R) Graphics");
    // The hardware id, a backslash and the PCI slot, which would keep two identical cards apart.
    EXPECT_EQ(text(result.objects[0], "PNPDeviceID"), "PCI\\VEN_8086&DEV_9A49&SUBSYS_0A1F1028&REV_01\\0000:00:02.0");
    EXPECT_FALSE(result.objects[0].contains("DriverVersion")); // the module has no version
    EXPECT_EQ(text(result.objects[1], "Name"), "NVIDIA Graphics");
    EXPECT_EQ(text(result.objects[1], "DriverVersion"), "550.54.14");
}

TEST(Wmi, SystemClassesFromOsReleaseDmiAndBlockDevices) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto os = execWmiQuery("SELECT * FROM Win32_OperatingSystem").objects;
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(text(os[0], "Caption"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(text(os[0], "Version"), "12");
    EXPECT_EQ(text(os[0], "BuildNumber"), "6.1.0-18-amd64");
    auto bios = execWmiQuery("SELECT * FROM Win32_BIOS").objects;
    ASSERT_EQ(bios.size(), 1u);
    // Rearranged from "03/14/2023" in the bios_date file.
    EXPECT_EQ(text(bios[0], "ReleaseDate"), "20230314000000.000000+000");
    auto board = execWmiQuery("SELECT * FROM Win32_BaseBoard").objects;
    EXPECT_EQ(text(board[0], "Product"), "0R6JFH");
    auto memory = execWmiQuery("SELECT * FROM Win32_PhysicalMemory").objects;
    ASSERT_EQ(memory.size(), 1u);
    // 16777216 kB * 1024. The byte count is text, as it would not fit the 32-bit integers that
    // number() reads.
    EXPECT_EQ(text(memory[0], "Capacity"), "17179869184");
    auto disks = execWmiQuery("SELECT * FROM Win32_DiskDrive").objects;
    ASSERT_EQ(disks.size(), 1u); // loop0 has no device behind it
    // The model file pads the name with spaces, which must be gone here.
    EXPECT_EQ(text(disks[0], "Caption"), "PC SN730 NVMe WDC 512GB");
    // 1000215216 sectors of 512 bytes.
    EXPECT_EQ(text(disks[0], "Size"), "512110190592");
}

TEST(Wmi, IdentifyingValuesAreNeverCollected) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    for (const char* name : kClasses) {
        auto result = execWmiQuery(std::string("SELECT * FROM ") + name);
        ASSERT_EQ(result.status, kWmiOk) << name;
        for (const auto& object : result.objects) {
            // Property names are checked as well as values, since a serial number from another
            // source would not carry the marker.
            EXPECT_FALSE(object.contains("SerialNumber")) << name;
            EXPECT_FALSE(object.contains("RegisteredUser")) << name;
            EXPECT_FALSE(object.contains("ProcessorId")) << name;
            for (const auto& [property, value] : object) {
                // The marker is text, so integer properties need no search.
                if (const auto* s = std::get_if<std::string>(&value)) {
                    EXPECT_EQ(s->find("SHOULD-NOT-APPEAR"), std::string::npos) << name << "." << property;
                }
            }
        }
    }
}

TEST(Wmi, AnEmptyRootAnswersEveryClassButTheProcessorsWithoutFailing) {
    fixture::FakeSysroot tree;
    for (const char* name : kClasses) {
        auto status = execWmiQuery(std::string("SELECT * FROM ") + name).status;
        // Processors are the exception because their data comes from cpuinfo, which an empty root
        // does not have.
        EXPECT_EQ(status, std::string(name) == "Win32_Processor" ? kWmiFailed : kWmiOk) << name;
    }
    // kWmiOk alone would not show that no blank object was made up for absent firmware or graphics
    // hardware.
    EXPECT_TRUE(execWmiQuery("SELECT * FROM Win32_BIOS").objects.empty());
    EXPECT_TRUE(execWmiQuery("SELECT * FROM Win32_VideoController").objects.empty());
}
