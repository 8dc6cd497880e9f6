/*
 * Answers a small subset of WMI queries by handing each served class to its producer function.
 * `execWmiQuery` cuts the query into words, checks their form and looks the class up in
 * `kClasses`.
 */
#include "lumora/sysinfo/wmi.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"
#include "wmi_classes.h"

#include <cctype>

namespace lumora::sysinfo {
namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Splits off the next word (a run of non-blank characters).
std::string_view nextWord(std::string_view& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(first);
    auto end = text.find_first_of(" \t\r\n");
    auto word = text.substr(0, end);
    text.remove_prefix(word.size());
    return word;
}

struct ServedClass {
    std::string_view name;
    WmiResult (*produce)();
};

// A class is served only if it has a row here; its name is matched without regard to case.
constexpr ServedClass kClasses[] = {
    {"Win32_Processor", wmiProcessors},
    {"Win32_VideoController", wmiVideoControllers},
    {"Win32_OperatingSystem", wmiOperatingSystem},
    {"Win32_PhysicalMemory", wmiPhysicalMemory},
    {"Win32_BIOS", wmiBios},
    {"Win32_BaseBoard", wmiBaseBoard},
    {"Win32_DiskDrive", wmiDiskDrives},
};

} // namespace

std::int32_t connectWmi(std::string_view nameSpace) {
    // Checked first, so a missing root is reported even when the namespace is wrong too.
    if (!isFolder(sysRoot()))
        return kWmiServerUnavailable;
    return equalNoCase(nameSpace, "ROOT\\CIMV2") ? kWmiOk : kWmiInvalidNamespace;
}

WmiResult execWmiQuery(std::string_view query) {
    // Each call shortens `query`, so these four must stay in this order.
    auto select = nextWord(query);
    auto star = nextWord(query);
    auto from = nextWord(query);
    auto className = nextWord(query);
    // A fifth word makes the query invalid, so a WHERE clause or a column list such as "Name,
    // Caption" is refused.
    if (!equalNoCase(select, "SELECT") || star != "*" || !equalNoCase(from, "FROM") || className.empty() ||
        !nextWord(query).empty())
        return {kWmiInvalidQuery, {}};
    for (const auto& served : kClasses) {
        if (equalNoCase(served.name, className))
            return served.produce();
    }
    return {kWmiInvalidClass, {}};
}

} // namespace lumora::sysinfo
