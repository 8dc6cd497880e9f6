// The record readers of WmiQuery. A property is taken only when it holds the
// expected type; the current values carry over from one object to the next.
#include "rinvo/text_convert.h"
#include "rinvo/wmi_query.h"

#include <charconv>

namespace Rinvo {
namespace {

using lumora::sysinfo::WmiObject;

// Leaves field as it was when the property is missing or not a string. toWide replaces malformed
// UTF-8 instead of throwing, so one bad property does not end the whole query.
void take(const WmiObject& object, const char* name, std::wstring& field) {
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (const auto* text = std::get_if<std::string>(&it->second))
        field = toWide(*text);
}

// Tells the caller whether a number was stored, for values that need converting first. A number
// held in another type than std::int32_t is not converted and counts as absent.
bool take(const WmiObject& object, const char* name, std::int32_t& field) {
    auto it = object.find(name);
    if (it == object.end())
        return false;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    if (number)
        field = *number;
    return number != nullptr;
}

// A byte count passed as decimal text, in GB (2^30 bytes), truncated.
void takeGigabytes(const WmiObject& object, const char* name, std::uint64_t& field) {
    auto it = object.find(name);
    if (it == object.end())
        return;
    const auto* text = std::get_if<std::string>(&it->second);
    if (!text || text->empty())
        return;
    std::uint64_t bytes = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), bytes);
    // The whole text must be a number: "16 GB" leaves characters over and an overflowing value
    // sets error, and both keep the old field. 17179869184 gives 16; 536870912, half a gigabyte,
    // gives 0.
    if (error == std::errc() && end == text->data() + text->size())
        field = bytes >> 30;
}

} // namespace

// Makes one record per object. A failed query throws from query() before any record exists; a
// result without objects gives an empty vector.
std::vector<WmiProcessor> WmiQuery::getProcessors() {
    std::vector<WmiProcessor> records;
    WmiProcessor current;
    // query() returns by value; the range-for keeps that temporary vector alive until the loop
    // ends.
    for (const auto& object : query(L"Win32_Processor")) {
        take(object, "Name", current.name);
        take(object, "Description", current.description);
        take(object, "Manufacturer", current.manufacturer);
        take(object, "NumberOfCores", current.numberOfCores);
        take(object, "ProcessId", current.processId);
        take(object, "ThreadCount", current.threadCount);
        // Read into a local first, so a missing value leaves the earlier speed alone. Dividing by
        // 1000.0 keeps the fraction: 3600 gives 3.6.
        if (std::int32_t mhz = 0; take(object, "MaxClockSpeed", mhz))
            current.maxClockSpeed = mhz / 1000.0;
        // Stores a copy, because current lives on as the starting point of the next record.
        records.push_back(current);
    }
    return records;
}

std::vector<WmiVideoController> WmiQuery::getVideoControllers() {
    std::vector<WmiVideoController> records;
    WmiVideoController current;
    for (const auto& object : query(L"Win32_VideoController")) {
        take(object, "Name", current.name);
        take(object, "PNPDeviceID", current.pnpDeviceId);
        take(object, "Description", current.description);
        take(object, "DriverVersion", current.driverVersion);
        records.push_back(current);
    }
    return records;
}

// Folds all objects into a single record: for each field the last object that supplies it wins.
// Without objects the default-constructed record is returned, as in getBios and getBaseBoard.
WmiOperatingSystem WmiQuery::getOperatingSystem() {
    WmiOperatingSystem current;
    for (const auto& object : query(L"Win32_OperatingSystem")) {
        take(object, "Caption", current.caption);
        take(object, "BuildNumber", current.buildNumber);
        take(object, "Version", current.version);
        take(object, "InstallDate", current.installDate);
        take(object, "OSArchitecture", current.osArchitecture);
        take(object, "RegisteredUser", current.registeredUser);
        take(object, "SerialNumber", current.serialNumber);
    }
    return current;
}

std::vector<WmiPhysicalMemory> WmiQuery::getPhysicalMemory() {
    std::vector<WmiPhysicalMemory> records;
    WmiPhysicalMemory current;
    for (const auto& object : query(L"Win32_PhysicalMemory")) {
        take(object, "Name", current.name);
        take(object, "Manufacturer", current.manufacturer);
        take(object, "SerialNumber", current.serialNumber);
        take(object, "Speed", current.speed);
        // Capacity is expected as decimal text, not as a number; other types are ignored.
        takeGigabytes(object, "Capacity", current.capacity);
        records.push_back(current);
    }
    return records;
}

WmiBios WmiQuery::getBios() {
    WmiBios current;
    for (const auto& object : query(L"Win32_BIOS")) {
        // The date is kept as the text delivered, without parsing.
        take(object, "ReleaseDate", current.releaseDate);
        take(object, "Manufacturer", current.manufacturer);
        take(object, "SerialNumber", current.serialNumber);
    }
    return current;
}

WmiBaseBoard WmiQuery::getBaseBoard() {
    WmiBaseBoard current;
    for (const auto& object : query(L"Win32_BaseBoard")) {
        take(object, "Name", current.name);
        take(object, "Manufacturer", current.manufacturer);
        take(object, "Product", current.product);
        take(object, "Version", current.version);
        take(object, "SerialNumber", current.serialNumber);
    }
    return current;
}

std::vector<WmiDiskDrive> WmiQuery::getDiskDrives() {
    std::vector<WmiDiskDrive> records;
    WmiDiskDrive current;
    for (const auto& object : query(L"Win32_DiskDrive")) {
        take(object, "Caption", current.caption);
        take(object, "PNPDeviceID", current.pnpDeviceId);
        take(object, "SerialNumber", current.serialNumber);
        // Truncation shows here: 500107862016 bytes are stored as 465.
        takeGigabytes(object, "Size", current.size);
        records.push_back(current);
    }
    return records;
}

} // namespace Rinvo
