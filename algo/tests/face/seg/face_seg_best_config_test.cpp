// Preparing the face segmenter's configuration: its device presets, the choice for
// this machine and the record in the per-user file.
#include "seg_test_support.h"

#include "face/seg/face_seg.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace faceseg_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Prepares the face segmenter's presets for several described machines and checks what is left
// behind: the returned path, the preset files, the entry in the per-user file and the log. A test
// fills the sysInfo lists of an _AlgoParam, runs the preparation and then reads the store back.
// The CPU preset is compared as whole text with GoldenCpuPreset, so a change to one key, its place
// or its spacing fails several tests at once.
constexpr const char* kGetBestTag = "FaceSeg::GetBestConfigByDeviceInfo";
constexpr const char* kWriteBaseTag = "FaceSeg::WriteBaseConfig";

// The CPU preset as this library writes it; cacheDir is the module's cache folder.
std::string GoldenCpuPreset(const fs::path& cacheDir) {
    const std::string cache = cacheDir.string();
    // Sections and keys stand in alphabetical order. Lines without a value differ: dynamicNames
    // ends at the equals sign, while customLibPath has a space after it, and a whole-text
    // comparison needs both kept. The model path is relative, but the ort, vino and trt cache
    // paths start with the cache folder.
    return "\n[FaceSegModelParam]\ncolorType = 2\ndynamicNames =\ndynamicShapes =\nisEncrypted = 1\nisScale255 = 1\n"
           "means = 0 0 0\nmodelPath = models/fs/TQFaceSeg.edat\nprecision = fp32\nscaleType = 1\nstds = 1 1 1\n"
           "\n[Global]\nversion = " +
           kStampedVersion +
           "\n"
           "\n[InferenceType]\ninferenceType = 2\n"
           "\n[OnnxRuntimeParam]\ndmlDeviceID = 0\nortCachePath = " +
           cache +
           "/ort\nortThreads = 1\nortType = 0\n"
           "\n[OpenCLParam]\nclDeviceID = 1\nuseOpenCL = 0\n"
           "\n[OpenCVDNNParam]\nisDnnOpenCL = 0\n"
           "\n[OpenVinoParam]\ncustomLibPath = \nvinoBinPath = \nvinoCachePath = " +
           cache +
           "/vino\nvinoDeviceID = 0\nvinoDy = 0\nvinoXmlPath = \n"
           "\n[TensorRTParam]\ntrtDy = 0\ntrtModelPath = " +
           cache + "/trt\n";
}

class SegBestConfigTest : public SegModuleTest {};

TEST_F(SegBestConfigTest, EmptyStoreGetsTheGoldenCpuPresetAndSelectsIt) {
    fs::path chosen;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
    EXPECT_EQ(ReadText(CpuPreset()), GoldenCpuPreset(CacheDir()));
    // The leading line break pins the section header to the start of a line, and the match also
    // requires faceSeg to be the first key below it.
    EXPECT_THAT(ReadText(UserFile()), HasSubstr("\n[ModuleConfig]\nfaceSeg = " + CpuPreset().string() + "\n"));
    EXPECT_THAT(MessagesOf(kGetBestTag),
                ElementsAre("GetBestConfigByDeviceInfo start.", "GetBestConfigByDeviceInfo end."));
    EXPECT_THAT(MessagesOf(kWriteBaseTag),
                ElementsAre("Start to write basic config.", "Complete to write basic config."));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SegBestConfigTest, SecondRunWritesNothingAndReturnsTheSamePath) {
    fs::path first;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), first));
    // Files get an old modification time first, because a rewrite with the same text would pass
    // the content comparison and show only in the time.
    const auto old = algo_test::BackDateFiles(m_store);
    const std::map<fs::path, std::string> before = algo_test::FilesUnder(m_store);
    ASSERT_EQ(before.size(), 2u); // the preset and the per-user file

    fs::path second;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), second));

    EXPECT_EQ(second, first);
    EXPECT_EQ(algo_test::FilesUnder(m_store), before);
    EXPECT_EQ(fs::last_write_time(CpuPreset()), old) << "the preset was written again";
}

// NPUs present and the user's auto-framing and blur switches on: face segmentation
// never lists or chooses an NPU preset, and each preset holds its own device alone.
TEST_F(SegBestConfigTest, NpuMachineStillSelectsAGpuPreset) {
    _AlgoParam param = Param();
    // The numbers are device ids, which come back as dmlDeviceID in the preset of that GPU: Nvidia
    // 1 gives "dmlDeviceID = 1" below.
    param.sysInfo.supportAMDGPU = {0};
    param.sysInfo.supportNvidiaGPU = {1};
    param.sysInfo.supportAMDIPU = {3};
    param.sysInfo.supportIntelVPU = {4};
    param.sysInfo.bAMDNPUAutoFrame = true;
    param.sysInfo.bIntelNPUAutoFrame = true;
    param.sysInfo.bAMDNPUBackgroundBlur = true;
    param.sysInfo.bIntelNPUBackgroundBlur = true;

    fs::path chosen;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(param, chosen));

    // With both GPU makers listed, the AMD preset is chosen, though the Nvidia one is written as
    // well.
    EXPECT_EQ(chosen, ConfigDir() / "amd-gpu.ini");
    EXPECT_THAT(PresetNames(), ElementsAre("amd-gpu.ini", "cpu.ini", "nvidia-gpu.ini"));
    EXPECT_EQ(ReadText(CpuPreset()), GoldenCpuPreset(CacheDir()));
    // Line breaks on both sides make the match cover a whole line, so an id of 10 would not pass
    // for 1.
    EXPECT_THAT(ReadText(ConfigDir() / "nvidia-gpu.ini"), HasSubstr("\ndmlDeviceID = 1\n"));
    EXPECT_THAT(ReadText(ConfigDir() / "amd-gpu.ini"), HasSubstr("\ndmlDeviceID = 0\n"));
}

TEST_F(SegBestConfigTest, CpuOnlyMachineWithNpuSwitchesSelectsTheCpuPreset) {
    _AlgoParam param = Param();
    param.sysInfo.supportAMDIPU = {2};
    param.sysInfo.bAMDNPUAutoFrame = true;

    fs::path chosen;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(param, chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
}

// What a segmenter was initialised with stays out of the presets written afterwards.
TEST_F(SegBestConfigTest, PresetsDoNotTakeAnEarlierInitsSettings) {
    {
        // The inner block ends the scripted back end and the segmenter before the presets are
        // written. The settings differ from the golden text on purpose: scaleType 3 against 1,
        // means 9 against 0 and ortThreads 7 against 1, so one that leaked would show.
        ScriptedBackEnd backEnd(SegTensors());
        FSParam param;
        param.inferParam.inferenceType = kInferOnnxRuntime;
        param.inferParam.modelParam.scaleType = 3;
        param.inferParam.modelParam.means = {9.f, 9.f, 9.f};
        param.inferParam.ortThreads = 7;
        ASSERT_TRUE(FaceSeg().Init(param));
    }

    fs::path chosen;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(ReadText(CpuPreset()), GoldenCpuPreset(CacheDir()));
}

TEST_F(SegBestConfigTest, PresetOfAnotherLibraryVersionIsWrittenAnew) {
    fs::create_directories(ConfigDir());
    // The old file has two short sections and colorType 1. The golden text afterwards has
    // colorType 2 and all sections, which shows that the file is replaced and not merged.
    algo_test::WriteText(CpuPreset(), "\n[FaceSegModelParam]\ncolorType = 1\n\n[Global]\nversion = 0.1.0.0\n");

    fs::path chosen;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(ReadText(CpuPreset()), GoldenCpuPreset(CacheDir()));
}

} // namespace
} // namespace faceseg_test
