// A small file system that a test fills up, as a user's disk fills: writes then fail in
// the kernel, with the system's own error, not in a mocked call.
//
// Where the test program may mount (root, or an unprivileged user namespace), it is a
// tmpfs of the given size, mounted in mounts of the program's own (EnterPrivateMounts), so
// nothing of it reaches the machine and it goes when the program ends, however it ends.
// Elsewhere it is a plain folder, and filling it lowers the process's file-size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored): every regular file of the process then stops
// growing and writes fail with EFBIG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lumora::test {

// Gives this program mounts of its own. Call it first in main, before any thread starts
// (an unprivileged user namespace needs a single thread). Children inherit them. False
// where the system allows neither; SmallFileSystem then falls back to the size limit.
bool EnterPrivateMounts();

class TempDir;

class SmallFileSystem {
public:
    enum class Kind { Tmpfs, FileSizeLimit };

    // Throws std::runtime_error when not even the folder can be made.
    explicit SmallFileSystem(int64_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Kind kind() const { return kind_; }

    // Takes all the room that is left; the next write that needs more fails.
    void fill();
    // The system's words for such a write: "No space left on device" or "File too large".
    std::string fullReason() const;

private:
    std::unique_ptr<TempDir> folder_;
    std::filesystem::path path_;
    Kind kind_ = Kind::FileSizeLimit;
    bool limited_ = false;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

} // namespace lumora::test
