#include "lumora/testing/without_root.h"

#include <gtest/gtest.h>

#include "lumora/testing/temp_dir.h"

#include <cstdio>
#include <cstdlib>

#include <grp.h>
#include <unistd.h>

namespace lumora::test {

namespace {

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
    // The child's own temporary folders stay behind it; the private one takes them away.
    EXPECT_FALSE(PrivateTempFolder().empty()) << "no private temporary folder";
    const ThreadsafeDeathTests style;
    EXPECT_EXIT(RunDroppedAndExit(check), ::testing::ExitedWithCode(0), "");
}

} // namespace lumora::test
