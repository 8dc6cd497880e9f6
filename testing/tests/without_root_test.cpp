// Checks with an ordinary user's rights: file modes bind them, and a failed check
// is reported, also when the tests run as root.
#include "lumora/testing/temp_dir.h"
#include "lumora/testing/without_root.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using lumora::test::ExpectWithoutRootRights;
using lumora::test::GiveToCheckingUser;
using lumora::test::TempDir;

TEST(WithoutRootRightsTest, FileModesBindTheCheck) {
    const TempDir dir;
    dir.write("closed.txt", "secret");
    dir.write("open.txt", "public");
    for (const char* name : {"", "closed.txt", "open.txt"})
        ASSERT_TRUE(GiveToCheckingUser(dir / name)) << name;
    ASSERT_EQ(::chmod(dir.file("closed.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);

    ExpectWithoutRootRights([&dir] {
        const bool closedUnread = !std::ifstream(dir / "closed.txt");
        const bool openRead = dir.read("open.txt") == "public";
        const bool noNewFile = !std::ofstream(dir / "new.txt");
        // Root's supplementary groups would open what is shared with them.
        const bool noRootGroups = ::getuid() != lumora::test::kUnprivilegedUser || ::getgroups(0, nullptr) == 0;
        return ::geteuid() != 0 && closedUnread && openRead && noNewFile && noRootGroups;
    });
    ::chmod(dir.path().c_str(), 0700);
}

TEST(WithoutRootRightsTest, AFailedCheckIsAFailure) {
    EXPECT_NONFATAL_FAILURE(ExpectWithoutRootRights([] { return false; }), "");
}

} // namespace
