// The machine description written into the log at every start, and the small
// system queries behind it.
#pragma once

#include <cstdint>
#include <string>

namespace utils {

struct OsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};

bool isRunAsAdministrator();
// Total and available physical memory in MiB.
void getMemoryStatus(std::uint64_t& totalMiB, std::uint64_t& availableMiB);
// Counted once per process; false when the processor facts cannot be read.
bool getProcessorCores(int& physical, int& logical);
// Values that cannot be read are left as they were.
void getCpuInfo(std::string& name, int& mhz);
// The kernel's release numbers (major.minor.patch), read once.
OsVersion getWindowsVersion();
// The distribution's name, and the version as "major.minor(build)".
void getWindowsName(std::string& name, std::string& versionText);
// Compared as one version number, most significant part first.
bool isWindowsVersionAtLeast(int major, int minor, int build);
// The system's model name, "" when unknown.
std::string getSystemModel();

// Ten info lines with the function name "utils::PrintSystemInfo".
void PrintSystemInfo();

} // namespace utils
