// The library's own folders: made for the owner only, and an existing folder used
// only when it is the user's own and readable.
#include "../support/open_umask.h"
#include "config_test_support.h"

#include "infer/algo_configs_fs.h"

#include "lumora/testing/without_root.h"

#include <gmock/gmock.h>

#include <system_error>

#include <unistd.h>

namespace config_test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr uid_t kOtherUser = lumora::test::kUnprivilegedUser;

using algo_test::OpenUmask;

// Members are built in the order declared and destroyed in reverse, so m_umask is in place before
// the temporary folder is made and until after it is gone.
class OwnerOnlyFolderTest : public ::testing::Test {
protected:
    OpenUmask m_umask;
    algo_test::TempDir m_dir;
};

TEST_F(OwnerOnlyFolderTest, MissingFoldersAreMadeForTheOwnerOnly) {
    const unsigned rootMode = ModeOf(m_dir.path());
    EXPECT_TRUE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "a/b/c"));
    // One call makes all three levels, so the parents need checking as much as the last folder.
    for (const auto* folder : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(ModeOf(m_dir / folder), 0700u) << folder;
    EXPECT_EQ(ModeOf(m_dir.path()), rootMode); // what existed keeps its rights

    // The rights are changed to 0740 first, so a call that set them again on an existing folder
    // would show up as 0700. The trailing slash must not make the folder look new.
    fs::permissions(m_dir / "a/b/c", fs::perms::owner_all | fs::perms::group_read);
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "a/b/c/")); // nothing new
    EXPECT_EQ(ModeOf(m_dir / "a/b/c"), 0740u);
}

TEST_F(OwnerOnlyFolderTest, FileInTheWayIsAnErrorBothWays) {
    // A regular file cannot hold a folder. The overload with an error code reports that through it
    // and returns false; the one without throws.
    algo_test::WriteText(m_dir / "blocker", "x");
    std::error_code error;
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(m_dir / "blocker" / "cache", error));
    EXPECT_TRUE(error);
    EXPECT_THROW(tqalgo::CreateOwnerOnlyDirectories(m_dir / "blocker" / "cache"), fs::filesystem_error);
    EXPECT_FALSE(tqalgo::CreateOwnerOnlyDirectories(fs::path(), error));
    EXPECT_TRUE(error);
}

TEST_F(OwnerOnlyFolderTest, OnlyAMissingFolderOrOneOfOurOwnIsUsable) {
    // An empty text means usable. A missing folder counts as usable too, as it can still be
    // created.
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "missing"), IsEmpty());
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir.path()), IsEmpty());

    algo_test::WriteText(m_dir / "file", "x");
    EXPECT_EQ(tqalgo::OwnFolderProblem(m_dir / "file"), "is not a folder");
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "file" / "below"), IsEmpty()); // missing

    fs::create_directory(m_dir / "theirs");
    // Changing the owner usually needs root, and if the test runs as kOtherUser the folder would
    // be its own. The checks above have run by then, so only the last one is skipped.
    if (::geteuid() == kOtherUser || ::chown((m_dir / "theirs").c_str(), kOtherUser, kOtherUser) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here";
    EXPECT_THAT(tqalgo::OwnFolderProblem(m_dir / "theirs"), HasSubstr("belongs to another user"));
}

// Root reads every folder, so the unreadable one is met with an ordinary user's rights.
TEST_F(OwnerOnlyFolderTest, UnreadableFolderIsReportedNotThrown) {
    fs::create_directories(m_dir / "closed/inner");
    // The checking user must own these folders, or the report could be about the owner instead of
    // the missing rights.
    for (const fs::path& folder : {m_dir.path(), m_dir / "closed", m_dir / "closed/inner"})
        ASSERT_TRUE(lumora::test::GiveToCheckingUser(folder));
    // Without search rights on the parent, the inner folder cannot even be looked up, so it must
    // be reported as unreadable rather than missing.
    fs::permissions(m_dir / "closed", fs::perms::none);
    lumora::test::ExpectWithoutRootRights([this] {
        const bool closed = tqalgo::OwnFolderProblem(m_dir / "closed").starts_with("cannot be read");
        const bool below = tqalgo::OwnFolderProblem(m_dir / "closed/inner").starts_with("cannot be read");
        return closed && below;
    });
    // Gives the owner the rights back, without which an ordinary user could not empty the folder.
    fs::permissions(m_dir / "closed", fs::perms::owner_all);
}

} // namespace
} // namespace config_test
