/*
 * Collects facts about the machine, the system and the program, and writes them to the log. The
 * getters can be used alone; PrintSystemInfo calls them in turn. An unknown fact does not stop the
 * rest: it comes out as zero, an empty text, a fallback name or an untouched argument, depending
 * on the getter.
 */
#include "lumora/shell/system_info.h"

#include "lumora/base/env_version.h"
#include "lumora/base/tagged_log.h"

#include "lumora/sysinfo/memory.h"
#include "lumora/sysinfo/processor.h"
#include "lumora/sysinfo/sysroot.h"

#include <QtGlobal>

#include <fstream>
#include <sstream>
#include <tuple>

#include <sys/utsname.h>
#include <unistd.h>

namespace utils {

namespace {

constexpr const char* kTag = "utils::PrintSystemInfo";

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks only must return here, since substr() throws for a start of npos.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A file that is missing or unreadable gives an empty string.
std::string readLine(const std::string& absolutePath) {
    std::ifstream in(lumora::sysinfo::systemPath(absolutePath));
    std::string line;
    std::getline(in, line);
    return trimmed(line);
}

std::string osReleaseName() {
    std::ifstream in(lumora::sysinfo::systemPath("/etc/os-release"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The line PRETTY_NAME="Some Linux" gives Some
            // Linux. Quotes go only as a pair, and the size check keeps a single quote character
            // from counting as both ends.
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return "Linux";
}

} // namespace

bool isRunAsAdministrator() {
    return ::geteuid() == 0;
}

void getMemoryStatus(std::uint64_t& totalMiB, std::uint64_t& availableMiB) {
    const auto memory = lumora::sysinfo::memoryInfo();
    // Shifting by 20 turns bytes into MiB, rounded down: 8589934592 bytes give 8192. Both values
    // are 0 if the memory cannot be read.
    totalMiB = memory ? memory->totalBytes >> 20 : 0;
    availableMiB = memory ? memory->availableBytes >> 20 : 0;
}

bool getProcessorCores(int& physical, int& logical) {
    // Function-static: the first use from two threads at once still counts once.
    static const auto counts = lumora::sysinfo::coreCounts();
    // A failed count is kept as well: every later call then gives 0, 0 and false.
    physical = counts ? counts->physical : 0;
    logical = counts ? counts->logical : 0;
    return counts.has_value();
}

// Leaves an argument as it was if its value is unknown, so callers must initialise both, as
// PrintSystemInfo does.
void getCpuInfo(std::string& name, int& mhz) {
    const auto identity = lumora::sysinfo::processorIdentity();
    if (!identity)
        return;
    if (identity->name)
        name = *identity->name;
    if (identity->mhz)
        mhz = *identity->mhz;
}

// Holds the kernel's release, read once: "6.8.0-45-generic" gives 6, 8 and 0. Parsing stops at the
// first part that does not match, and the fields after it keep their defaults.
OsVersion getWindowsVersion() {
    static const OsVersion version = [] {
        OsVersion parsed;
        utsname names{};
        if (::uname(&names) == 0)
            std::sscanf(names.release, "%d.%d.%d", &parsed.major, &parsed.minor, &parsed.build);
        return parsed;
    }();
    return version;
}

void getWindowsName(std::string& name, std::string& versionText) {
    const OsVersion version = getWindowsVersion();
    name = osReleaseName();
    // Kernel 6.8.0 is written as "6.8(0)".
    versionText =
        std::to_string(version.major) + "." + std::to_string(version.minor) + "(" + std::to_string(version.build) + ")";
}

// Compares major first, then minor, then build: 6.8.0 is at least 5.15.0 because 6 > 5 already
// decides. The numbers to pass are kernel versions, as getWindowsVersion() returns them.
bool isWindowsVersionAtLeast(int major, int minor, int build) {
    const OsVersion version = getWindowsVersion();
    return std::tie(version.major, version.minor, version.build) >= std::tie(major, minor, build);
}

std::string getSystemModel() {
    return readLine("/sys/class/dmi/id/product_name");
}

void PrintSystemInfo() {
    // Name and speed start out empty and zero because getCpuInfo() may not set them.
    std::string cpuName;
    int mhz = 0;
    getCpuInfo(cpuName, mhz);
    std::uint64_t totalMiB = 0;
    std::uint64_t availableMiB = 0;
    getMemoryStatus(totalMiB, availableMiB);
    int physical = 0;
    int logical = 0;
    getProcessorCores(physical, logical);
    std::string osName;
    std::string osVersion;
    getWindowsName(osName, osVersion);
    const std::string model = getSystemModel();

    TAGGED_LOG(plog::info, kTag) << "System Model: " << (model.empty() ? "--" : model);
    TAGGED_LOG(plog::info, kTag) << "CPU Name: " << cpuName;
    TAGGED_LOG(plog::info, kTag) << "CPU Speed: " << mhz;
    TAGGED_LOG(plog::info, kTag) << "Physical Cores: " << physical << ","
                                 << "Logical Cores: " << logical;
    TAGGED_LOG(plog::info, kTag) << "Physical Memory: " << totalMiB << " Total, " << availableMiB << " Free";
    TAGGED_LOG(plog::info, kTag) << "Windows Name: " << osName;
    TAGGED_LOG(plog::info, kTag) << "Windows Version: " << osVersion;
    TAGGED_LOG(plog::info, kTag) << "Run as Administrator: " << (isRunAsAdministrator() ? 1 : 0);
    // The two can differ when the program runs with another Qt library than it was built against.
    TAGGED_LOG(plog::info, kTag) << "Qt Version :" << qVersion() << " (runtime), " << QT_VERSION_STR << "(compiled)";
    TAGGED_LOG(plog::info, kTag) << "TQLV Version: " << getVersion();
}

} // namespace utils
