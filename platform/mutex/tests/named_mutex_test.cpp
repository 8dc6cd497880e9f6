#include "lumora/mutex/named_mutex.h"

#include "lumora/process/testing/child.h"
#include "lumora/testing/temp_dir.h"
#include "lumora/testing/without_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using lumora::mutex::NamedMutex;
using lumora::process::testing::Child;

class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("LUMORA_RUNTIME_DIR", root_.c_str(), 1); }
    void TearDown() override { ::unsetenv("LUMORA_RUNTIME_DIR"); }
    lumora::test::TempDir temp_;
    const std::filesystem::path& root_ = temp_.path();
};

TEST_F(NamedMutexTest, ExistsExactlyWhileAnotherProcessHoldsIt) {
    EXPECT_FALSE(lumora::mutex::exists("TQ Lumora Video"));
    {
        Child holder(HOLDER_PROGRAM, {"TQ Lumora Video"});
        ASSERT_EQ(holder.readLine(), "held");
        EXPECT_TRUE(lumora::mutex::exists("TQ Lumora Video"));
        EXPECT_FALSE(NamedMutex::tryAcquire("TQ Lumora Video"));
        EXPECT_FALSE(lumora::mutex::exists("TQ Lumora Videos"));
        holder.kill(); // an owner that dies without releasing
    }
    EXPECT_FALSE(lumora::mutex::exists("TQ Lumora Video"));
    EXPECT_TRUE(NamedMutex::tryAcquire("TQ Lumora Video"));
}

TEST_F(NamedMutexTest, HeldInThisProcessIsSeenByOthers) {
    auto mutex = NamedMutex::tryAcquire("TQ Lumora Video");
    ASSERT_TRUE(mutex);
    EXPECT_TRUE(lumora::mutex::exists("TQ Lumora Video"));
    Child other(HOLDER_PROGRAM, {"TQ Lumora Video"});
    EXPECT_EQ(other.readLine(), "busy");
    mutex->release();
    EXPECT_FALSE(lumora::mutex::exists("TQ Lumora Video"));
}

TEST_F(NamedMutexTest, NamesCannotLeaveTheFolder) {
    const auto file = lumora::mutex::lockFile("../x/..");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->parent_path(), root_);
    EXPECT_EQ(file->filename().string().find('/'), std::string::npos);
}

TEST_F(NamedMutexTest, FolderOfAnotherUserIsRefused) {
    ASSERT_TRUE(lumora::test::GiveToCheckingUser(root_));
    lumora::test::ExpectWithoutRootRights([this] {
        ::setenv("LUMORA_RUNTIME_DIR", "/", 1); // the superuser's
        const bool refused = !lumora::mutex::lockFolder() && !NamedMutex::tryAcquire("TQ Lumora Video");
        ::setenv("LUMORA_RUNTIME_DIR", root_.c_str(), 1);
        const bool ownUsed =
            lumora::mutex::lockFolder() == root_ && NamedMutex::tryAcquire("TQ Lumora Video").has_value();
        return refused && ownUsed;
    });
}

} // namespace
