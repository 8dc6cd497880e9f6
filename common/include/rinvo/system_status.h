// The machine's power, processor, memory, architecture and language facts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Rinvo {

struct PowerStatus {
    std::uint8_t acLineStatus = 0;         // 0 offline, 1 online, 255 unknown
    std::uint8_t batteryFlag = 0;          // 1 high, 2 low, 4 critical, 8 charging, 128 none, 255 unknown
    std::uint8_t batteryLifePercent = 0;   // 255 unknown
    std::uint8_t systemStatusFlag = 0;     // 1 battery saver on
    std::uint32_t batteryLifeTime = 0;     // seconds, 0xFFFFFFFF unknown
    std::uint32_t batteryFullLifeTime = 0; // seconds, 0xFFFFFFFF unknown
};

// A machine without power-supply entries is a desktop: on AC, no battery.
PowerStatus getPowerStatus();
bool isOnACPower();

// Name and clock of the first processor. False when the processor facts cannot be
// read or the clock is unknown; the name may be set even then.
bool GetProcessorInfo(std::wstring& name, std::int32_t& mhz);

// Counted once per process (once per system root). The first call fails, with both
// counts 0, when the processor facts cannot be read; later calls then give 0 and 0.
bool GetProcessorCores(std::int32_t& physicalCores, std::int32_t& logicalCores);

// Physical memory in MB (2^20 bytes), truncated; 0 and 0 when unknown.
void getMemoryStatus(std::int32_t& totalMB, std::int32_t& freeMB);

// "x86", "ARM", "Intel Itanium-based", "x64(AMD or Intel)", "ARM64" or
// "Unknown architecture"; `processors` is the number of logical processors.
std::string getArchitectureName(std::uint32_t& processors);

// Preferred UI languages in preference order, as UTF-8 language names ("de-DE").
std::vector<std::string> getUserUILanguages();

} // namespace Rinvo
