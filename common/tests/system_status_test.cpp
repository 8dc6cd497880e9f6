/*
 * Checks the power, processor, memory, language and folder queries against small made-up system
 * trees. The queries take no root argument; they read whichever root is set, so a test constructs
 * a FakeSysroot first and writes files into it before calling. Results come back through a struct,
 * a return value or out parameters, and the out parameters are preset to odd values to show
 * whether a call wrote them. The architecture and language test is the exception, since it asks
 * about the running process.
 */
#include "lumora/sysinfo/sysroot.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"
#include "rinvo/system_folders.h"
#include "rinvo/system_status.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace fixture = lumora::sysinfo::testing;

namespace {

// Describes a battery by its type, status and capacity alone. No mains adapter is written, so the
// AC state can only follow from the status word.
void writeBattery(fixture::FakeSysroot& tree, const char* status, int capacity) {
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
    tree.write("/sys/class/power_supply/BAT0/status", std::string(status) + "\n");
    tree.write("/sys/class/power_supply/BAT0/capacity", std::to_string(capacity) + "\n");
}

} // namespace

TEST(PowerStatus, DesktopWithoutPowerSupplyEntriesIsOnAc) {
    fixture::FakeSysroot tree;
    auto status = Rinvo::getPowerStatus();
    EXPECT_EQ(status.acLineStatus, 1);
    EXPECT_EQ(status.batteryFlag, 128);
    // With no battery the percentage and both times have all bits set; zero would read as an empty
    // battery.
    EXPECT_EQ(status.batteryLifePercent, 255);
    EXPECT_EQ(status.systemStatusFlag, 0);
    EXPECT_EQ(status.batteryLifeTime, 0xFFFFFFFFu);
    EXPECT_EQ(status.batteryFullLifeTime, 0xFFFFFFFFu);
    EXPECT_TRUE(Rinvo::isOnACPower());
}

TEST(PowerStatus, DischargingBatteryIsOffAcWithItsPercentage) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto status = Rinvo::getPowerStatus();
    EXPECT_EQ(status.acLineStatus, 0);
    EXPECT_EQ(status.batteryLifePercent, 57);
    EXPECT_EQ(status.batteryFlag, 0); // between low and high
    EXPECT_EQ(status.batteryLifeTime, 10800u);
    // This agrees with the percentage: 10800 * 100 / 57 is 18947 when rounded down.
    EXPECT_EQ(status.batteryFullLifeTime, 18947u);
    EXPECT_FALSE(Rinvo::isOnACPower());
}

TEST(PowerStatus, BatteryFlagsByChargeAndCharging) {
    struct Case {
        const char* status;
        int capacity;
        std::uint8_t ac, flag;
    };
    // The flag is 1 from 67 percent up, 0 from 33 to 66, 2 from 5 to 32, and 4 alone at 4.
    // Charging adds 8, so 90 gives 8 + 1 = 9 and 20 gives 8 + 2 = 10. Full is on AC without the 8.
    const Case cases[] = {
        {"Discharging", 90, 0, 1}, {"Discharging", 67, 0, 1}, {"Discharging", 66, 0, 0}, {"Discharging", 33, 0, 0},
        {"Discharging", 32, 0, 2}, {"Discharging", 5, 0, 2},  {"Discharging", 4, 0, 4},  {"Charging", 90, 1, 9},
        {"Charging", 20, 1, 10},   {"Full", 100, 1, 1},       {"Unknown", 50, 255, 0},
    };
    for (const auto& c : cases) {
        fixture::FakeSysroot tree;
        writeBattery(tree, c.status, c.capacity);
        auto status = Rinvo::getPowerStatus();
        EXPECT_EQ(status.acLineStatus, c.ac) << c.status << " " << c.capacity;
        EXPECT_EQ(status.batteryFlag, c.flag) << c.status << " " << c.capacity;
        EXPECT_EQ(status.batteryLifePercent, c.capacity);
        // Only an AC state of 1 counts as on AC; the 255 of the "Unknown" row must give false.
        EXPECT_EQ(Rinvo::isOnACPower(), c.ac == 1);
    }
}

TEST(ProcessorStatus, NameAndClock) {
    fixture::FakeSysroot tree;
    std::wstring name = L"untouched";
    std::int32_t mhz = -1;
    // The tree is still empty: the call fails and leaves both arguments as they were.
    EXPECT_FALSE(Rinvo::GetProcessorInfo(name, mhz));
    EXPECT_EQ(name, L"untouched");
    fixture::buildLaptop(tree);
    EXPECT_TRUE(Rinvo::GetProcessorInfo(name, mhz));
    EXPECT_EQ(name, L"11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz");
    // The clock is not the 2.80GHz that appears in the name.
    EXPECT_EQ(mhz, 4700);
    // A name without a clock: false, but the name is kept.
    tree.write("/proc/cpuinfo", "processor : 0\nmodel name : Some CPU\n");
    tree.remove("/sys/devices/system/cpu");
    // Reset, or the 4700 from the earlier call would hide whether the failing call wrote the
    // clock.
    mhz = -1;
    EXPECT_FALSE(Rinvo::GetProcessorInfo(name, mhz));
    EXPECT_EQ(name, L"Some CPU");
    EXPECT_EQ(mhz, -1);
}

TEST(ProcessorStatus, CoreCountsOfEveryCoreRecordOnce) {
    {
        fixture::FakeSysroot tree;
        // 8 cores with 2 threads each.
        std::string cpuinfo;
        // Halving the processor number pairs the threads: 0 and 1 share core 0, 14 and 15 share
        // core 7.
        for (int p = 0; p < 16; ++p)
            cpuinfo +=
                "processor : " + std::to_string(p) + "\nphysical id : 0\ncore id : " + std::to_string(p / 2) + "\n\n";
        tree.write("/proc/cpuinfo", cpuinfo);
        std::int32_t physical = -1, logical = -1;
        EXPECT_TRUE(Rinvo::GetProcessorCores(physical, logical));
        EXPECT_EQ(physical, 8);
        EXPECT_EQ(logical, 16);
        // Counted once: a changed file is not read again.
        tree.write("/proc/cpuinfo", "processor : 0\n");
        EXPECT_TRUE(Rinvo::GetProcessorCores(physical, logical));
        EXPECT_EQ(physical, 8);
    }
    {
        // The counts kept for the tree above must not carry over; a new tree is counted afresh.
        fixture::FakeSysroot tree;
        // A hybrid processor: 6 cores with 2 threads, 8 with one.
        std::string cpuinfo;
        int p = 0;
        // These core ids are 0, 4 and so on up to 20, and the next loop uses 32 to 39. With such
        // gaps the cores must be counted as distinct ids, not taken from the highest: 6 + 8 = 14
        // cores and 6 * 2 + 8 = 20 threads.
        for (int core = 0; core < 6; ++core)
            for (int t = 0; t < 2; ++t)
                cpuinfo += "processor : " + std::to_string(p++) + "\ncore id : " + std::to_string(core * 4) + "\n\n";
        for (int core = 0; core < 8; ++core)
            cpuinfo += "processor : " + std::to_string(p++) + "\ncore id : " + std::to_string(32 + core) + "\n\n";
        tree.write("/proc/cpuinfo", cpuinfo);
        std::int32_t physical = 0, logical = 0;
        EXPECT_TRUE(Rinvo::GetProcessorCores(physical, logical));
        EXPECT_EQ(physical, 14);
        EXPECT_EQ(logical, 20);
    }
    {
        fixture::FakeSysroot tree;
        std::int32_t physical = -1, logical = -1;
        EXPECT_FALSE(Rinvo::GetProcessorCores(physical, logical));
        EXPECT_EQ(physical, 0);
        EXPECT_EQ(logical, 0);
        // The attempt is also made only once: after the first failure, later calls return true
        // with zero counts. A caller that needs real counts must check for zero as well.
        physical = logical = -1;
        EXPECT_TRUE(Rinvo::GetProcessorCores(physical, logical));
        EXPECT_EQ(physical, 0);
        EXPECT_EQ(logical, 0);
    }
}

TEST(ProcessorStatus, MemoryInMegabytes) {
    fixture::FakeSysroot tree;
    std::int32_t total = -1, free = -1;
    Rinvo::getMemoryStatus(total, free);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(free, 0);
    tree.write("/proc/meminfo", "MemTotal: 16318480 kB\nMemAvailable: 1023 kB\n");
    Rinvo::getMemoryStatus(total, free);
    // Kilobytes are divided by 1024 and rounded down: 16318480 / 1024 is just over 15936, and 1023
    // kB gives 0.
    EXPECT_EQ(total, 15936);
    EXPECT_EQ(free, 0);
}

TEST(SystemStatus, ArchitectureAndLanguagesOfThisProcess) {
    std::uint32_t processors = 0;
    auto name = Rinvo::getArchitectureName(processors);
#if defined(__x86_64__)
    EXPECT_EQ(name, "x64(AMD or Intel)");
#elif defined(__aarch64__)
    EXPECT_EQ(name, "ARM64");
#endif
    EXPECT_EQ(processors, static_cast<std::uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));

    const char* old = std::getenv("LC_ALL");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    auto languages = Rinvo::getUserUILanguages();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // pass the changed variable on to later tests. A variable that was unset is removed again, not
    // set to empty.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.back(), "de-DE");
}

TEST(SystemFolders, BelowTheRootAndEmptyWhenMissingOrTooLong) {
    {
        fixture::FakeSysroot tree;
        EXPECT_EQ(Rinvo::getFontsFolder(), "");
        EXPECT_EQ(Rinvo::getProgramFilesFolder(), "");
        tree.makeFolder("/usr/share/fonts");
        tree.makeFolder("/opt");
        EXPECT_EQ(Rinvo::getFontsFolder(), tree.root().string() + "/usr/share/fonts");
        EXPECT_EQ(Rinvo::getProgramFilesFolder(), tree.root().string() + "/opt");
        EXPECT_EQ(Rinvo::getWindowsFolder(), tree.root().string());
    }
    {
        fixture::FakeSysroot tree;
        // A root of 250 characters, whose fonts folder has 266.
        const std::string deep = "/" + std::string(250 - tree.root().string().size() - 1, 'a');
        // The folder does exist, so the empty result below comes from its length alone: 250 + 16 =
        // 266 characters.
        tree.makeFolder(deep + "/usr/share/fonts");
        lumora::sysinfo::setSysRoot(tree.root().string() + deep);
        EXPECT_EQ(Rinvo::getWindowsFolder(), tree.root().string() + deep);
        EXPECT_EQ(Rinvo::getFontsFolder(), "");
    }
}
