// Bounds on what a model archive may hold. They keep a damaged or hostile archive
// from exhausting memory: every size is checked before anything is allocated.
#pragma once

#include <cstdint>

namespace tqlu::security {

inline constexpr std::uint64_t kMaxArchiveBytes = std::uint64_t{2} << 30; // the archive file itself
inline constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{1} << 30;   // one unpacked entry
inline constexpr std::uint64_t kMaxTotalBytes = std::uint64_t{2} << 30;   // all unpacked entries together
inline constexpr std::uint64_t kMaxEntryCount = 1024;

} // namespace tqlu::security
