// Paths as the UTF-8 text of configuration files and log records.
#pragma once

#include <filesystem>
#include <string>

// The path's text in UTF-8, with forward slashes. Never throws for odd bytes:
// names that are not UTF-8 are taken as legacy code-page text.
std::string PathToUtf8(const std::filesystem::path& path);

// A path from UTF-8 text; malformed UTF-8 throws std::range_error.
std::filesystem::path PathFromUtf8(const std::string& text);

// The wide form that the INI class takes for file names.
std::wstring PathToWide(const std::filesystem::path& path);
