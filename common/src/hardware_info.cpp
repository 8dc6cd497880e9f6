#include "rinvo/hardware_info.h"

#include "rinvo/wmi_query.h"

#include <atomic>
#include <iostream>

namespace Rinvo {
namespace {

std::atomic<bool> collectPending{true};
std::atomic<bool> updatePending{true};

template <typename Entry, typename Field>
std::vector<std::int32_t> indexesOf(const std::vector<Entry>& entries, Field field, std::int32_t value) {
    std::vector<std::int32_t> indexes;
    for (const auto& entry : entries) {
        if (entry.*field == value)
            indexes.push_back(entry.index);
    }
    return indexes;
}

} // namespace

HardwareInfo& HardwareInfo::instance() {
    static HardwareInfo info;
    return info;
}

void HardwareInfo::collectProcessorInfo(bool force) {
    if (!collectPending.exchange(false) && !force)
        return;
    power = getPowerStatus();
    if (!GetProcessorInfo(processorName, cpuMHz))
        std::cout << "GetProcessorInfo failed" << std::endl;
    if (!GetProcessorCores(physicalCores, logicalCores))
        std::cout << "GetProcessorCores failed;" << std::endl;
    getMemoryStatus(totalMemoryMB, freeMemoryMB);
    try {
        collectWmiDevices();
    } catch (const WMIC_ERROR& error) {
        std::cout << error.what();
    }
    npus.clear();
    try {
        scanNpuDevices();
    } catch (...) {
        std::cout << "get device support NPU failed" << std::endl;
    }
}

bool HardwareInfo::update(bool force) {
    if (!updatePending.exchange(false) && !force)
        return true;
    return collectVideoControllers();
}

bool HardwareInfo::collectWmiDevices() {
    return collectProcessors() && collectVideoControllers();
}

bool HardwareInfo::collectProcessors() {
    processors.clear();
    try {
        WmiQuery wmi;
        std::int32_t index = 0;
        for (auto& record : wmi.getProcessors()) {
            ProcessorEntry entry{index++,
                                 std::move(record.name),
                                 std::move(record.description),
                                 std::move(record.manufacturer),
                                 record.numberOfCores,
                                 std::move(record.processId),
                                 record.threadCount,
                                 record.maxClockSpeed,
                                 kCpuVendorOther};
            entry.vendor = processorVendorCode(entry.name);
            processors.push_back(std::move(entry));
        }
    } catch (const WMIC_ERROR& error) {
        std::cout << error.what() << std::endl;
        return false;
    }
    return true;
}

bool HardwareInfo::collectVideoControllers() {
    videoControllers.clear();
    try {
        WmiQuery wmi;
        std::int32_t index = 0;
        for (auto& record : wmi.getVideoControllers()) {
            VideoControllerEntry entry{index++,
                                       std::move(record.name),
                                       std::move(record.pnpDeviceId),
                                       std::move(record.description),
                                       std::move(record.driverVersion),
                                       kGpuVendorOther};
            entry.vendor = gpuVendorCode(entry.name);
            videoControllers.push_back(std::move(entry));
        }
    } catch (const WMIC_ERROR& error) {
        std::cout << error.what() << std::endl;
        return false;
    }
    return true;
}

std::vector<std::int32_t> HardwareInfo::getIntelCpus() const {
    return indexesOf(processors, &ProcessorEntry::vendor, kCpuVendorIntel);
}
std::vector<std::int32_t> HardwareInfo::getAmdCpus() const {
    return indexesOf(processors, &ProcessorEntry::vendor, kCpuVendorAmd);
}
std::vector<std::int32_t> HardwareInfo::getArmCpus() const {
    return indexesOf(processors, &ProcessorEntry::vendor, kCpuVendorArm);
}
std::vector<std::int32_t> HardwareInfo::getIntelGpus() const {
    return indexesOf(videoControllers, &VideoControllerEntry::vendor, kGpuVendorIntel);
}
std::vector<std::int32_t> HardwareInfo::getNvidiaGpus() const {
    return indexesOf(videoControllers, &VideoControllerEntry::vendor, kGpuVendorNvidia);
}
std::vector<std::int32_t> HardwareInfo::getAppleGpus() const {
    return indexesOf(videoControllers, &VideoControllerEntry::vendor, kGpuVendorApple);
}
std::vector<std::int32_t> HardwareInfo::getAmdGpus() const {
    return indexesOf(videoControllers, &VideoControllerEntry::vendor, kGpuVendorAmd);
}
std::vector<std::int32_t> HardwareInfo::getAmdIpus() const {
    return indexesOf(npus, &NpuEntry::kind, kNpuAmdIpu);
}
std::vector<std::int32_t> HardwareInfo::getIntelVpus() const {
    return indexesOf(npus, &NpuEntry::kind, kNpuIntelVpu);
}

} // namespace Rinvo
