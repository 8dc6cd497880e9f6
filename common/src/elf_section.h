// Reading one named section of an ELF file (32- or 64-bit, either byte order), with
// every offset checked against the file's size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Rinvo {

struct ElfSection {
    bool readable = false; // the section lies within the file and has contents
    std::string bytes;     // at most the requested number of bytes
};

// No value when the file cannot be read, is not ELF, or has no such section.
std::optional<ElfSection> readElfSection(const std::filesystem::path& file, std::string_view name,
                                         std::size_t maxBytes);

} // namespace Rinvo
