// Small readers for /proc and /sys style files. They never throw: a file that is
// missing or unreadable gives no value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::sysinfo {

// The whole file, at most `limit` bytes.
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t limit = 1 << 20);

// The first line, without surrounding white space.
std::optional<std::string> readLine(const std::filesystem::path& file);

// The first line as an unsigned number: decimal, or hexadecimal with a "0x" prefix.
std::optional<std::uint64_t> readNumber(const std::filesystem::path& file);

// A number from text: decimal, or hexadecimal with a "0x" prefix; nothing else may follow.
std::optional<std::uint64_t> parseNumber(std::string_view text);

// Names of the entries of a folder, sorted; empty when it cannot be listed.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

bool isFolder(const std::filesystem::path& path);

std::string trimmed(std::string_view text);

} // namespace lumora::sysinfo
