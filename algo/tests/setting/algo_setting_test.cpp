// The library's global initialisation over every module: the whole configuration
// tree on an empty store, a second run that writes nothing, and a failing module
// that stops the ones after it.
#include "../support/log_capture.h"
#include "../support/module_store.h"
#include "../support/temp_dir.h"

#include "infer/algo_configs_fs.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/algo_setting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using algo_test::Error;
using algo_test::Info;
using algo_test::ReadText;
using ::testing::Contains;
using ::testing::HasSubstr;

// Every module GlobalInit prepares, in its order, with the folder under "configs"
// and "cache" that holds its presets (a module with sizes names the folder of the
// size it selects, and the folders of its other sizes, which get presets too) and
// its key in the per-user file.
struct PreparedModule {
    std::string key;
    std::string folder;
    std::vector<std::string> otherSizes = {};
};
const std::vector<PreparedModule> kModules = {
    {"bkgSeg", "bkgSeg/big", {"bkgSeg/small"}},
    {"keystone", "keystone"},
    {"faceDet", "faceDet"},
    {"faceAlign", "faceAlign"},
    {"faceSeg", "faceSeg"},
};

class GlobalInitTest : public algo_test::LoggedTest {
protected:
    _AlgoParam Param() const {
        _AlgoParam param;
        param.appPath = algo_test::StampedAppDir();
        param.storePath = m_store;
        return param;
    }
    void TearDown() override { AlgoConfigs::m_appPath = fs::path(); }

    std::string User() const { return tqalgo::CurrentUserName(); }

    // Every folder and file below the store, relative to it.
    std::set<std::string> Tree() const {
        std::set<std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(m_store))
            tree.insert(fs::relative(entry.path(), m_store).string() + (entry.is_directory() ? "/" : ""));
        return tree;
    }

    // The folders and preset files of the given modules on a CPU-only machine.
    std::set<std::string> ModuleTree(const std::vector<PreparedModule>& modules) const {
        std::set<std::string> tree;
        for (const PreparedModule& module : modules) {
            std::vector<std::string> folders = module.otherSizes;
            folders.push_back(module.folder);
            for (const std::string& folder : folders) {
                std::string config = User() + "/configs/";
                std::string cache = "cache/";
                for (const auto& part : fs::path(folder)) {
                    config += part.string() + "/";
                    cache += part.string() + "/";
                    tree.insert(config);
                    tree.insert(cache);
                }
                tree.insert(config + "cpu.ini");
            }
        }
        return tree;
    }

    std::set<std::string> GoldenTree(const std::vector<PreparedModule>& modules) const {
        std::set<std::string> tree = ModuleTree(modules);
        for (const std::string& common :
             {User() + "/", User() + "/configs/", std::string("cache/"), User() + "/algoConfig.ini"})
            tree.insert(common);
        return tree;
    }

    std::string ModuleConfigSection(const std::vector<PreparedModule>& modules) const {
        // The file keeps its keys in name order.
        std::map<std::string, std::string> lines;
        for (const PreparedModule& module : modules)
            lines[module.key] = (m_store / User() / "configs" / module.folder / "cpu.ini").string();
        std::string section = "\n[ModuleConfig]\n";
        for (const auto& [key, file] : lines)
            section += key + " = " + file + "\n";
        return section;
    }

    algo_test::TempDir m_temp;
    fs::path m_store = m_temp.path() / "store";
};

TEST_F(GlobalInitTest, EmptyStoreGetsEveryModulesConfigurationTree) {
    ASSERT_TRUE(AlgoSetting::GlobalInit(Param(), _LogParam{}));
    EXPECT_EQ(Tree(), GoldenTree(kModules));
    EXPECT_THAT(ReadText(m_store / User() / "algoConfig.ini"), HasSubstr(ModuleConfigSection(kModules)));
    EXPECT_THAT(Logged(), Contains(Info("AlgoSetting::GlobalInit", "App path: " + Param().appPath.string())));
    EXPECT_EQ(AlgoConfigs::m_appPath.get(), Param().appPath);
    EXPECT_TRUE(algo_test::Errors().empty());
}

TEST_F(GlobalInitTest, SecondRunWritesNothing) {
    ASSERT_TRUE(AlgoSetting::GlobalInit(Param(), _LogParam{}));
    const auto old = algo_test::BackDateFiles(m_store);
    const std::map<fs::path, std::string> before = algo_test::FilesUnder(m_store);

    // A lower severity this time: the first set-up of the logging stays.
    ASSERT_TRUE(AlgoSetting::GlobalInit(Param(), _LogParam{1, nullptr, nullptr}));

    for (const auto& [file, text] : before) {
        EXPECT_EQ(ReadText(file), text) << file;
        EXPECT_EQ(fs::last_write_time(file), old) << file << " was written again";
    }
    EXPECT_EQ(Tree(), GoldenTree(kModules));
    EXPECT_THAT(Logged(), Contains(Info("AlgoSetting::GlobalInit", "App path: " + Param().appPath.string())));
}

// A module whose configuration folder cannot be made (a file stands in its place)
// fails; the modules before it are prepared, none after it.
class GlobalInitFailureTest : public GlobalInitTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(GlobalInitFailureTest, FailingModuleStopsTheOnesAfterIt) {
    const size_t failing = GetParam();
    const fs::path blocked = m_store / User() / "configs" / kModules[failing].folder;
    fs::create_directories(blocked.parent_path());
    algo_test::WriteText(blocked, "not a folder");

    EXPECT_FALSE(AlgoSetting::GlobalInit(Param(), _LogParam{}));

    const std::vector<PreparedModule> before(kModules.begin(), kModules.begin() + failing);
    std::set<std::string> tree = Tree();
    tree.erase(User() + "/configs/" + kModules[failing].folder);
    for (const std::string& entry : ModuleTree(before))
        EXPECT_TRUE(tree.count(entry)) << entry << " missing";
    for (size_t later = failing + 1; later < kModules.size(); ++later)
        for (const std::string& entry : ModuleTree({kModules[later]}))
            EXPECT_FALSE(tree.count(entry)) << entry << " prepared after the failure";
    EXPECT_THAT(Logged(), Contains(Error("AlgoSetting::GlobalInit", "GetBestConfigByDeviceInfo failed.")));
}

INSTANTIATE_TEST_SUITE_P(EachModule, GlobalInitFailureTest, ::testing::Range<size_t>(0, kModules.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return kModules[info.param].key; });

} // namespace
