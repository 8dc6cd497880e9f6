// Reads an archive file into memory, bounded.
#pragma once

#include <cstdint>
#include <string>

namespace tqlu::security::detail {

// Reads the whole regular file at path into out. Refuses files larger than maxBytes
// before reading, and files whose length changes while they are read.
bool readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out, std::string& reason);

} // namespace tqlu::security::detail
