// Preparing the aligner's configuration: its device presets, the choice for this
// machine and the record in the per-user file.
#include "../../support/engine_presets.h"
#include "face_align_test_support.h"

#include "face/align/face_align.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace facealign_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kGetBestTag = "FaceAlign::GetBestConfigByDeviceInfo";
constexpr const char* kWriteBaseTag = "FaceAlign::WriteBaseConfig";

// cpu.ini as the aligner writes it; @CACHE@ stands for the module's cache folder.
const char* const kCpuPreset = "\n"
                               "[FaceAlignModelParam]\n"
                               "colorType = 3\n"
                               "dynamicNames =\n"
                               "dynamicShapes =\n"
                               "isEncrypted = 1\n"
                               "isScale255 = 0\n"
                               "means = 0 0 0\n"
                               "modelPath = models/fa/TQFaceAlign.edat\n"
                               "precision = fp32\n"
                               "scaleType = 1\n"
                               "stds = 1 1 1\n"
                               "\n" ALGO_TEST_CPU_ENGINE_SECTIONS;

using algo_test::ReplaceAll;

class AlignBestConfigTest : public AlignModuleTest {
protected:
    std::string ExpectedCpuPreset() const {
        return ReplaceAll(ReplaceAll(kCpuPreset, "@CACHE@", CacheDir().string()), "@VERSION@", kStampedVersion);
    }
    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ConfigDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::map<fs::path, std::string> StoreFiles() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_store))
            if (entry.is_regular_file())
                files[entry.path()] = ReadText(entry.path());
        return files;
    }
};

TEST_F(AlignBestConfigTest, EmptyStoreGetsExactlyTheCpuPresetAndTheUserRecord) {
    fs::path chosen;
    ASSERT_TRUE(TQFaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
    EXPECT_EQ(ReadText(CpuPreset()), ExpectedCpuPreset());
    EXPECT_TRUE(fs::is_directory(CacheDir()));
    EXPECT_THAT(ReadText(UserFile()), HasSubstr("\n[ModuleConfig]\nfaceAlign = " + CpuPreset().string() + "\n"));
    EXPECT_THAT(MessagesOf(kGetBestTag),
                ElementsAre("GetBestConfigByDeviceInfo start.", "GetBestConfigByDeviceInfo end."));
    EXPECT_THAT(MessagesOf(kWriteBaseTag),
                ElementsAre("Start to write basic config.", "Complete to write basic config."));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(AlignBestConfigTest, SecondRunWritesNoFileAndReturnsTheSamePath) {
    fs::path first;
    ASSERT_TRUE(TQFaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), first));
    // Back-date every file, so any rewrite shows in its time stamp.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& [file, text] : StoreFiles())
        fs::last_write_time(file, old);
    const auto before = StoreFiles();
    ASSERT_EQ(before.size(), 2u); // the preset and the per-user file

    fs::path second;
    ASSERT_TRUE(TQFaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), second));

    EXPECT_EQ(second, first);
    EXPECT_EQ(fs::last_write_time(CpuPreset()), old);
    EXPECT_EQ(StoreFiles(), before);
}

// The module's settings are shared by every aligner, but a preset is written from
// the network's defaults alone: neither what a caller initialised with nor the
// device fields of the preset written before it reach the file.
TEST_F(AlignBestConfigTest, PresetsHoldTheDefaultsWhateverRanBefore) {
    {
        RecordingBackEnd backEnd;
        FAParam param = Param(kInferOpenCVDnn);
        param.inferParam.modelParam.scaleType = 2;
        param.inferParam.modelParam.means = {9.f, 9.f, 9.f};
        param.inferParam.modelParam.modelPath = "elsewhere.onnx";
        param.inferParam.ortThreads = 7;
        FaceAlign aligner;
        ASSERT_TRUE(aligner.Init(param));
    }
    _AlgoParam algoParam = AlgoParam();
    algoParam.sysInfo.supportIntelGPU = {0}; // written before the AMD one
    algoParam.sysInfo.supportAMDGPU = {2};

    fs::path chosen;
    ASSERT_TRUE(FaceAlign::GetBestConfigByDeviceInfo(algoParam, chosen));

    EXPECT_EQ(chosen, ConfigDir() / "amd-gpu.ini") << "OpenVINO presets are not selectable here";
    EXPECT_THAT(PresetNames(), ElementsAre("amd-gpu.ini", "cpu.ini", "intel-gpu.ini"));
    EXPECT_EQ(ReadText(CpuPreset()), ExpectedCpuPreset());
    const std::string intel = ReadText(ConfigDir() / "intel-gpu.ini");
    EXPECT_THAT(intel, HasSubstr("\n[OpenVinoParam]\ncustomLibPath = \nvinoBinPath = \nvinoCachePath = " +
                                 CacheDir().string() + "/vino\nvinoDeviceID = 1\n"));
    const std::string amd = ReadText(ConfigDir() / "amd-gpu.ini");
    EXPECT_THAT(amd, HasSubstr("\nvinoDeviceID = 0\n"));
    EXPECT_THAT(amd, HasSubstr("\n[OnnxRuntimeParam]\ndmlDeviceID = 2\n"));
    EXPECT_THAT(amd, HasSubstr("\nmeans = 0 0 0\nmodelPath = models/fa/TQFaceAlign.edat\n"));
}

TEST_F(AlignBestConfigTest, NpusAreNeverPresetEvenWithTheUsersSwitchesOn) {
    _AlgoParam algoParam = AlgoParam();
    algoParam.sysInfo.supportAMDIPU = {3};
    algoParam.sysInfo.supportIntelVPU = {4};
    algoParam.sysInfo.bAMDNPUAutoFrame = true;
    algoParam.sysInfo.bIntelNPUAutoFrame = true;

    fs::path chosen;
    ASSERT_TRUE(FaceAlign::GetBestConfigByDeviceInfo(algoParam, chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
}

// A preset that cannot be written fails the preparation and leaves the module's
// best configuration as it was.
TEST_F(AlignBestConfigTest, UnwritablePresetFailsAndKeepsTheBestPath) {
    fs::path best;
    ASSERT_TRUE(FaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), best));
    fs::remove(CpuPreset());
    // A link to a folder that does not exist: the preset is missing, and no write
    // can go through it.
    fs::create_symlink(m_temp / "no" / "such" / "folder" / "cpu.ini", CpuPreset());
    algo_test::TestLog().clear();

    fs::path chosen = "unchanged";
    EXPECT_FALSE(FaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), chosen));

    EXPECT_EQ(chosen, fs::path("unchanged"));
    const std::vector<LogEntry> errors = AlignErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], Error(kWriteBaseTag, "FaceAlign WriteInferConfigNew failed."));
    EXPECT_EQ(errors[1], Error(kGetBestTag, "WriteBaseConfig failed."));

    // An empty-path Init still takes the last good choice (which is gone now).
    FaceAlign aligner;
    EXPECT_FALSE(aligner.Init(fs::path()));
    EXPECT_THAT(MessagesOf("FaceAlign::Init"),
                ::testing::Contains("ConfigFile is empty, use best config: " + best.string()));
}

TEST_F(AlignBestConfigTest, UnusableStoreFailsTheAlgoParamInit) {
    algo_test::WriteText(m_store, "a file where the store folder should be");
    RecordingBackEnd backEnd;
    FaceAlign aligner;

    EXPECT_FALSE(aligner.Init(AlgoParam()));

    ASSERT_FALSE(AlignErrors().empty());
    EXPECT_EQ(AlignErrors().back(), Error("FaceAlign::Init", "GetBestConfigByDeviceInfo failed: " + m_store.string()));
    EXPECT_TRUE(backEnd.Made().empty());
}

} // namespace
} // namespace facealign_test
