// The library's own folders: made for the owner only, and an existing folder used
// only when it is the user's own and readable.
#include "../support/open_umask.h"
#include "config_test_support.h"

#include "infer/algo_configs_fs.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace config_test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr uid_t kOtherUser = 65534;

using algo_test::OpenUmask;

class OwnerOnlyFolderTest : public ::testing::Test {
protected:
    OpenUmask m_umask;
    algo_test::TempDir m_dir;
};

TEST_F(OwnerOnlyFolderTest, MissingFoldersAreMadeForTheOwnerOnly) {
    const unsigned rootMode = ModeOf(m_dir.path());
    EXPECT_TRUE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "a/b/c"));
    for (const auto* folder : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(ModeOf(m_dir / folder), 0700u) << folder;
    EXPECT_EQ(ModeOf(m_dir.path()), rootMode); // what existed keeps its rights

    fs::permissions(m_dir / "a/b/c", fs::perms::owner_all | fs::perms::group_read);
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "a/b/c/")); // nothing new
    EXPECT_EQ(ModeOf(m_dir / "a/b/c"), 0740u);
}

TEST_F(OwnerOnlyFolderTest, FileInTheWayIsAnErrorBothWays) {
    algo_test::WriteText(m_dir / "blocker", "x");
    std::error_code error;
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "blocker" / "cache", error));
    EXPECT_TRUE(error);
    EXPECT_THROW(tqalgo::CreateOwnerOnlyDirectories(m_dir / "blocker" / "cache"), fs::filesystem_error);
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(fs::path(), error));
    EXPECT_TRUE(error);
}

TEST_F(OwnerOnlyFolderTest, OnlyAMissingFolderOrOneOfOurOwnIsUsable) {
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "missing"), IsEmpty());
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir.path()), IsEmpty());

    algo_test::WriteText(m_dir / "file", "x");
    EXPECT_EQ(tqalgo::OwnFolderProblem(m_dir / "file"), "is not a folder");
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "file" / "below"), IsEmpty()); // missing

    fs::create_directory(m_dir / "theirs");
    if (::geteuid() == kOtherUser || ::chown((m_dir / "theirs").c_str(), kOtherUser, kOtherUser) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here";
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "theirs"), HasSubstr("belongs to another user"));
}

// Root reads every folder, so the unreadable one is met by a child that has become
// the folder's owner.
TEST_F(OwnerOnlyFolderTest, UnreadableFolderIsReportedNotThrown) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(::chown(m_dir.path().c_str(), kOtherUser, kOtherUser), 0);
    fs::create_directories(m_dir / "closed/inner");
    for (const char* folder : {"closed/inner", "closed"})
        ASSERT_EQ(::chown((m_dir / folder).c_str(), kOtherUser, kOtherUser), 0);
    fs::permissions(m_dir / "closed", fs::perms::none);
    EXPECT_EXIT(
        {
            if (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
                std::exit(2);
            const bool closed = tqalgo::OwnFolderProblem(m_dir / "closed").starts_with("cannot be read");
            const bool below = tqalgo::OwnFolderProblem(m_dir / "closed/inner").starts_with("cannot be read");
            std::exit(closed && below ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace config_test
