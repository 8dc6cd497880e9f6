// The machine's hardware facts, collected once per process: power, processor, cores,
// memory, processors and video controllers (management queries) and NPUs (device
// scan), with per-vendor lists of device numbers.
//
// Collectors never raise: they write a short diagnostic to standard output and leave
// the affected fields empty or 0.
#pragma once

#include "rinvo/system_status.h"
#include "rinvo/vendor_codes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rinvo {

struct ProcessorEntry {
    std::int32_t index = 0;
    std::wstring name;
    std::wstring description;
    std::wstring manufacturer;
    std::int32_t numberOfCores = 0;
    std::wstring processId;
    std::int32_t threadCount = 0;
    double maxClockSpeed = 0; // GHz
    std::int32_t vendor = kCpuVendorOther;
};

struct VideoControllerEntry {
    std::int32_t index = 0;
    std::wstring name;
    std::wstring pnpDeviceId;
    std::wstring description;
    std::wstring driverVersion;
    std::int32_t vendor = kGpuVendorOther;
};

struct NpuEntry {
    std::int32_t index = 0; // position in the scan of all devices
    std::wstring friendlyName;
    std::wstring hardwareId;
    std::wstring description;
    std::int32_t kind = 0; // kNpuAmdIpu or kNpuIntelVpu
};

class HardwareInfo {
public:
    // The one instance of the process, created empty on first use from any thread.
    static HardwareInfo& instance();

    HardwareInfo(const HardwareInfo&) = delete;
    HardwareInfo& operator=(const HardwareInfo&) = delete;

    // Everything, once per process unless forced.
    void collectProcessorInfo(bool force);
    // The video controllers again, once per process unless forced; true when there
    // was nothing to do or the collection succeeded.
    bool update(bool force);

    bool collectWmiDevices();
    bool collectProcessors();
    bool collectVideoControllers();
    // Appends the NPUs found; 0, or the error of the device list.
    std::int32_t scanNpuDevices();

    // The text report; refreshes the power state first.
    std::wstring toString();

    std::int32_t getCpuMHz() const { return cpuMHz; }
    std::int32_t getTotalMemoryMB() const { return totalMemoryMB; }

    std::vector<std::int32_t> getIntelCpus() const;
    std::vector<std::int32_t> getAmdCpus() const;
    std::vector<std::int32_t> getArmCpus() const;
    std::vector<std::int32_t> getIntelGpus() const;
    std::vector<std::int32_t> getNvidiaGpus() const;
    std::vector<std::int32_t> getAppleGpus() const;
    std::vector<std::int32_t> getAmdGpus() const;
    std::vector<std::int32_t> getAmdIpus() const;
    std::vector<std::int32_t> getIntelVpus() const;

    PowerStatus power{};
    std::wstring processorName;
    std::int32_t cpuMHz = 0;
    std::int32_t physicalCores = 0;
    std::int32_t logicalCores = 0;
    std::int32_t totalMemoryMB = 0;
    std::int32_t freeMemoryMB = 0;
    std::vector<ProcessorEntry> processors;
    std::vector<VideoControllerEntry> videoControllers;
    std::vector<NpuEntry> npus;

private:
    HardwareInfo() = default;
};

} // namespace Rinvo
