/*
 * Builds a room of limited size either from a tmpfs held by a forked child or from the process's
 * file-size limit. The constructor tries the mount first when asked to and turns to the limit if
 * that fails. Two pipes tie parent and child together: one carries the child's result back once,
 * the other keeps the child waiting until the parent closes it or ends. Filling writes a real file
 * up to ENOSPC on the tmpfs, while under the limit it only lowers the limit further. The
 * destructor undoes whichever kind was set up.
 */
#include "lumora/testing/small_file_system.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lumora::test {
namespace {

std::runtime_error SystemError(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

// In the forked child, async-signal-safe calls only: the parent may have other threads.
bool WriteWhole(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel takes an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close() stands first so that the descriptor is released even when the write failed.
    return ::close(fd) == 0 && written;
}

// A mount namespace of the child's own; through a user namespace where this process has
// no right to make one, mapping its user and group to themselves.
bool EnterPrivateMountNamespace(const std::string& uidMap, const std::string& gidMap) {
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    // The order matters: without privileges, the kernel refuses gid_map until setgroups has been
    // denied.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteWhole("/proc/self/setgroups", "deny") &&
           WriteWhole("/proc/self/uid_map", uidMap) && WriteWhole("/proc/self/gid_map", gidMap);
}

[[noreturn]] void HoldTmpfs(const char* mountPoint, const char* options, const std::string& uidMap,
                            const std::string& gidMap, int ready, int keepAlive) {
    // The steps below stop at the first failure, whose errno is reported. EPERM replaces an errno
    // of 0, since 0 tells the parent that the mount succeeded.
    int error = 0;
    // Private first, so that the tmpfs shows in no other namespace.
    if (!EnterPrivateMountNamespace(uidMap, gidMap) ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumora-small-fs", mountPoint, "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
        error = errno != 0 ? errno : EPERM;
    if (::write(ready, &error, sizeof error) != sizeof error || error != 0)
        ::_exit(1);
    ::close(ready);
    // Until the parent closes its end or ends.
    char ignored = 0;
    // read() returns 0 once no write end is open. The child closed its own copy after the fork;
    // otherwise it would wait for itself forever.
    while (::read(keepAlive, &ignored, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
}

} // namespace

SmallFileSystem::SmallFileSystem(std::uintmax_t bytes, Kind wanted) {
    if (wanted == Kind::Tmpfs && mountTmpfs(bytes)) {
        m_kind = Kind::Tmpfs;
        m_path = m_mountRoot / "room";
    } else {
        m_kind = Kind::FileSizeLimit;
        m_path = m_dir / "room";
        limitFileSize(bytes);
    }
    fs::create_directory(m_path);
}

SmallFileSystem::~SmallFileSystem() {
    if (m_kind == Kind::FileSizeLimit) {
        ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        ::sigaction(SIGXFSZ, &m_savedSignal, nullptr);
        // m_holder is still -1 in this kind, and kill() with -1 would signal every process this
        // user may signal.
        return;
    }
    // The namespace, and with it the tmpfs, ends with its last process.
    ::close(m_keepAlive);
    ::kill(m_holder, SIGKILL);
    // Reaping the child leaves no zombie; a signal that interrupts the wait only repeats it.
    while (::waitpid(m_holder, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool SmallFileSystem::mountTmpfs(std::uintmax_t bytes) {
    const fs::path mountPoint = m_dir / "mount";
    fs::create_directory(mountPoint);
    // Everything the child needs is made before the fork.
    const std::string point = mountPoint.string();
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    // Each map reads inside id, outside id, count: user 1000 gives "1000 1000 1". The ids are read
    // here because inside a new, unmapped user namespace the calls would return the overflow id.
    const std::string uidMap = std::to_string(::geteuid()) + " " + std::to_string(::geteuid()) + " 1\n";
    const std::string gidMap = std::to_string(::getegid()) + " " + std::to_string(::getegid()) + " 1\n";
    int ready[2];
    int keepAlive[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(keepAlive, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(keepAlive[1]);
        HoldTmpfs(point.c_str(), options.c_str(), uidMap, gidMap, ready[1], keepAlive[0]);
    }
    ::close(ready[1]);
    ::close(keepAlive[0]);
    // The parent has closed its write end, so a child that dies without reporting gives a read of
    // 0 bytes, which counts as not mounted.
    int error = ECHILD;
    const bool mounted = child > 0 && ::read(ready[0], &error, sizeof error) == sizeof error && error == 0;
    ::close(ready[0]);
    // The pipe is closed before the wait, so that a child already holding the mount sees its end
    // and exits instead of blocking waitpid().
    if (!mounted) {
        ::close(keepAlive[1]);
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        return false;
    }
    m_holder = child;
    m_keepAlive = keepAlive[1];
    // relative_path() drops the leading slash, because joining an absolute path would discard
    // everything before it. For child 4711 and /tmp/a/mount the result is
    // /proc/4711/root/tmp/a/mount.
    m_mountRoot = fs::path("/proc") / std::to_string(child) / "root" / mountPoint.relative_path();
    return true;
}

void SmallFileSystem::limitFileSize(std::uintmax_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &m_savedLimit) != 0)
        throw SystemError("getrlimit", errno);
    // SIGXFSZ is ignored before the limit is lowered: by default it would kill the process at the
    // first write past the limit, and write() could not return EFBIG.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &m_savedSignal) != 0)
        throw SystemError("sigaction", errno);
    // The earlier soft limit is the starting room, so asking for more than it throws.
    // RLIM_INFINITY is the largest value and lets any size pass.
    m_bytes = m_savedLimit.rlim_cur;
    fillLeaving(bytes);
}

int SmallFileSystem::fullError() const {
    return m_kind == Kind::Tmpfs ? ENOSPC : EFBIG;
}

void SmallFileSystem::fill() {
    fillLeaving(0);
}

void SmallFileSystem::fillLeaving(std::uintmax_t bytes) {
    if (m_kind == Kind::FileSizeLimit) {
        // The room only shrinks: after fillLeaving(10000), a call with 20000 throws.
        if (bytes > m_bytes)
            throw std::runtime_error("the file-size limit is already below " + std::to_string(bytes));
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        rlimit limit = m_savedLimit;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw SystemError("setrlimit", errno);
        m_bytes = bytes;
        return;
    }
    // A filler file beside the folder takes the whole room, then gives back what is asked.
    const fs::path filler = m_mountRoot / "filler";
    // O_APPEND makes a later call continue at the end of the same filler and take only the room
    // still free.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        throw SystemError("open " + filler.string(), errno);
    const std::vector<char> zeros(1 << 16, 0);
    int error = 0;
    // A partial write is progress, not an error; the loop ends when a write takes nothing and sets
    // errno.
    while (error == 0) {
        if (::write(fd, zeros.data(), zeros.size()) < 0 && errno != EINTR)
            error = errno;
    }
    struct stat info {};
    struct statvfs room {};
    if (error != ENOSPC || ::fstat(fd, &info) != 0 || ::fstatvfs(fd, &room) != 0) {
        // If the filling did end with ENOSPC, one of the two stat calls failed and errno is its
        // error. It is saved before close() can change it.
        const int failure = error != ENOSPC ? error : errno;
        ::close(fd);
        throw SystemError("filling " + filler.string(), failure);
    }
    const std::uintmax_t page = room.f_frsize;
    // Rounds up to whole pages: with pages of 4096, 10000 becomes 3 pages or 12288 bytes, and 0
    // stays 0.
    const std::uintmax_t back = (bytes + page - 1) / page * page;
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // The size check comes first because the unsigned subtraction would wrap around. Only the
    // filler's own bytes can be given back, not those of files the test wrote.
    const bool shrunk = size >= back && ::ftruncate(fd, static_cast<off_t>(size - back)) == 0;
    ::close(fd);
    if (!shrunk)
        throw std::runtime_error("less than " + std::to_string(bytes) + " bytes are left below " + m_path.string());
}

} // namespace lumora::test
