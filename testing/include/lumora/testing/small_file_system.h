// A file system small enough to fill, for tests of what a program does on a full disk:
// writes below path() fail as they do on a real full disk, with the system's own error,
// with no write mocked.
//
//   lumora::test::SmallFileSystem disk(256 * 1024);
//   disk.fill();                                   // the next byte written below path() fails
//   EXPECT_FALSE(save(disk.path() / "still.jpg"));
//   EXPECT_EQ(reason, std::strerror(disk.fullError()));
//
// Two kinds, told by kind():
// - Tmpfs, wherever this process may mount one (as root, or as an ordinary user through a
//   user namespace of its own). A child process holds a private mount namespace with a
//   tmpfs of `bytes` in it, and path() reaches the tmpfs through that child's
//   /proc/<pid>/root: every thread of the test, and every process it starts, sees the same
//   files there, and the rest of the machine sees none of it. The room is counted in
//   whole pages; a write past it fails with ENOSPC ("No space left on device"). The mount
//   goes with the object (or with the test process, however it ends).
// - FileSizeLimit, where no tmpfs can be mounted: path() is an ordinary private folder and
//   the process's file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored) stands in for the
//   room, so a write that would make one file larger than the room fails with EFBIG
//   ("File too large"). The limit counts each file on its own, and it holds for every
//   regular file the process writes anywhere while the object lives (a log written to a
//   file included): keep the object around the writes under test, and one at a time.
// Both kinds leave path() an empty folder: what the helper writes to fill the room lies
// outside it, so a test can check that nothing was left behind there.
#pragma once

#include "lumora/testing/temp_dir.h"

#include <cstdint>
#include <filesystem>

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace lumora::test {

class SmallFileSystem {
public:
    enum class Kind { Tmpfs, FileSizeLimit };

    // A room of `bytes`. With Kind::Tmpfs a tmpfs where one can be mounted, else the
    // file-size limit; with Kind::FileSizeLimit the limit alone (to test that kind on a
    // machine that could mount). Throws std::runtime_error when neither can be set up.
    explicit SmallFileSystem(std::uintmax_t bytes, Kind wanted = Kind::Tmpfs);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // The folder to write in: empty when made.
    const std::filesystem::path& path() const { return m_path; }
    Kind kind() const { return m_kind; }
    // The errno of a write past the room: ENOSPC on the tmpfs, EFBIG under the limit.
    int fullError() const;

    // Takes all the room that is left: the next byte written below path() fails.
    void fill();
    // Takes all the room but `bytes` (on the tmpfs rounded up to whole pages; under the
    // limit, the size any one file may still reach). Throws std::runtime_error when
    // less than that is left.
    void fillLeaving(std::uintmax_t bytes);

private:
    bool mountTmpfs(std::uintmax_t bytes);
    void limitFileSize(std::uintmax_t bytes);

    TempDir m_dir;
    Kind m_kind = Kind::Tmpfs;
    std::filesystem::path m_path;
    std::uintmax_t m_bytes = 0;
    // Tmpfs: the holding child, the pipe whose closing ends it, the mount as seen here.
    pid_t m_holder = -1;
    int m_keepAlive = -1;
    std::filesystem::path m_mountRoot;
    // FileSizeLimit: what the process had before.
    rlimit m_savedLimit{};
    struct sigaction m_savedSignal {};
};

} // namespace lumora::test
