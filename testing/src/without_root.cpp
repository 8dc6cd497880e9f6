#include "lumora/testing/without_root.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lumora::test {

namespace {

// Owner rights back on every folder below, so that root or the owner can empty it.
void GiveBackFolderRights(const fs::path& folder) {
    std::error_code ignored;
    ::chmod(folder.c_str(), S_IRWXU);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            GiveBackFolderRights(entry.path());
    }
}

// The temporary folder of a program that checks without root rights: one private folder,
// removed as the program ends. A check runs in a death-test child that re-runs its test
// from the start and ends without running destructors, so the child's own temporary
// folders, some of them made unreadable or read-only by the test, would stay behind.
// Made before main, while no other thread can read the environment.
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "lumora_rights_XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr)
            return;
        // Open to every user like the system's temporary folder: checks make files there too.
        if (::chmod(pattern.c_str(), S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX) != 0 ||
            ::setenv("TMPDIR", pattern.c_str(), 1) != 0) {
            ::rmdir(pattern.c_str());
            return;
        }
        path_ = pattern;
    }
    ~PrivateTempFolder() {
        // A forked child that exits normally leaves the folder to its parent.
        if (path_.empty() || ::getpid() != owner_)
            return;
        GiveBackFolderRights(path_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

private:
    fs::path path_;
    pid_t owner_ = ::getpid();
};

const PrivateTempFolder privateTempFolder;

// Death tests of this kind re-run the test in a fresh process instead of forking one
// that may hold other threads' locks.
class ThreadsafeDeathTests {
public:
    ThreadsafeDeathTests() : saved_(GTEST_FLAG_GET(death_test_style)) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    ~ThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, saved_); }
    ThreadsafeDeathTests(const ThreadsafeDeathTests&) = delete;
    ThreadsafeDeathTests& operator=(const ThreadsafeDeathTests&) = delete;

private:
    std::string saved_;
};

[[noreturn]] void RunDroppedAndExit(const std::function<bool()>& check) {
    if (!DropRootRights()) {
        std::fputs("cannot drop the superuser's rights\n", stderr);
        std::_Exit(2);
    }
    const bool held = check();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(held ? 0 : 1);
}

} // namespace

bool GiveToCheckingUser(const std::filesystem::path& path) {
    if (::geteuid() != 0)
        return true;
    return ::lchown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup) == 0;
}

bool DropRootRights() {
    // The groups first: once the user has changed, they can no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kUnprivilegedGroup, kUnprivilegedGroup, kUnprivilegedGroup) != 0 ||
        ::setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) != 0)
        return false;
    return ::setresuid(0, 0, 0) != 0 && ::geteuid() == kUnprivilegedUser && ::getegid() == kUnprivilegedGroup;
}

void ExpectWithoutRootRights(const std::function<bool()>& check, std::source_location where) {
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                       "checked with an ordinary user's rights");
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    const ThreadsafeDeathTests style;
    EXPECT_EXIT(RunDroppedAndExit(check), ::testing::ExitedWithCode(0), "");
}

} // namespace lumora::test
