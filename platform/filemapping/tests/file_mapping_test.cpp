#include "lumora/filemapping/file_mapping.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using lumora::filemapping::Access;
using lumora::filemapping::FileMapping;

class FileMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string ns = "fmtest" + std::to_string(::getpid());
        ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("LUMORA_SHM_NAMESPACE"); }
};

TEST_F(FileMappingTest, NameCarriesNamespaceAndUserAndNoSlash) {
    const std::string name = lumora::filemapping::objectName("TQLV-VirtualCamera/x");
    EXPECT_EQ(name, "/fmtest" + std::to_string(::getpid()) + ".TQLV-VirtualCamera_x." + std::to_string(::getuid()));
}

TEST_F(FileMappingTest, ObjectIsOwnerOnlyAndSharedBetweenHandles) {
    auto writer = FileMapping::create("ring", 4096);
    ASSERT_TRUE(writer.valid());
    EXPECT_FALSE(writer.existed());
    struct stat info {};
    ASSERT_EQ(::stat(("/dev/shm" + lumora::filemapping::objectName("ring")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto reader = FileMapping::open("ring", Access::ReadWrite);
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(reader.size(), 4096u);
    writer.data()[100] = 42;
    EXPECT_EQ(reader.data()[100], 42);
}

TEST_F(FileMappingTest, ExistingObjectKeepsItsSizeAndRefusesLargerView) {
    auto first = FileMapping::create("ring", 4096);
    ASSERT_TRUE(first.valid());
    first.data()[0] = 7;
    auto again = FileMapping::create("ring", 1024);
    ASSERT_TRUE(again.valid());
    EXPECT_TRUE(again.existed());
    EXPECT_EQ(again.data()[0], 7);
    EXPECT_FALSE(FileMapping::create("ring", 8192).valid());
}

TEST_F(FileMappingTest, LastCloseRemovesTheObject) {
    auto writer = FileMapping::create("ring", 4096);
    auto reader = FileMapping::open("ring", Access::ReadOnly);
    ASSERT_TRUE(reader.valid());
    writer.data()[5] = 9;
    writer.close();
    // The reader still holds it: the name lives on with its contents.
    EXPECT_EQ(reader.data()[5], 9);
    EXPECT_TRUE(FileMapping::open("ring", Access::ReadOnly).valid());
    reader.close();
    EXPECT_FALSE(FileMapping::open("ring", Access::ReadOnly).valid());
    auto fresh = FileMapping::create("ring", 4096);
    EXPECT_FALSE(fresh.existed());
    EXPECT_EQ(fresh.data()[5], 0);
}

TEST_F(FileMappingTest, PresenceIsSeenByOtherHandlesOnlyAndEndsWithTheHandle) {
    auto writer = FileMapping::create("ring", 4096);
    auto reader = FileMapping::open("ring", Access::ReadWrite);
    auto second = FileMapping::open("ring", Access::ReadWrite);
    EXPECT_FALSE(writer.othersPresent());
    ASSERT_TRUE(reader.markPresent());
    EXPECT_TRUE(writer.othersPresent());
    EXPECT_FALSE(reader.othersPresent()) << "a handle's own mark does not count";
    ASSERT_TRUE(second.markPresent());
    EXPECT_TRUE(reader.othersPresent());
    // Another handle of the same process coming and going leaves the marks alone.
    FileMapping::open("ring", Access::ReadOnly).close();
    reader.close();
    EXPECT_TRUE(writer.othersPresent());
    second.close();
    EXPECT_FALSE(writer.othersPresent());
}

TEST_F(FileMappingTest, PresenceOfAKilledProcessIsGone) {
    auto writer = FileMapping::create("ring", 4096);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto reader = FileMapping::open("ring", Access::ReadWrite);
        const char mark = reader.markPresent() ? '1' : '0';
        [[maybe_unused]] auto written = ::write(ready[1], &mark, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(mark, '1');
    EXPECT_TRUE(writer.othersPresent());
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(writer.othersPresent());
}

TEST_F(FileMappingTest, CurrentSizeFollowsAShrinkByAnotherHandle) {
    auto mapping = FileMapping::create("ring", 8192);
    EXPECT_EQ(mapping.currentSize(), 8192u);
    const int fd = ::shm_open(lumora::filemapping::objectName("ring").c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 100), 0);
    ::close(fd);
    EXPECT_EQ(mapping.size(), 8192u) << "the view keeps its length";
    EXPECT_EQ(mapping.currentSize(), 100u);
    mapping.close();
    EXPECT_EQ(mapping.currentSize(), 0u);
}

TEST_F(FileMappingTest, OpeningAMissingObjectFails) {
    auto missing = FileMapping::open("nothing-here", Access::ReadWrite);
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.error(), ENOENT);
}

} // namespace
