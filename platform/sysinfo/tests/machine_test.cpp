/*
 * Checks the mapping from machine names to architectures, where near misses such as "i786" and the
 * empty name give Unknown.
 */
#include "lumora/sysinfo/machine.h"

#include <gtest/gtest.h>

using namespace lumora::sysinfo;

TEST(Machine, ArchitectureFromMachineNames) {
    const std::pair<const char*, Architecture> cases[] = {
        {"x86_64", Architecture::X64},      {"i686", Architecture::X86},     {"i386", Architecture::X86},
        {"aarch64", Architecture::Arm64},   {"armv7l", Architecture::Arm},   {"ia64", Architecture::Itanium},
        {"riscv64", Architecture::Unknown}, {"i786", Architecture::Unknown}, {"", Architecture::Unknown},
    };
    for (const auto& [machine, expected] : cases)
        EXPECT_EQ(architectureOf(machine), expected) << machine;
    // The count depends on the machine running the test, so a lower bound is checked.
    EXPECT_GE(logicalProcessorCount(), 1u);
}
