// The operating system, the firmware and the main board as management objects.
#include "file_read.h"
#include "lumora/sysinfo/machine.h"
#include "lumora/sysinfo/sysroot.h"
#include "wmi_classes.h"

#include <map>

namespace lumora::sysinfo {
namespace {

// KEY=value lines; values may be quoted and hold backslash escapes.
std::map<std::string, std::string> parseOsRelease(std::string_view text) {
    std::map<std::string, std::string> fields;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string line = trimmed(text.substr(0, end));
        // The line is consumed before any skip below, so a rejected line cannot stall the loop. A
        // last line without a newline takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        std::string value = line.substr(equals + 1), unquoted;
        // '\0' stands for an unquoted value, which then runs to the end of the line.
        char quote = !value.empty() && (value[0] == '"' || value[0] == '\'') ? value[0] : '\0';
        for (std::size_t i = quote ? 1 : 0; i < value.size(); ++i) {
            if (quote && value[i] == quote)
                break;
            // The backslash is dropped and the next character is taken as it is, after the
            // closing-quote test has been passed. So "a\"b" yields a"b, while a lone backslash at
            // the end of the value is kept.
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            unquoted += value[i];
        }
        fields[line.substr(0, equals)] = unquoted;
    }
    return fields;
}

// An empty value counts as a missing key, which lets callers fall back to another key.
std::optional<std::string> field(const std::map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

// Leaves the property out instead of storing an empty string, so readers can test for it with
// contains().
void putText(WmiObject& object, const char* name, const std::optional<std::string>& value) {
    if (value && !value->empty())
        object[name] = *value;
}

// "MM/DD/YYYY" as the management service writes dates: "YYYYMMDD000000.000000+000".
std::optional<std::string> firmwareDate(const std::optional<std::string>& date) {
    // Checks the length and the two slashes but not the digits. "03/14/2023" becomes
    // "20230314000000.000000+000".
    if (!date || date->size() != 10 || (*date)[2] != '/' || (*date)[5] != '/')
        return std::nullopt;
    return date->substr(6, 4) + date->substr(0, 2) + date->substr(3, 2) + "000000.000000+000";
}

std::filesystem::path dmi(const char* name) {
    return systemPath("/sys/class/dmi/id") / name;
}

} // namespace

WmiResult wmiOperatingSystem() {
    auto text = readText(systemPath("/etc/os-release"));
    if (!text)
        text = readText(systemPath("/usr/lib/os-release"));
    // With neither file readable the text is empty and parses to no fields; the object is still
    // returned, with at least OSArchitecture set.
    auto fields = parseOsRelease(text.value_or(""));
    WmiObject object;
    auto caption = field(fields, "PRETTY_NAME");
    putText(object, "Caption", caption ? caption : field(fields, "NAME"));
    putText(object, "Version", field(fields, "VERSION_ID"));
    putText(object, "BuildNumber", readLine(systemPath("/proc/sys/kernel/osrelease")));
    object["OSArchitecture"] = std::string(is64Bit(machineArchitecture()) ? "64-bit" : "32-bit");
    return {kWmiOk, {std::move(object)}};
}

WmiResult wmiBios() {
    WmiResult result;
    // Without the DMI folder the answer has no objects. With it there is one object, even if none
    // of the files below can be read.
    if (!isFolder(systemPath("/sys/class/dmi/id")))
        return result;
    WmiObject object;
    putText(object, "ReleaseDate", firmwareDate(readLine(dmi("bios_date"))));
    putText(object, "Manufacturer", readLine(dmi("bios_vendor")));
    result.objects.push_back(std::move(object));
    return result;
}

WmiResult wmiBaseBoard() {
    WmiResult result;
    if (!isFolder(systemPath("/sys/class/dmi/id")))
        return result;
    WmiObject object;
    object["Name"] = std::string("Base Board");
    // Just these three board files are read. The serial number beside them stays out, as the tests
    // on identifying values require.
    putText(object, "Manufacturer", readLine(dmi("board_vendor")));
    putText(object, "Product", readLine(dmi("board_name")));
    putText(object, "Version", readLine(dmi("board_version")));
    result.objects.push_back(std::move(object));
    return result;
}

} // namespace lumora::sysinfo
