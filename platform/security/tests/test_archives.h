// Helpers that make, damage and inspect archive files for the tests.
#pragma once

#include "lumora/testing/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lumora::test {

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Bytes of every value, NULs included, reproducible from the seed.
std::string randomBytes(std::size_t size, std::uint32_t seed);

// Writes a ZIP file through libzip directly, with no rules on names, so the tests can
// make archives that the packer refuses to make. encryption is a libzip ZIP_EM_* code.
void writeRawZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 std::uint16_t encryption = 0, const char* password = nullptr);

// Offsets of the central directory headers, in archive order.
std::vector<std::size_t> centralHeaders(const std::string& zip);

// Sets the uncompressed size that the central directory declares for entry #index.
void patchDeclaredSize(std::string& zip, std::size_t index, std::uint32_t size);

// Turns the name of entry #index into its comment, leaving the entry with an empty
// name in the central directory.
void moveNameIntoComment(std::string& zip, std::size_t index);

// Replaces every occurrence of from (a name) with to, which has the same length.
void replaceAllSameLength(std::string& bytes, const std::string& from, const std::string& to);

} // namespace lumora::test
