// Queries of the management service's ROOT\CIMV2 namespace, one class at a time,
// copied into plain records. Every failure raises WMIC_ERROR naming the step and the
// service's result code.
#pragma once

#include "lumora/sysinfo/wmi.h"

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace Rinvo {

class WMIC_ERROR : public std::exception {
public:
    explicit WMIC_ERROR(const char* message) : m_message(message ? message : "") {}
    explicit WMIC_ERROR(std::string message) : m_message(std::move(message)) {}
    WMIC_ERROR(const WMIC_ERROR&) = default;
    WMIC_ERROR& operator=(const WMIC_ERROR&) = default;

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

struct WmiProcessor {
    std::wstring name;
    std::wstring description;
    std::wstring manufacturer;
    std::int32_t numberOfCores = 0;
    std::wstring processId;
    std::int32_t threadCount = 0;
    double maxClockSpeed = 0; // GHz
};

struct WmiVideoController {
    std::wstring name;
    std::wstring pnpDeviceId;
    std::wstring description;
    std::wstring driverVersion;
};

struct WmiOperatingSystem {
    std::wstring caption;
    std::wstring buildNumber;
    std::wstring version;
    std::wstring installDate;
    std::wstring osArchitecture;
    std::wstring registeredUser;
    std::wstring serialNumber;
};

struct WmiPhysicalMemory {
    std::wstring name;
    std::wstring manufacturer;
    std::wstring serialNumber;
    std::int32_t speed = 0;     // MHz
    std::uint64_t capacity = 0; // GB, truncated
};

struct WmiBios {
    std::wstring releaseDate;
    std::wstring manufacturer;
    std::wstring serialNumber;
};

struct WmiBaseBoard {
    std::wstring name;
    std::wstring manufacturer;
    std::wstring product;
    std::wstring version;
    std::wstring serialNumber;
};

struct WmiDiskDrive {
    std::wstring caption;
    std::wstring pnpDeviceId;
    std::wstring serialNumber;
    std::uint64_t size = 0; // GB, truncated
};

class WmiQuery {
public:
    // Connects to ROOT\CIMV2 and reports it on standard output.
    WmiQuery();
    ~WmiQuery();
    WmiQuery(const WmiQuery&) = delete;
    WmiQuery& operator=(const WmiQuery&) = delete;

    // Every object of the class ("SELECT * FROM " + class name).
    std::vector<lumora::sysinfo::WmiObject> query(const std::wstring& className);

    // A property missing on one object keeps the value of the object before it;
    // the one-record readers keep the last object's values.
    std::vector<WmiProcessor> getProcessors();
    std::vector<WmiVideoController> getVideoControllers();
    WmiOperatingSystem getOperatingSystem();
    std::vector<WmiPhysicalMemory> getPhysicalMemory();
    WmiBios getBios();
    WmiBaseBoard getBaseBoard();
    std::vector<WmiDiskDrive> getDiskDrives();

private:
    [[noreturn]] void raise();

    std::ostringstream m_error;
    std::int32_t hr = 0;
};

} // namespace Rinvo
