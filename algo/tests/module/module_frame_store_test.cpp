// The module preparation in a store it must not use: a folder of another user or
// one it cannot read fails the preparation with a logged reason, and nothing is
// read from or written into the store.
#include "../config/config_test_support.h"

#include "infer/algo_configs_fs.h"
#include "module/module_frame.h"

#include "lumora/testing/without_root.h"

#include <gmock/gmock.h>

#include <functional>
#include <iostream>

#include <unistd.h>

namespace config_test {
namespace {

using ::testing::HasSubstr;

constexpr uid_t kOtherUser = lumora::test::kUnprivilegedUser;
constexpr const char* kGetBestTag = "StoreModule::GetBestConfigByDeviceInfo";

class StoreFolderTest : public ConfigTreeTest {
protected:
    // Counts the presets asked for and writes each as an empty stamped file.
    ModuleFrame::PresetWriter Writer() {
        return [this](const _AlgoParam&, const fs::path& preset, const fs::path&) {
            ++m_presetsWritten;
            algo_test::WriteText(preset, "");
            return true;
        };
    }
    size_t FilesInStore() const {
        size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(m_store))
            files += entry.is_regular_file() ? 1 : 0;
        return files;
    }

    ModuleFrame m_frame{ModuleSpec{"storeModule", "StoreModule"}};
    int m_presetsWritten = 0;
};

TEST_F(StoreFolderTest, OwnStorePreparesTheModule) {
    fs::path chosen;
    ASSERT_TRUE(m_frame.GetBestConfigByDeviceInfo(Param(), chosen, Writer()));
    EXPECT_EQ(m_presetsWritten, 1);
    EXPECT_TRUE(algo_test::Errors().empty());
}

TEST_F(StoreFolderTest, FolderOfAnotherUserAnywhereInTheStoreIsNeverUsed) {
    if (::geteuid() == kOtherUser)
        GTEST_SKIP() << "runs as the spare user itself";
    const fs::path user = m_store / tqalgo::CurrentUserName();
    for (const fs::path& relative : {fs::path(), fs::path("cache"), fs::path("cache/storeModule"), user.filename(),
                                     user.filename() / "configs", user.filename() / "configs/storeModule"}) {
        const fs::path folder = relative.empty() ? m_store : m_store / relative;
        SCOPED_TRACE(folder.string());
        algo_test::TestLog().clear();
        fs::remove_all(m_store);
        fs::create_directories(folder);
        if (::chown(folder.c_str(), kOtherUser, kOtherUser) != 0)
            GTEST_SKIP() << "cannot give a folder to another user here";

        fs::path chosen;
        EXPECT_FALSE(m_frame.GetBestConfigByDeviceInfo(Param(), chosen, Writer()));
        EXPECT_EQ(m_presetsWritten, 0);
        EXPECT_EQ(FilesInStore(), 0u);
        ASSERT_EQ(algo_test::Errors().size(), 1u);
        EXPECT_EQ(algo_test::Errors()[0].func, kGetBestTag);
        EXPECT_THAT(algo_test::Errors()[0].message, HasSubstr(folder.string() + " belongs to another user"));
    }
}

// Root reads every folder, so the unreadable store is met with an ordinary user's
// rights: the library must report it, not throw out of the call.
TEST_F(StoreFolderTest, UnreadableStoreFailsWithAReason) {
    fs::create_directories(m_store);
    for (const fs::path& folder : {m_temp.path(), m_store})
        ASSERT_TRUE(lumora::test::GiveToCheckingUser(folder));
    fs::permissions(m_store, fs::perms::none);
    lumora::test::ExpectWithoutRootRights([this] {
        algo_test::TestLog().clear();
        fs::path chosen;
        const bool prepared = m_frame.GetBestConfigByDeviceInfo(Param(), chosen, Writer());
        const auto errors = algo_test::Errors();
        for (const auto& entry : errors)
            std::cerr << entry.func << ": " << entry.message << "\n";
        const bool reported = errors.size() == 1 && errors[0].func == kGetBestTag &&
                              errors[0].message.find(" cannot be read (") != std::string::npos;
        return !prepared && reported && m_presetsWritten == 0;
    });
    fs::permissions(m_store, fs::perms::owner_all);
}

} // namespace
} // namespace config_test
