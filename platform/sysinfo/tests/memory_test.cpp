/*
 * Checks how memoryInfo turns the kB figures of a fixture /proc/meminfo into bytes, and that a
 * missing or malformed file gives no value.
 */
#include "lumora/sysinfo/memory.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;

TEST(Memory, ReadsTotalAndAvailableInBytes) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto memory = memoryInfo();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->totalBytes, 16ull << 30);
    EXPECT_EQ(memory->availableBytes, 8ull << 30);
}

TEST(Memory, FallsBackToFreeMemoryAndRejectsBrokenFiles) {
    fixture::FakeSysroot tree;
    EXPECT_EQ(memoryInfo(), std::nullopt);
    // A prefix match on MemTotalX would give 5 kB. MemAvailable is left out, so MemFree has to
    // stand in.
    tree.write("/proc/meminfo", "MemTotalX: 5 kB\nMemTotal: 2048 kB\nMemFree: 1024 kB\n");
    auto memory = memoryInfo();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->totalBytes, 2048u * 1024);
    EXPECT_EQ(memory->availableBytes, 1024u * 1024);
    tree.write("/proc/meminfo", "MemTotal: lots kB\n");
    EXPECT_EQ(memoryInfo(), std::nullopt);
    // About 1e20, more than 64 bits can hold.
    tree.write("/proc/meminfo", "MemTotal: 99999999999999999999 kB\n");
    EXPECT_EQ(memoryInfo(), std::nullopt);
}
