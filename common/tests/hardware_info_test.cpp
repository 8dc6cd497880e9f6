#include "lumora/sysinfo/sysroot.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"
#include "rinvo/hardware_info.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

using Rinvo::HardwareInfo;
namespace fixture = lumora::sysinfo::testing;
using Indexes = std::vector<std::int32_t>;

namespace {

const wchar_t* const kLaptopReport =
    L"Power:\tDC, Battery High : No\n"
    L"processor:11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz , frequency(MHz):4700, Physical Cores:4 , "
    L"Logical Cores:8\n"
    L"Memory(MB) Total:16384 , Free:8192\n"
    L"Processor:\n"
    L"\t0. name:11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz, desc : Intel64 Family 6 Model 140 Stepping 1, "
    L"manufacturer : GenuineIntel, numberOfCores : 4, processID : , threadCount : 8, maxClockSpeed : 4.7\n"
    L"Video Controller:\n"
    L"\t0. name:Intel(R) Graphics,deviceID:PCI\\VEN_8086&DEV_9A49&SUBSYS_0A1F1028&REV_01\\0000:00:02.0,"
    L"desc:Intel(R) Graphics,driverVersion:\n"
    L"\t1. name:NVIDIA Graphics,deviceID:PCI\\VEN_10DE&DEV_1F95&SUBSYS_0A1F1028&REV_A1\\0000:01:00.0,"
    L"desc:NVIDIA Graphics,driverVersion:550.54.14\n"
    L"NPU Info:\n"
    L"\t3. name:,deviceID:PCI\\VEN_1022&DEV_1502&SUBSYS_15021022&REV_00,desc:AMD IPU Device, Type:1\n";

// Collects with force, returning what the collection wrote to standard output.
std::string collect() {
    ::testing::internal::CaptureStdout();
    HardwareInfo::instance().collectProcessorInfo(true);
    return ::testing::internal::GetCapturedStdout();
}

} // namespace

TEST(HardwareInfo, LaptopReportListsAndDiagnostics) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    EXPECT_EQ(collect(), "") << "a normal collection writes nothing to the console";
    auto& info = HardwareInfo::instance();
    EXPECT_EQ(info.toString(), kLaptopReport);
    EXPECT_EQ(info.getIntelCpus(), Indexes{0});
    EXPECT_EQ(info.getAmdCpus(), Indexes{});
    EXPECT_EQ(info.getIntelGpus(), Indexes{0});
    EXPECT_EQ(info.getNvidiaGpus(), Indexes{1});
    EXPECT_EQ(info.getAmdGpus(), Indexes{});
    EXPECT_EQ(info.getAppleGpus(), Indexes{});
    EXPECT_EQ(info.getAmdIpus(), Indexes{3});
    EXPECT_EQ(info.getIntelVpus(), Indexes{});
    EXPECT_EQ(info.getCpuMHz(), 4700);
    EXPECT_EQ(info.getTotalMemoryMB(), 16384);
    EXPECT_EQ(info.power.acLineStatus, 0);
    EXPECT_EQ(info.power.batteryLifePercent, 57);
}

TEST(HardwareInfo, ReportFollowsThePowerStateOfTheMoment) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    collect();
    tree.write("/sys/class/power_supply/AC/online", "1\n");
    tree.write("/sys/class/power_supply/BAT0/status", "Full\n");
    tree.write("/sys/class/power_supply/BAT0/energy_now", "50000000\n");
    auto report = HardwareInfo::instance().toString();
    EXPECT_EQ(report.substr(0, report.find(L'\n')), L"Power:\tAC, Battery High : Yes");
}

TEST(HardwareInfo, NpuRulesOverAllDevices) {
    fixture::FakeSysroot tree;
    tree.addPci({"0000:00:02.0", 0x8086, 0x9a49, 0x030000, 0, 0, 0, "", ""});         // Intel, neither word
    tree.addPci({"0000:00:0b.0", 0x8086, 0x7d1d, 0x120000, 0x8086, 0, 0x04, "", ""}); // Intel NPU
    tree.addPci({"0000:c5:00.1", 0x1022, 0x17f0, 0x118000, 0x1022, 0x17f0, 0x10, "", ""});
    tree.addAccel("accel0", "0000:c5:00.1"); // "AMD IPU Device", but not DEV_1502
    tree.addPci({"0000:c6:00.1", 0x1022, 0x1502, 0x118000, 0x1022, 0x1502, 0x00, "", ""});
    tree.addAccel("accel1", "0000:c6:00.1");
    auto& info = HardwareInfo::instance();
    info.npus.clear();
    EXPECT_EQ(info.scanNpuDevices(), 0);
    ASSERT_EQ(info.npus.size(), 2u);
    EXPECT_EQ(info.npus[0].index, 1);
    EXPECT_EQ(info.npus[0].kind, Rinvo::kNpuIntelVpu);
    EXPECT_EQ(info.npus[0].description, L"Intel(R) AI Boost NPU");
    EXPECT_EQ(info.npus[0].hardwareId, L"PCI\\VEN_8086&DEV_7D1D&SUBSYS_00008086&REV_04");
    EXPECT_EQ(info.npus[1].index, 3);
    EXPECT_EQ(info.npus[1].kind, Rinvo::kNpuAmdIpu);
    EXPECT_EQ(info.getIntelVpus(), Indexes{0 + 1});
    EXPECT_EQ(info.getAmdIpus(), Indexes{3});
    // Scanning again appends.
    info.scanNpuDevices();
    EXPECT_EQ(info.npus.size(), 4u);
}

TEST(HardwareInfo, VendorCodesFromNames) {
    struct Case {
        const wchar_t* name;
        std::int32_t cpu, gpu;
    };
    const Case cases[] = {
        {L"Intel(R) Core(TM) i7", Rinvo::kCpuVendorIntel, Rinvo::kGpuVendorIntel},
        {L"AMD Ryzen 7 7840U", Rinvo::kCpuVendorAmd, Rinvo::kGpuVendorAmd},
        {L"Radeon by aMd", Rinvo::kCpuVendorAmd, Rinvo::kGpuVendorAmd},
        {L"ARM Cortex-A78", Rinvo::kCpuVendorArm, Rinvo::kGpuVendorOther},
        {L"NVIDIA GeForce RTX", Rinvo::kCpuVendorOther, Rinvo::kGpuVendorNvidia},
        {L"Apple M2", Rinvo::kCpuVendorOther, Rinvo::kGpuVendorApple},
        {L"Intel and AMD combo", Rinvo::kCpuVendorIntel, Rinvo::kGpuVendorIntel},
        {L"NVIDIA over AMD", Rinvo::kCpuVendorAmd, Rinvo::kGpuVendorNvidia},
        {L"Basic Display Adapter", Rinvo::kCpuVendorOther, Rinvo::kGpuVendorOther},
        {L"", Rinvo::kCpuVendorOther, Rinvo::kGpuVendorOther},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rinvo::processorVendorCode(c.name), c.cpu) << c.name;
        EXPECT_EQ(Rinvo::gpuVendorCode(c.name), c.gpu) << c.name;
    }
}

TEST(HardwareInfo, MissingFilesGiveDefaultsAndDiagnosticsNeverAnError) {
    fixture::FakeSysroot tree;
    auto output = collect();
    EXPECT_NE(output.find("GetProcessorInfo failed\n"), std::string::npos) << output;
    EXPECT_NE(output.find("GetProcessorCores failed;\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Query for xxx failed. Error code = 0x80041001\n"), std::string::npos) << output;
    auto& info = HardwareInfo::instance();
    EXPECT_EQ(info.physicalCores, 0);
    EXPECT_EQ(info.logicalCores, 0);
    EXPECT_EQ(info.totalMemoryMB, 0);
    EXPECT_EQ(info.freeMemoryMB, 0);
    EXPECT_TRUE(info.processors.empty());
    EXPECT_TRUE(info.npus.empty());
    EXPECT_EQ(info.power.acLineStatus, 1);
    EXPECT_EQ(info.power.batteryFlag, 128);
    // Without the root itself, the management connection fails.
    lumora::sysinfo::setSysRoot(tree.root() / "gone");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(info.collectVideoControllers());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not connect. Error code = 0x800706ba\n\n");
    EXPECT_TRUE(info.videoControllers.empty());
    EXPECT_EQ(info.scanNpuDevices(), ENOENT);
}

TEST(HardwareInfo, CollectionRunsOncePerProcessUnlessForced) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto& info = HardwareInfo::instance();
    collect();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(info.update(true));
    ::testing::internal::GetCapturedStdout();
    tree.remove("/proc");
    tree.remove("/sys/bus");
    ::testing::internal::CaptureStdout();
    info.collectProcessorInfo(false);
    EXPECT_TRUE(info.update(false));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(info.processors.size(), 1u);
    EXPECT_EQ(info.videoControllers.size(), 2u);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(info.update(true));
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(info.videoControllers.empty());
}

TEST(HardwareInfo, InstanceIsOneObjectForAllThreads) {
    std::vector<HardwareInfo*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &HardwareInfo::instance(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<HardwareInfo*>(seen.begin(), seen.end()).size(), 1u);
}

// The real machine: whatever it has, collection works and the lists agree with it.
TEST(HardwareInfo, ThisMachine) {
    lumora::sysinfo::setSysRoot({});
    ASSERT_EQ(lumora::sysinfo::sysRoot(), "/") << "LUMORA_SYSROOT is set";
    auto output = collect();
    // A processor clock may be unknown on some machines; the rest must be readable.
    EXPECT_EQ(output.find("GetProcessorCores failed"), std::string::npos) << output;
    EXPECT_EQ(output.find("Query for"), std::string::npos) << output;
    EXPECT_EQ(output.find("Could not connect"), std::string::npos) << output;
    auto& info = HardwareInfo::instance();
    EXPECT_GT(info.logicalCores, 0);
    EXPECT_GE(info.logicalCores, info.physicalCores);
    EXPECT_GT(info.totalMemoryMB, 0);
    EXPECT_FALSE(info.processors.empty());
    int displays = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/sys/bus/pci/devices", error), end; !error && it != end; ++it) {
        std::ifstream file(it->path() / "class");
        std::string code;
        if (file >> code && code.rfind("0x03", 0) == 0)
            ++displays;
    }
    EXPECT_EQ(info.videoControllers.size(), static_cast<std::size_t>(displays));
    if (displays == 0) {
        EXPECT_TRUE(info.getIntelGpus().empty());
        EXPECT_TRUE(info.getNvidiaGpus().empty());
        EXPECT_TRUE(info.getAmdGpus().empty());
        EXPECT_TRUE(info.getAppleGpus().empty());
    }
    EXPECT_FALSE(info.toString().empty());
}
