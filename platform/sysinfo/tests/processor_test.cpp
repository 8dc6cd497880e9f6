/*
 * Feeds different forms of /proc/cpuinfo to processorPackages, processorIdentity and coreCounts
 * and checks that they agree on what a package, a core and a thread are. A file that cannot be
 * read gives nullopt from all three, while a readable one with odd content gives a result with
 * single fields missing.
 */
#include "lumora/sysinfo/processor.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;
using fixture::FakeSysroot;

TEST(Processor, TwoPackagesGiveTwoObjectsAndCoresCountedPerPackage) {
    FakeSysroot tree;
    tree.write("/proc/cpuinfo", fixture::twoPackageCpuinfo());
    auto packages = processorPackages();
    ASSERT_TRUE(packages);
    ASSERT_EQ(packages->size(), 2u);
    for (const auto& package : *packages) {
        EXPECT_EQ(package.name, "Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz");
        EXPECT_EQ(package.vendorId, "GenuineIntel");
        EXPECT_EQ(package.description, "Intel64 Family 6 Model 85 Stepping 4");
        // Four records in a package carry two distinct core ids, hence 2 cores and 4 threads.
        EXPECT_EQ(package.cores, 2);
        EXPECT_EQ(package.threads, 4);
        EXPECT_EQ(package.maxClockMHz, 2095); // no cpufreq: "cpu MHz", truncated
    }
    // Core ids repeat across packages; the pair tells them apart.
    auto counts = coreCounts();
    ASSERT_TRUE(counts);
    // The distinct pairs are (0,0), (0,1), (1,0) and (1,1); counting core ids alone would give 2.
    EXPECT_EQ(counts->physical, 4);
    EXPECT_EQ(counts->logical, 8);
}

TEST(Processor, CpufreqMaximumIsPreferredToTheCurrentClock) {
    FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto identity = processorIdentity();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->name, "11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz");
    // From 4700000 kHz in cpufreq; the "cpu MHz" line would have given 1190.
    EXPECT_EQ(identity->mhz, 4700);
    auto counts = coreCounts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->physical, 4);
    EXPECT_EQ(counts->logical, 8);
}

TEST(Processor, RecordsWithoutTopologyOrNameStillCount) {
    FakeSysroot tree;
    // An older ARM kernel: the name in a block of its own, no core ids, no clock.
    tree.write("/proc/cpuinfo", "Processor\t: ARMv7 Processor rev 4 (v7l)\n\n"
                                "processor\t: 0\nBogoMIPS\t: 38.40\n\n"
                                "processor\t: 1\nBogoMIPS\t: 38.40\n\n"
                                "Hardware\t: BCM2835\n");
    auto identity = processorIdentity();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->name, "ARMv7 Processor rev 4 (v7l)");
    EXPECT_EQ(identity->mhz, std::nullopt);
    // Without core ids each processor record counts as a core. The blocks holding just a name or
    // the hardware add nothing.
    EXPECT_EQ(coreCounts()->physical, 2);
    auto packages = processorPackages();
    ASSERT_EQ(packages->size(), 1u);
    EXPECT_EQ(packages->front().description, std::nullopt);
    EXPECT_EQ(packages->front().maxClockMHz, std::nullopt);
}

TEST(Processor, UnreadableOrOddFilesGiveNoValueNotACrash) {
    FakeSysroot tree;
    EXPECT_EQ(processorIdentity(), std::nullopt);
    EXPECT_EQ(coreCounts(), std::nullopt);
    EXPECT_EQ(processorPackages(), std::nullopt);
    tree.write("/proc/cpuinfo", "garbage without colons\n\n: : :\nprocessor : x\ncpu MHz : -5\n");
    auto identity = processorIdentity();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->name, std::nullopt);
    // "x" is not a processor number, so that record is not counted, though the file was readable
    // and an identity exists.
    EXPECT_EQ(coreCounts()->logical, 0);
    // 1e300 parses as a floating-point number but does not fit an integer clock rate.
    tree.write("/proc/cpuinfo", "processor : 0\ncpu MHz : 1e300\n");
    EXPECT_EQ(processorIdentity()->mhz, std::nullopt);
}
