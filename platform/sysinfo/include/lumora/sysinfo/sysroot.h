// The directory that stands for "/" when machine facts are read from files.
//
// Production reads the real system ("/"). The environment variable LUMORA_SYSROOT
// (read once, at first use) or setSysRoot moves it, so tests and the report tool can
// read a fixture tree of fake /proc, /sys and /etc files instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace lumora::sysinfo {

std::filesystem::path sysRoot();

// An empty path returns to LUMORA_SYSROOT or "/".
void setSysRoot(const std::filesystem::path& root);

// Grows whenever setSysRoot is called, so facts cached for one root can be dropped.
std::uint64_t sysRootGeneration();

// An absolute system path ("/proc/cpuinfo") placed below the root.
std::filesystem::path systemPath(std::string_view absolutePath);

} // namespace lumora::sysinfo
