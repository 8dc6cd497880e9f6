/*
 * Runs AlgoConfigs::MakeBasicFilePaths on a store folder and checks what one call does: it creates
 * the cache and config folders, fills the two output lists with what fits the machine, and deletes
 * listed preset files whose version stamp differs from the library's. Tests that need old files or
 * folders write them before the call, then look at the disk, the lists and the log. The library's
 * version comes from the file in the application folder, which the last test reads directly
 * through GetSDKVersion.
 */
#include "config_test_support.h"

#include "infer/algo_configs_fs.h"

#include "tqalgo/algo_configs.h"

#include <gmock/gmock.h>

#include <ostream>

namespace config_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A stamp that differs from the library's version, so a preset file holding it is deleted as soon
// as it is checked.
const char* const kStale = "\n[Global]\nversion = 0.1.0.0\n";

class MakeBasicFilePathsTest : public ConfigTreeTest {
protected:
    // Presets lie below the current user's name, while the cache path has no user in it. A module
    // such as "bkgSeg/big" gives nested folders in both trees.
    fs::path ConfigDir(const std::string& module) const {
        return m_store / tqalgo::CurrentUserName() / "configs" / module;
    }
    fs::path CacheDir(const std::string& module) const { return m_store / "cache" / module; }

    std::vector<fs::path> m_cacheDirs;
    std::vector<fs::path> m_presetFiles;
};

TEST_F(MakeBasicFilePathsTest, CpuOnlyMachineListsOnlyCpuPresetAndCreatesOwnerOnlyFolders) {
    // Both NPUs are allowed here, yet the machine has none, so neither adds a preset.
    AlgoConfigs::MakeBasicFilePaths("faceDet", Param(), true, true, m_cacheDirs, m_presetFiles);

    EXPECT_THAT(m_presetFiles, ElementsAre(ConfigDir("faceDet") / "cpu.ini"));
    EXPECT_THAT(m_cacheDirs, ElementsAre(CacheDir("faceDet")));
    const fs::path user = m_store / tqalgo::CurrentUserName();
    // The store itself and every folder between it and the two leaves are made by the same call,
    // so each level is checked.
    for (const fs::path& dir :
         {m_store, m_store / "cache", CacheDir("faceDet"), user, user / "configs", ConfigDir("faceDet")}) {
        EXPECT_TRUE(fs::is_directory(dir)) << dir;
        EXPECT_EQ(ModeOf(dir), 0700u) << dir;
    }
    EXPECT_TRUE(fs::is_empty(ConfigDir("faceDet"))) << "listing writes no preset file";
}

TEST_F(MakeBasicFilePathsTest, ExistingFoldersKeepTheirRights) {
    const fs::path user = m_store / tqalgo::CurrentUserName();
    fs::create_directories(user);
    // Both modes are set explicitly and differ from 0700, so a call that reset the rights of
    // existing folders would be noticed. The folders still missing below them must get 0700.
    fs::permissions(m_store, fs::perms(0755));
    fs::permissions(user, fs::perms(0750));

    AlgoConfigs::MakeBasicFilePaths("faceSeg", Param(), false, false, m_cacheDirs, m_presetFiles);

    EXPECT_EQ(ModeOf(m_store), 0755u);
    EXPECT_EQ(ModeOf(user), 0750u);
    EXPECT_EQ(ModeOf(user / "configs"), 0700u);
    EXPECT_EQ(ModeOf(ConfigDir("faceSeg")), 0700u);
}

// The first five flags say what the machine has, the last two which NPUs the caller allows. A GPU
// preset needs only the hardware; an NPU preset needs both the hardware and the permission.
struct ListingCase {
    const char* name;
    bool intelGPU, intelVPU, amdGPU, amdIPU, nvidiaGPU;
    bool amdIPUAllowed, intelVPUAllowed;
    std::vector<std::string> presets;
};

inline void PrintTo(const ListingCase& c, std::ostream* out) {
    *out << c.name;
}

class PresetListingTest : public MakeBasicFilePathsTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(PresetListingTest, ListsThePresetsThatFitTheMachineInFixedOrder) {
    const ListingCase& c = GetParam();
    _AlgoParam param = Param();
    if (c.intelGPU)
        param.sysInfo.supportIntelGPU = {0};
    if (c.intelVPU)
        param.sysInfo.supportIntelVPU = {12};
    if (c.amdGPU)
        param.sysInfo.supportAMDGPU = {1};
    if (c.amdIPU)
        param.sysInfo.supportAMDIPU = {30};
    if (c.nvidiaGPU)
        param.sysInfo.supportNvidiaGPU = {2};

    AlgoConfigs::MakeBasicFilePaths("bkgSeg/big", param, c.amdIPUAllowed, c.intelVPUAllowed, m_cacheDirs,
                                    m_presetFiles);

    std::vector<fs::path> expected;
    for (const std::string& preset : c.presets)
        expected.push_back(ConfigDir("bkgSeg/big") / preset);
    EXPECT_THAT(m_presetFiles, ElementsAreArray(expected));
    // The cache list runs parallel to the preset list: one entry per preset, all naming the same
    // module folder. Four presets give four equal entries.
    EXPECT_EQ(m_cacheDirs, std::vector<fs::path>(expected.size(), CacheDir("bkgSeg/big")));
}

// The order is fixed: CPU, Intel GPU, Intel VPU, AMD GPU, AMD IPU, Nvidia GPU. In
// amdIpuAllowedOnly both NPUs are present but only one is allowed, which leaves cpu.ini and
// amd-ipu.ini.
INSTANTIATE_TEST_SUITE_P(
    Machines, PresetListingTest,
    ::testing::Values(
        ListingCase{"everything",
                    true,
                    true,
                    true,
                    true,
                    true,
                    true,
                    true,
                    {"cpu.ini", "intel-gpu.ini", "intel-vpu.ini", "amd-gpu.ini", "amd-ipu.ini", "nvidia-gpu.ini"}},
        ListingCase{"npusNotAllowed",
                    true,
                    true,
                    true,
                    true,
                    true,
                    false,
                    false,
                    {"cpu.ini", "intel-gpu.ini", "amd-gpu.ini", "nvidia-gpu.ini"}},
        ListingCase{"allowedButAbsent", false, false, false, false, false, true, true, {"cpu.ini"}},
        ListingCase{"intelGpuOnly", true, false, false, false, false, false, false, {"cpu.ini", "intel-gpu.ini"}},
        ListingCase{"amdIpuAllowedOnly", false, true, false, true, false, true, false, {"cpu.ini", "amd-ipu.ini"}},
        ListingCase{"intelVpuAllowedOnly", false, true, false, true, false, false, true, {"cpu.ini", "intel-vpu.ini"}},
        ListingCase{"amdAndNvidia",
                    false,
                    false,
                    true,
                    false,
                    true,
                    false,
                    false,
                    {"cpu.ini", "amd-gpu.ini", "nvidia-gpu.ini"}}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// For a deleted file, logText is the message up to the path, which the test appends; for a kept
// one it is empty, as nothing may be logged.
struct StampCase {
    const char* name;
    std::string fileText; // "%v" stands for the library's own version
    bool kept;
    std::string logText;
};

inline void PrintTo(const StampCase& c, std::ostream* out) {
    *out << c.name;
}

class PresetStampTest : public MakeBasicFilePathsTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(PresetStampTest, PresetFilesOfAnotherVersionAreDeleted) {
    const StampCase& c = GetParam();
    std::string text = c.fileText;
    if (const size_t at = text.find("%v"); at != std::string::npos)
        text.replace(at, 2, kStampedVersion);
    // A CPU preset is listed on every machine, so this file is checked whatever hardware Param()
    // describes.
    const fs::path cpu = ConfigDir("faceAlign") / "cpu.ini";
    WriteText(cpu, text);

    AlgoConfigs::MakeBasicFilePaths("faceAlign", Param(), false, false, m_cacheDirs, m_presetFiles);

    EXPECT_EQ(fs::exists(cpu), c.kept);
    if (c.kept) {
        EXPECT_EQ(ReadText(cpu), text) << "a file of the current version is not touched";
        EXPECT_TRUE(Logged().empty());
        return;
    }
    // Exactly one line may name the deleted file, and its whole text is compared, so the two
    // reasons for deleting cannot be mixed up.
    const auto lines = LinesContaining("delete file:" + cpu.string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].func, "AlgoConfigs::RemoveOldConfig");
    EXPECT_EQ(lines[0].message, c.logText + cpu.string());
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, PresetStampTest,
    ::testing::Values(StampCase{"equal", "\n[Global]\nversion = %v\n\n[FaceAlign]\nk = hand edit\n", true, ""},
                      StampCase{"numericallyEqual", "\n[Global]\nversion = 2.010.0.03\n", true, ""},
                      StampCase{"older", "\n[Global]\nversion = 2.9.0.3\n", false,
                                "Current dll:2.10.0.3 is different previous version2.9.0.3, delete file:"},
                      StampCase{"newer", "\n[Global]\nversion = 2.10.0.4\n", false,
                                "Current dll:2.10.0.3 is different previous version2.10.0.4, delete file:"},
                      StampCase{"missing", "\n[OpenCLParam]\nuseOpenCL = 0\n", false,
                                "Read dll version failed, delete file:"}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST_F(MakeBasicFilePathsTest, EveryListedPresetIsCheckedAndOthersAreLeftAlone) {
    _AlgoParam param = Param();
    // The Nvidia GPU puts nvidia-gpu.ini on the list, so its stale stamp is found. Nothing lists
    // amd-gpu.ini, and the same stamp survives there.
    param.sysInfo.supportNvidiaGPU = {0};
    WriteText(ConfigDir("faceDet") / "nvidia-gpu.ini", kStale);
    WriteText(ConfigDir("faceDet") / "amd-gpu.ini", kStale); // not listed on this machine

    AlgoConfigs::MakeBasicFilePaths("faceDet", param, false, false, m_cacheDirs, m_presetFiles);

    EXPECT_FALSE(fs::exists(ConfigDir("faceDet") / "nvidia-gpu.ini"));
    EXPECT_TRUE(fs::exists(ConfigDir("faceDet") / "amd-gpu.ini"));
}

TEST_F(MakeBasicFilePathsTest, UnparseablePresetIsDeletedWithoutThrowing) {
    const fs::path cpu = ConfigDir("faceDet") / "cpu.ini";
    // The stamp is the current one, so a version difference cannot be the cause of the deletion:
    // the byte-order mark in front of [Global] is what keeps the file from being read.
    WriteText(cpu, "\xEF\xBB\xBF[Global]\nversion = " + kStampedVersion + "\n");

    EXPECT_NO_THROW(AlgoConfigs::MakeBasicFilePaths("faceDet", Param(), false, false, m_cacheDirs, m_presetFiles));

    EXPECT_FALSE(fs::exists(cpu));
    const auto lines = LinesContaining("delete file:" + cpu.string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, plog::warning);
    EXPECT_EQ(lines[0].func, "AlgoConfigs::RemoveOldConfig");
}

TEST_F(MakeBasicFilePathsTest, WithoutLibraryFileOnlyUnstampedFilesSurvive) {
    _AlgoParam param = Param();
    // No library file lies in this folder, so the version to compare with is empty.
    param.appPath = m_emptyAppDir;
    param.sysInfo.supportAMDGPU = {0};
    const fs::path cpu = ConfigDir("faceDet") / "cpu.ini";
    const fs::path amd = ConfigDir("faceDet") / "amd-gpu.ini";
    // An empty stamp equals the empty library version, so this file stays, while the otherwise
    // current stamp in the AMD preset now counts as different.
    WriteText(cpu, "\n[Global]\nversion = \n");
    WriteText(amd, "\n[Global]\nversion = " + kStampedVersion + "\n");

    AlgoConfigs::MakeBasicFilePaths("faceDet", param, false, false, m_cacheDirs, m_presetFiles);

    EXPECT_TRUE(fs::exists(cpu));
    EXPECT_FALSE(fs::exists(amd));
}

TEST_F(MakeBasicFilePathsTest, FolderCreationFailureIsLoggedAndListingGoesOn) {
    // With a regular file in the store's place, neither the cache folder nor the config folder can
    // be created.
    WriteText(m_store, "a file where the store folder should be");

    ASSERT_NO_THROW(AlgoConfigs::MakeBasicFilePaths("faceDet", Param(), false, false, m_cacheDirs, m_presetFiles));

    EXPECT_THAT(m_presetFiles, ElementsAre(ConfigDir("faceDet") / "cpu.ini"));
    const auto errors = LinesContaining("create_directories");
    // One error for each of the two folders, the cache folder first; the second attempt is made
    // although the first has failed.
    ASSERT_EQ(errors.size(), 2u);
    for (const LogEntry& line : errors) {
        EXPECT_EQ(line.severity, plog::error);
        EXPECT_EQ(line.func, "AlgoConfigs::MakeBasicFilePaths");
    }
    EXPECT_NE(errors[0].message.find(CacheDir("faceDet").string()), std::string::npos);
    EXPECT_NE(errors[1].message.find(ConfigDir("faceDet").string()), std::string::npos);
}

TEST_F(ConfigTreeTest, SdkVersionIsTheFileVersionOfTheLibraryInTheAppFolder) {
    // The old text shows that the call replaces the string. Without a library file it must also be
    // cleared, or the version from the call before would remain.
    std::string version = "stale";
    AlgoConfigs::GetSDKVersion(StampedAppDir(), version);
    EXPECT_EQ(version, kStampedVersion);

    AlgoConfigs::GetSDKVersion(m_emptyAppDir, version);
    EXPECT_EQ(version, "");
}

} // namespace
} // namespace config_test
