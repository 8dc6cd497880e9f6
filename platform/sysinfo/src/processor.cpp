/*
 * Derives processor names, clocks and core counts from the list that `readCpuinfo` returns. Each
 * public function reads that list afresh and gives no value when it cannot be had. Cores are
 * counted by collecting the `coreKey` of each logical processor in a set, so that threads sharing
 * a core count once.
 */
#include "lumora/sysinfo/processor.h"

#include "cpuinfo.h"
#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace lumora::sysinfo {
namespace {

std::optional<int> clockMHz(const LogicalCpu& cpu) {
    // The cpufreq limit is in kHz, so 3600000 becomes 3600. It is preferred to the clock from the
    // processor list, which serves only when this file gives no usable number.
    auto path = "/sys/devices/system/cpu/cpu" + std::to_string(cpu.processor) + "/cpufreq/cpuinfo_max_freq";
    if (auto kHz = readNumber(systemPath(path)); kHz && *kHz > 0 && *kHz / 1000 <= 0x7fffffff)
        return static_cast<int>(*kHz / 1000);
    // The range is checked before the cast, because converting a floating-point value that does
    // not fit an int is undefined.
    if (cpu.mhz && *cpu.mhz >= 1 && *cpu.mhz < 0x7fffffff)
        return static_cast<int>(*cpu.mhz);
    return std::nullopt;
}

std::optional<std::string> nonEmpty(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    return text;
}

// The way the other platform describes a processor model.
std::optional<std::string> describe(const LogicalCpu& cpu) {
    // All three parts are required; a text with gaps is never produced.
    if (cpu.family.empty() || cpu.model.empty() || cpu.stepping.empty())
        return std::nullopt;
    std::string arch = cpu.vendorId == "GenuineIntel" ? "Intel64" : cpu.vendorId == "AuthenticAMD" ? "AMD64" : "x86";
    return arch + " Family " + cpu.family + " Model " + cpu.model + " Stepping " + cpu.stepping;
}

// A processor without topology fields counts as a core of its own.
std::pair<int, int> coreKey(const LogicalCpu& cpu) {
    if (cpu.coreId)
        return {cpu.physicalId.value_or(0), *cpu.coreId};
    // The processor number makes each key distinct: processor 0 gives (-1, -1) and processor 3
    // gives (-1, -4). Eight processors without a core id therefore count as eight cores.
    return {-1, -1 - cpu.processor};
}

} // namespace

std::optional<ProcessorIdentity> processorIdentity() {
    auto cpus = readCpuinfo();
    if (!cpus)
        return std::nullopt;
    ProcessorIdentity identity;
    // An empty list still returns an identity, with neither name nor clock set.
    if (!cpus->empty()) {
        identity.name = nonEmpty(cpus->front().modelName);
        identity.mhz = clockMHz(cpus->front());
    }
    return identity;
}

std::optional<CoreCounts> coreCounts() {
    auto cpus = readCpuinfo();
    if (!cpus)
        return std::nullopt;
    std::set<std::pair<int, int>> cores;
    for (const auto& cpu : *cpus)
        cores.insert(coreKey(cpu));
    return CoreCounts{static_cast<int>(cores.size()), static_cast<int>(cpus->size())};
}

std::optional<std::vector<ProcessorPackage>> processorPackages() {
    auto cpus = readCpuinfo();
    if (!cpus)
        return std::nullopt;
    // Holds pointers into `cpus`, which must stay alive and unchanged until the packages are
    // built. The map orders packages by physical id, and processors without one join package 0.
    std::map<int, std::vector<const LogicalCpu*>> byPackage;
    for (const auto& cpu : *cpus)
        byPackage[cpu.physicalId.value_or(0)].push_back(&cpu);
    std::vector<ProcessorPackage> packages;
    for (const auto& [id, members] : byPackage) {
        // The first listed processor speaks for its whole package in name, vendor and clock.
        const LogicalCpu& first = *members.front();
        std::set<std::pair<int, int>> cores;
        for (const auto* cpu : members)
            cores.insert(coreKey(*cpu));
        ProcessorPackage package;
        package.name = nonEmpty(first.modelName);
        package.vendorId = nonEmpty(first.vendorId);
        package.description = describe(first);
        package.cores = static_cast<int>(cores.size());
        package.threads = static_cast<int>(members.size());
        package.maxClockMHz = clockMHz(first);
        packages.push_back(std::move(package));
    }
    return packages;
}

} // namespace lumora::sysinfo
