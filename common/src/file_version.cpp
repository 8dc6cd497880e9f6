#include "rinvo/file_version.h"

#include "elf_section.h"
#include "rinvo/text_convert.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <string_view>

namespace Rinvo {
namespace {

// Written into every stamped file by the build (cmake/LumoraVersion.cmake).
constexpr std::string_view kStampSection = ".lumora_version";

// "a.b.c.d" with four numbers of at most 16 bits each, else empty.
std::string formatStamp(std::string_view stamp) {
    stamp = stamp.substr(0, stamp.find('\0'));
    unsigned parts[4] = {};
    const char* at = stamp.data();
    const char* end = stamp.data() + stamp.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != '.')
                return {};
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || parts[i] > 0xFFFF)
            return {};
        at = next;
    }
    if (at != end)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

// One dot-separated component from position at, which ends on its '.' or the end:
// value * 10 + (character - '0') per character, signed, so a character below '0'
// lowers the value; saturated at the int64 limits instead of overflowing.
std::int64_t versionComponent(const std::string& text, std::size_t& at) {
    std::int64_t value = 0;
    for (; at < text.size() && text[at] != '.'; ++at) {
        const std::int64_t digit = static_cast<signed char>(text[at]) - '0';
        std::int64_t next = 0;
        // Only a value of the digit's sign can overflow when the digit is added.
        if (__builtin_mul_overflow(value, 10, &next) || __builtin_add_overflow(next, digit, &next))
            next = value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        value = next;
    }
    return value;
}

} // namespace

std::optional<std::string> getFileVersion(const std::string& path) {
    auto section = readElfSection(std::filesystem::path(path), kStampSection, 64);
    if (!section)
        return std::nullopt;
    if (!section->readable)
        return std::string();
    return formatStamp(section->bytes);
}

std::optional<std::string> getFileVersion(const std::wstring& path) {
    return getFileVersion(toNarrow(path));
}

std::int32_t compareVersion(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const std::int64_t left = versionComponent(a, i);
        const std::int64_t right = versionComponent(b, j);
        if (left > right)
            return 1;
        if (left < right)
            return -1;
        if (i < a.size())
            ++i;
        if (j < b.size())
            ++j;
    }
    return 0;
}

} // namespace Rinvo
