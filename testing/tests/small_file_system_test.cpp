// The small file system: full where the test says, with the system's own error, seen by
// every thread and child of the test and by nothing else, gone with the object.
#include "lumora/testing/small_file_system.h"

#include "lumora/testing/without_root.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lumora::test::SmallFileSystem;

// 0 when all `size` bytes reached the file, else the errno of the failing call.
int WriteFile(const fs::path& file, std::size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const std::vector<char> bytes(size, 'x');
    std::size_t done = 0;
    int error = 0;
    while (done < size && error == 0) {
        const ssize_t written = ::write(fd, bytes.data() + done, size - done);
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// /proc/<pid>/root/<folder> is <folder> in that process's mount namespace; here it is <folder>.
fs::path OutsideView(const fs::path& path) {
    auto part = path.begin();
    if (std::distance(part, path.end()) < 5 || *std::next(part) != "proc" || *std::next(part, 3) != "root")
        return path;
    fs::path outside = "/";
    for (std::advance(part, 4); part != path.end(); ++part)
        outside /= *part;
    return outside;
}

class SmallFileSystemTest : public ::testing::TestWithParam<SmallFileSystem::Kind> {};

TEST_P(SmallFileSystemTest, IsAnEmptyFolderWhoseFillMakesTheNextByteFail) {
    SmallFileSystem disk(256 * 1024, GetParam());
    if (disk.kind() != GetParam())
        GTEST_SKIP() << "no tmpfs may be mounted here";
    EXPECT_EQ(disk.fullError(), disk.kind() == SmallFileSystem::Kind::Tmpfs ? ENOSPC : EFBIG);
    ASSERT_TRUE(fs::is_directory(disk.path()));
    EXPECT_TRUE(Entries(disk.path()).empty());

    EXPECT_EQ(WriteFile(disk.path() / "before", 64 * 1024), 0);
    EXPECT_EQ(WriteFile(disk.path() / "too big", 300 * 1024), disk.fullError()) << "larger than the room";
    disk.fill();
    EXPECT_EQ(WriteFile(disk.path() / "after", 1), disk.fullError());
    // Only what the test wrote: the filler lies elsewhere.
    fs::remove(disk.path() / "too big");
    fs::remove(disk.path() / "after");
    EXPECT_EQ(Entries(disk.path()), std::vector<std::string>{"before"});
}

TEST_P(SmallFileSystemTest, FillLeavingLeavesRoomForThatMuch) {
    SmallFileSystem disk(256 * 1024, GetParam());
    disk.fillLeaving(10000);
    EXPECT_EQ(WriteFile(disk.path() / "fits", 10000), 0);
    EXPECT_EQ(WriteFile(disk.path() / "does not", 20000), disk.fullError());
    EXPECT_THROW(disk.fillLeaving(512 * 1024), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SmallFileSystemTest,
                         ::testing::Values(SmallFileSystem::Kind::Tmpfs, SmallFileSystem::Kind::FileSizeLimit),
                         [](const auto& info) {
                             return info.param == SmallFileSystem::Kind::Tmpfs ? "Tmpfs" : "FileSizeLimit";
                         });

// What a recording thread or a started program writes meets the same full tmpfs, while
// the rest of the machine never sees it.
TEST(SmallFileSystemTmpfsTest, IsSharedByThreadsAndChildrenAndHiddenFromTheMachine) {
    fs::path seenFromOutside;
    fs::path path;
    {
        SmallFileSystem disk(64 * 1024);
        if (disk.kind() != SmallFileSystem::Kind::Tmpfs)
            GTEST_SKIP() << "no tmpfs may be mounted here";
        path = disk.path();
        seenFromOutside = OutsideView(path);
        ASSERT_NE(seenFromOutside, path);

        int threadError = -1;
        std::thread([&] { threadError = WriteFile(disk.path() / "thread", 1000); }).join();
        EXPECT_EQ(threadError, 0);
        const std::string command = "printf child > '" + (disk.path() / "child").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(fs::file_size(disk.path() / "child"), 5u);
        EXPECT_FALSE(fs::exists(seenFromOutside / "thread"));

        disk.fill();
        std::thread([&] { threadError = WriteFile(disk.path() / "late", 1); }).join();
        EXPECT_EQ(threadError, ENOSPC);
    }
    EXPECT_FALSE(fs::exists(path)) << "the tmpfs ends with the object";
    EXPECT_FALSE(fs::exists(seenFromOutside));
}

TEST(SmallFileSystemLimitTest, GivesTheProcessItsLimitBack) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    {
        SmallFileSystem disk(4096, SmallFileSystem::Kind::FileSizeLimit);
        disk.fill();
        rlimit during{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &during), 0);
        EXPECT_EQ(during.rlim_cur, 0u);
    }
    rlimit after{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_cur);
    lumora::test::TempDir dir;
    EXPECT_EQ(WriteFile(dir / "large", 64 * 1024), 0);
}

// Without root's rights a tmpfs needs a user namespace; where none may be made, the limit
// stands in. Either way the folder is full as promised.
TEST(SmallFileSystemRightsTest, AnOrdinaryUserGetsAFullFolderToo) {
    lumora::test::ExpectWithoutRootRights([] {
        SmallFileSystem disk(64 * 1024);
        std::cerr << "kind: " << (disk.kind() == SmallFileSystem::Kind::Tmpfs ? "tmpfs" : "file-size limit") << "\n";
        const bool roomy = WriteFile(disk.path() / "before", 4096) == 0;
        disk.fill();
        const int error = WriteFile(disk.path() / "after", 1);
        std::cerr << "before the fill written " << roomy << ", after it: " << std::strerror(error) << "\n";
        return roomy && error == disk.fullError();
    });
}

} // namespace
