// The management-query service: classes of hardware and system facts, each object a
// bag of named, typed properties, answered from the files below the system root.
//
// Answered classes: Win32_Processor, Win32_VideoController, Win32_OperatingSystem,
// Win32_PhysicalMemory, Win32_BIOS, Win32_BaseBoard, Win32_DiskDrive. Identifying
// values (serial numbers, the registered owner) are never collected: objects carry no
// such property at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumora::sysinfo {

// Text is UTF-8. Counts and clocks are 32-bit integers; sizes in bytes are decimal
// text, as the service has always passed 64-bit numbers.
using WmiValue = std::variant<std::string, std::int32_t>;
using WmiObject = std::map<std::string, WmiValue, std::less<>>;

// Result codes as the service reports them (negative: failure).
inline constexpr std::int32_t kWmiOk = 0;
inline constexpr std::int32_t kWmiFailed = static_cast<std::int32_t>(0x80041001u);
inline constexpr std::int32_t kWmiInvalidNamespace = static_cast<std::int32_t>(0x8004100Eu);
inline constexpr std::int32_t kWmiInvalidClass = static_cast<std::int32_t>(0x80041010u);
inline constexpr std::int32_t kWmiInvalidQuery = static_cast<std::int32_t>(0x80041017u);
inline constexpr std::int32_t kWmiServerUnavailable = static_cast<std::int32_t>(0x800706BAu);

// Opens a namespace; only "ROOT\CIMV2" exists. The server is unavailable when the
// system root is not a folder.
std::int32_t connectWmi(std::string_view nameSpace);

struct WmiResult {
    std::int32_t status = kWmiOk;
    std::vector<WmiObject> objects;
};

// Runs "SELECT * FROM <class>" (the one query form served). A class that is not
// served gives kWmiInvalidClass; a class whose source cannot be read, kWmiFailed.
WmiResult execWmiQuery(std::string_view query);

} // namespace lumora::sysinfo
