// The processor architecture of the running system and its processor count.
#pragma once

#include <string_view>

namespace lumora::sysinfo {

enum class Architecture { X86, Arm, Itanium, X64, Arm64, Unknown };

// From a machine name as uname reports it ("x86_64", "aarch64", "armv7l", "i686").
Architecture architectureOf(std::string_view machine);

Architecture machineArchitecture();

bool is64Bit(Architecture architecture);

// Logical processors online.
unsigned logicalProcessorCount();

} // namespace lumora::sysinfo
