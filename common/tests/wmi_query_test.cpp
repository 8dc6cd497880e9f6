/*
 * Checks WmiQuery, which connects in its constructor and then answers each request with records
 * filled from the system tree. Each test that queries therefore sets up its FakeSysroot before it
 * creates the WmiQuery. Failures to connect or to query arrive as WMIC_ERROR, whose text ends in a
 * hexadecimal code. The record tests pin the unit conversions, the fields that stay empty, and the
 * way a property missing from one object keeps the value of the object before it.
 */
#include "lumora/sysinfo/sysroot.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"
#include "lumora/sysinfo/wmi.h"
#include "rinvo/wmi_query.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Rinvo::WMIC_ERROR;
using Rinvo::WmiQuery;
namespace fixture = lumora::sysinfo::testing;

namespace {

// Runs the action and returns the message of the WMIC_ERROR it throws. The fallback text keeps a
// call that throws nothing apart from one with an empty message; other exception types pass
// through and fail the test.
std::string failureText(const std::function<void()>& action) {
    try {
        action();
    } catch (const WMIC_ERROR& error) {
        return error.what();
    }
    return "(no error)";
}

// Two video controllers, the second without a driver version, then a third with one.
void writeThreeControllers(fixture::FakeSysroot& tree) {
    tree.addPci({"0000:00:02.0", 0x8086, 0x9a49, 0x030000, 0, 0, 0, "xe", "1.2.3"});
    tree.addPci({"0000:01:00.0", 0x10de, 0x1f95, 0x030200, 0, 0, 0, "", ""});
    tree.addPci({"0000:02:00.0", 0x1002, 0x73df, 0x030000, 0, 0, 0, "vendor_gpu", "9.9"});
}

} // namespace

// Connecting is a diagnostic for the log, not for the console.
TEST(WmiQuery, ConnectsWithoutWritingToTheConsole) {
    fixture::FakeSysroot tree;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    { WmiQuery wmi; }
    // The object is already destroyed at this point, so output from its destructor would be
    // noticed too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(WmiQuery, FailuresRaiseTheComposedTexts) {
    fixture::FakeSysroot tree;
    {
        WmiQuery wmi;
        // The "xxx" is literally part of the message, which does not name the class. Only the code
        // tells an unknown class from one that cannot be answered.
        EXPECT_EQ(failureText([&] { wmi.query(L"Win32_Fan"); }), "Query for xxx failed. Error code = 0x80041010\n");
        // No processor facts: the class cannot be answered.
        EXPECT_EQ(failureText([&] { wmi.getProcessors(); }), "Query for xxx failed. Error code = 0x80041001\n");
    }
    // Connecting is what fails on a missing root, so the constructor alone must throw, before any
    // query.
    lumora::sysinfo::setSysRoot(tree.root() / "no-such-root");
    EXPECT_EQ(failureText([] { WmiQuery wmi; }), "Could not connect. Error code = 0x800706ba\n");
}

TEST(WmiQuery, ErrorTypeKeepsItsMessage) {
    WMIC_ERROR fromC("step failed");
    // The temporary string is gone after this statement, so the error has to hold its own copy of
    // the text.
    WMIC_ERROR fromString(std::string("other"));
    WMIC_ERROR copy(fromC);
    EXPECT_STREQ(copy.what(), "step failed");
    EXPECT_STREQ(fromString.what(), "other");
    // Callers may catch std::exception, so what() must give the same message through the base
    // class.
    const std::exception& base = fromString;
    EXPECT_STREQ(base.what(), "other");
}

TEST(WmiQuery, TwoPackagesGiveTwoProcessorRecordsWithClockInGHz) {
    fixture::FakeSysroot tree;
    tree.write("/proc/cpuinfo", fixture::twoPackageCpuinfo());
    // The file holds kilohertz, so 2995000 becomes 2.995 GHz. It is written for cpu0 only, and the
    // second package must still report its own 2.095 and not this value.
    tree.write("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "2995000\n");
    WmiQuery wmi;
    auto processors = wmi.getProcessors();
    ASSERT_EQ(processors.size(), 2u);
    EXPECT_EQ(processors[0].name, L"Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz");
    EXPECT_EQ(processors[0].description, L"Intel64 Family 6 Model 85 Stepping 4");
    EXPECT_EQ(processors[0].manufacturer, L"GenuineIntel");
    EXPECT_EQ(processors[0].numberOfCores, 2);
    EXPECT_EQ(processors[0].threadCount, 4);
    EXPECT_DOUBLE_EQ(processors[0].maxClockSpeed, 2.995);
    EXPECT_DOUBLE_EQ(processors[1].maxClockSpeed, 2.095);
    EXPECT_EQ(processors[1].processId, L""); // never collected
}

TEST(WmiQuery, MissingPropertyKeepsTheValueOfThePreviousObject) {
    {
        fixture::FakeSysroot tree;
        // A single controller without a driver version: there is no earlier object to take one
        // from, so the field stays empty.
        tree.addPci({"0000:01:00.0", 0x10de, 0x1f95, 0x030200, 0, 0, 0, "", ""});
        WmiQuery wmi;
        auto controllers = wmi.getVideoControllers();
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0].driverVersion, L"");
    }
    {
        fixture::FakeSysroot tree;
        writeThreeControllers(tree);
        WmiQuery wmi;
        auto controllers = wmi.getVideoControllers();
        ASSERT_EQ(controllers.size(), 3u);
        EXPECT_EQ(controllers[0].driverVersion, L"1.2.3");
        EXPECT_EQ(controllers[1].name, L"NVIDIA Graphics");
        // This controller has no driver version of its own; the text is left over from the first
        // one. The result thus depends on the order of the objects, and the third controller's own
        // value replaces it again.
        EXPECT_EQ(controllers[1].driverVersion, L"1.2.3");
        EXPECT_EQ(controllers[2].driverVersion, L"9.9");
    }
}

TEST(WmiQuery, CapacitiesInWholeGigabytes) {
    // Bytes are divided by 2^30 and rounded down: 17179869184 is exactly 16 units, and one byte
    // short of a full unit gives 0.
    const std::pair<const char*, std::uint64_t> cases[] = {{"17179869184", 16}, {"1073741823", 0}, {"1073741824", 1}};
    for (const auto& [bytes, expected] : cases) {
        fixture::FakeSysroot tree;
        // A count without the "kB" unit is taken in bytes.
        tree.write("/proc/meminfo", std::string("MemTotal: ") + bytes + "\n");
        WmiQuery wmi;
        auto modules = wmi.getPhysicalMemory();
        ASSERT_EQ(modules.size(), 1u);
        EXPECT_EQ(modules[0].capacity, expected) << bytes;
        EXPECT_EQ(modules[0].name, L"Physical Memory");
    }
}

TEST(WmiQuery, SystemRecordsAndNoSerialNumbers) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    WmiQuery wmi;
    auto os = wmi.getOperatingSystem();
    EXPECT_EQ(os.caption, L"Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(os.osArchitecture, L"64-bit");
    // Fields such as the registered user and the serial numbers are left empty and raise no error.
    EXPECT_EQ(os.registeredUser, L"");
    EXPECT_EQ(os.serialNumber, L"");
    auto bios = wmi.getBios();
    // The CIM datetime form: year, month and day, then the time of day, microseconds and the
    // offset from UTC in minutes. Everything after the day is zero here.
    EXPECT_EQ(bios.releaseDate, L"20230314000000.000000+000");
    EXPECT_EQ(bios.serialNumber, L"");
    auto board = wmi.getBaseBoard();
    EXPECT_EQ(board.name, L"Base Board");
    EXPECT_EQ(board.version, L"A00");
    EXPECT_EQ(board.serialNumber, L"");
    auto disks = wmi.getDiskDrives();
    ASSERT_EQ(disks.size(), 1u);
    // For comparison, 512 * 10^9 bytes divided by 2^30 and rounded down is 476.
    EXPECT_EQ(disks[0].size, 476u);
    EXPECT_EQ(disks[0].pnpDeviceId, L"BLOCK\\nvme0n1");
    EXPECT_EQ(disks[0].serialNumber, L"");
}
