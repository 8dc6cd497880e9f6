#include "lumora/registry/registry.h"

#include "lumora/process/testing/child.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace {

using lumora::registry::Registry;
using lumora::registry::Root;
using lumora::registry::Status;
using lumora::registry::Value;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry_ = Registry::open(file_);
        ASSERT_TRUE(registry_);
    }
    void TearDown() override { registry_.reset(); }
    lumora::test::TempDir temp_;
    const std::filesystem::path& dir_ = temp_.path();
    const std::filesystem::path file_ = dir_ / "registry.sqlite";
    std::shared_ptr<Registry> registry_;
};

TEST_F(RegistryTest, EveryValueTypeRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"", Value::string("TQ Lumora Virtual Camera")},
        {"Path", Value::expandString("%HOME%/x")},
        {"List", Value::multiString({"a", "", "b c"})},
        {"Small", Value::number32(0x200000)},
        {"Big", Value::number64(0xFFFFFFFFFFFFFFFFull)},
        {"Data", Value::binary({0, 1, 2, 255, 0})},
        {"Empty", Value::binary({})},
    };
    for (const auto& [name, value] : cases) {
        ASSERT_EQ(registry_->setValue(Root::ClassesRoot, "CLSID\\{X}", name, value), Status::Ok) << name;
    }
    registry_.reset();
    auto reopened = Registry::open(file_);
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(reopened->value(Root::ClassesRoot, "CLSID\\{X}", name), value) << name;
    }
}

TEST_F(RegistryTest, PathsAndNamesIgnoreCaseAndRootsAreSeparate) {
    registry_->setValue(Root::ClassesRoot, "CLSID\\{Abc}\\InprocServer32", "ThreadingModel", Value::string("Both"));
    EXPECT_EQ(registry_->value(Root::ClassesRoot, "clsid\\{ABC}\\inprocserver32\\", "threadingmodel"),
              Value::string("Both"));
    EXPECT_TRUE(registry_->keyExists(Root::ClassesRoot, "CLSID\\{abc}"));
    EXPECT_FALSE(registry_->keyExists(Root::LocalMachine, "CLSID"));
    EXPECT_EQ(registry_->subkeys(Root::ClassesRoot, "CLSID"), std::vector<std::string>{"{Abc}"});
    EXPECT_EQ(registry_->createKey(Root::ClassesRoot, "a\\\\b"), Status::InvalidPath);
}

TEST_F(RegistryTest, DeleteKeyRefusesSubkeysAndDeleteTreeTakesOnlyTheBranch) {
    registry_->setValue(Root::CurrentUser, "A\\B\\C", "x", Value::number32(1));
    registry_->setValue(Root::CurrentUser, "A\\BC", "y", Value::number32(2));
    EXPECT_EQ(registry_->deleteKey(Root::CurrentUser, "A\\B"), Status::HasSubkeys);
    EXPECT_EQ(registry_->deleteTree(Root::CurrentUser, "a\\b"), Status::Ok);
    EXPECT_FALSE(registry_->keyExists(Root::CurrentUser, "A\\B\\C"));
    EXPECT_FALSE(registry_->value(Root::CurrentUser, "A\\B\\C", "x"));
    // A sibling whose name merely starts the same stays.
    EXPECT_EQ(registry_->value(Root::CurrentUser, "A\\BC", "y"), Value::number32(2));
    EXPECT_EQ(registry_->deleteTree(Root::CurrentUser, "A\\B"), Status::NotFound);
    EXPECT_EQ(registry_->deleteValue(Root::CurrentUser, "A\\BC", "y"), Status::Ok);
    EXPECT_EQ(registry_->deleteValue(Root::CurrentUser, "A\\BC", "y"), Status::NotFound);
    EXPECT_EQ(registry_->deleteKey(Root::CurrentUser, "A\\BC"), Status::Ok);
}

TEST_F(RegistryTest, NamesWithQuotesAndWildcardsAreData) {
    const std::string odd = "x'; DROP TABLE keys; --%_";
    ASSERT_EQ(registry_->setValue(Root::CurrentUser, odd, odd, Value::string(odd)), Status::Ok);
    EXPECT_EQ(registry_->value(Root::CurrentUser, odd, odd), Value::string(odd));
    EXPECT_EQ(registry_->deleteTree(Root::CurrentUser, "x'; DROP TABLE keys; --%"), Status::NotFound);
    EXPECT_TRUE(registry_->keyExists(Root::CurrentUser, odd));
}

TEST_F(RegistryTest, ThreadsAndProcessesWriteAtOnceWithoutLoss) {
    lumora::process::testing::Child other(WRITER_PROGRAM, {file_.string(), "Other", "200"});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                registry_->setValue(Root::CurrentUser, "Threads\\" + std::to_string(t), "v" + std::to_string(i),
                                    Value::number32(static_cast<std::uint32_t>(i)));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(other.readLine(), "done");
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(registry_->valueNames(Root::CurrentUser, "Other").size(), 200u);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(registry_->valueNames(Root::CurrentUser, "Threads\\" + std::to_string(t)).size(), 50u);
    }
}

TEST(RegistryDefault, FileFollowsTheEnvironment) {
    ::setenv("LUMORA_REGISTRY_DIR", "/tmp/somewhere", 1);
    EXPECT_EQ(Registry::defaultFile(), "/tmp/somewhere/registry.sqlite");
    ::unsetenv("LUMORA_REGISTRY_DIR");
}

} // namespace
