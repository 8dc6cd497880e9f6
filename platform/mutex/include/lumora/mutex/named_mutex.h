// Named mutexes between the processes of one user, as lock files held with flock in the
// user's runtime folder. A mutex "exists" while a live process holds it: the kernel
// drops the lock when its owner ends, however it ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumora::mutex {

class NamedMutex {
public:
    NamedMutex() = default;
    ~NamedMutex();
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex without waiting; no value when another holder has it or the
    // runtime folder is unusable.
    static std::optional<NamedMutex> tryAcquire(const std::string& name);

    void release();

private:
    int fd_ = -1;
};

// Whether some live process holds the mutex of that name.
bool exists(const std::string& name);

// The folder of the lock files: LUMORA_RUNTIME_DIR, else $XDG_RUNTIME_DIR/lumora, else
// /tmp/lumora-<uid>; created owner-only. No value when it cannot be made or another
// user owns it.
std::optional<std::filesystem::path> lockFolder();

// The lock file of a mutex name (characters outside [A-Za-z0-9._-] are escaped).
std::optional<std::filesystem::path> lockFile(const std::string& name);

} // namespace lumora::mutex
