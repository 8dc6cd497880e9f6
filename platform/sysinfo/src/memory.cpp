/*
 * Reads /proc/meminfo once into a string and picks total and available memory out of it, in bytes,
 * by searching that text for one named line at a time.
 */
#include "lumora/sysinfo/memory.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

#include <string_view>

namespace lumora::sysinfo {
namespace {

// "MemTotal:       16318480 kB" -> bytes.
std::optional<std::uint64_t> field(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // The colon must come right after the name, so a longer key that merely starts with it
        // does not match. `at` already points to the next line, so skipping cannot stall the loop.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        std::string value = trimmed(line.substr(name.size() + 1));
        bool kiB = value.size() > 3 && value.ends_with(" kB");
        if (kiB)
            value = trimmed(value.substr(0, value.size() - 3));
        auto number = parseNumber(value);
        if (!number)
            return std::nullopt;
        if (!kiB)
            return number;
        // Checked before multiplying so the product cannot wrap; 16318480 kB becomes 16710123520
        // bytes.
        if (*number > UINT64_MAX / 1024)
            return std::nullopt;
        return *number * 1024;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemoryInfo> memoryInfo() {
    auto text = readText(systemPath("/proc/meminfo"));
    if (!text)
        return std::nullopt;
    auto total = field(*text, "MemTotal");
    if (!total)
        return std::nullopt;
    // Without a usable MemAvailable line, MemFree stands in; without either, available is 0 while
    // the total still counts.
    auto available = field(*text, "MemAvailable");
    if (!available)
        available = field(*text, "MemFree");
    return MemoryInfo{*total, available.value_or(0)};
}

} // namespace lumora::sysinfo
