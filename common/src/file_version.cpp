#include "rinvo/file_version.h"

#include "elf_section.h"
#include "rinvo/text_convert.h"

#include <charconv>
#include <cstdio>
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
        // Unsigned 64-bit: components of up to 19 digits compare exactly, and longer ones wrap without undefined
        // behaviour.
        std::uint64_t left = 0, right = 0;
        for (; i < a.size() && a[i] != '.'; ++i)
            left = left * 10 + (static_cast<std::uint64_t>(static_cast<unsigned char>(a[i])) - '0');
        for (; j < b.size() && b[j] != '.'; ++j)
            right = right * 10 + (static_cast<std::uint64_t>(static_cast<unsigned char>(b[j])) - '0');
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
