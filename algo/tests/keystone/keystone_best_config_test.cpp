// Preparing the keystone module's configuration: its device presets with the module
// keys and the common network section, the choice for this machine and the record in
// the per-user file.
#include "keystone_test_support.h"

#include "tqalgo/tq_keystone.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace keystone_test {

// The fixture's CpuParam() calls this to get its preset, so a test program that uses CpuParam()
// has to link this definition.
bool KeystoneModuleTest::TQKeystoneBest(fs::path& chosen) {
    return TQKeystone::GetBestConfigByDeviceInfo(AppParam(), chosen);
}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The CPU preset as this library writes it.
std::string GoldenCpuPreset(const fs::path& cacheDir, const fs::path& appDir) {
    const std::string cache = cacheDir.string();
    // The text is compared byte for byte, so the order of sections and keys (both alphabetical),
    // the blank line before each section and the trailing spaces count. An empty value is written
    // as "dynamicNames =" in one section but with a space after the sign, as in "vinoBinPath = ",
    // in another.
    return "\n[Global]\nversion = " + algo_test::kStampedVersion +
           "\n"
           "\n[InferenceType]\ninferenceType = 2\n"
           "\n[Kst]\nalgoType = 0\ndetThreshold = 0.98\n"
           "\n[KstModelParam]\ncolorType = 1\ndynamicNames =\ndynamicShapes =\nisEncrypted = 1\nisScale255 = 1\n"
           "means = 0.485 0.456 0.406\nmodelPath = models/kst/TQKeystone.edat\nprecision = fp32\nscaleType = 1\n"
           "stds = 4.3668 4.4643 4.4444\n"
           "\n[OnnxRuntimeParam]\ndmlDeviceID = 0\nortCachePath = " +
           cache +
           "/ort\nortThreads = 1\nortType = 0\n"
           "\n[OpenCLParam]\nclDeviceID = 1\nuseOpenCL = 0\n"
           "\n[OpenCVDNNParam]\nisDnnOpenCL = 0\n"
           "\n[OpenVinoParam]\ncustomLibPath = " +
           (appDir / "libHoughops.so").string() + "\nvinoBinPath = \nvinoCachePath = " + cache +
           "/vino\nvinoDeviceID = 0\nvinoDy = 0\nvinoXmlPath = \n"
           "\n[TensorRTParam]\ntrtDy = 0\ntrtModelPath = " +
           cache + "/trt\n";
}

TEST_F(KeystoneModuleTest, EmptyStoreGetsTheGoldenCpuPresetAndSelectsIt) {
    fs::path chosen;
    ASSERT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(AppParam(), chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
    EXPECT_EQ(ReadText(CpuPreset()), GoldenCpuPreset(CacheDir(), m_app.path()));
    // The choice is recorded in the per-user file as the full path of the preset under the
    // module's own key, not as a preset name.
    EXPECT_THAT(ReadText(UserFile()), HasSubstr("\n[ModuleConfig]\nkeystone = " + CpuPreset().string() + "\n"));
    // ElementsAre matches the complete list, so a repeated or additional message under this tag
    // fails the test as well as a lost one.
    EXPECT_THAT(MessagesOf("Keystone::GetBestConfigByDeviceInfo"),
                ElementsAre("GetBestConfigByDeviceInfo start.", "GetBestConfigByDeviceInfo end."));
    EXPECT_THAT(MessagesOf("Keystone::WriteBaseConfig"),
                ElementsAre("Start to write basic config.", "Complete to write basic config."));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeystoneModuleTest, SecondRunWritesNothingAndReturnsTheSamePath) {
    fs::path first;
    ASSERT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(AppParam(), first));
    // The files get an old modification time, which is kept for the check at the end. Without it,
    // a rewrite with identical text right after the first run could leave a time too close to tell
    // apart.
    const auto old = algo_test::BackDateFiles(m_store);
    const std::map<fs::path, std::string> before = algo_test::FilesUnder(m_store);

    fs::path second;
    ASSERT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(AppParam(), second));

    EXPECT_EQ(second, first);
    // Comparing path and text of every file in the store catches added, removed and changed files.
    // It cannot see a file rewritten with the same text; the time check on the preset covers that.
    EXPECT_EQ(algo_test::FilesUnder(m_store), before);
    EXPECT_EQ(fs::last_write_time(CpuPreset()), old) << "the preset was written again";
}

// NPUs present and every NPU switch on: the keystone module never lists an NPU preset;
// each GPU preset names the extension library too.
TEST_F(KeystoneModuleTest, NpuMachineGetsCpuAndGpuPresetsOnly) {
    _AlgoParam param = AppParam();
    // The GPU entry is the one expected to add a preset. The two NPU entries and the four switches
    // below must leave the list unchanged.
    param.sysInfo.supportNvidiaGPU = {1};
    param.sysInfo.supportAMDIPU = {3};
    param.sysInfo.supportIntelVPU = {4};
    param.sysInfo.bAMDNPUAutoFrame = param.sysInfo.bIntelNPUAutoFrame = true;
    param.sysInfo.bAMDNPUBackgroundBlur = param.sysInfo.bIntelNPUBackgroundBlur = true;

    fs::path chosen;
    ASSERT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(param, chosen));

    // With both presets written, the GPU one is preferred to the CPU one.
    EXPECT_EQ(chosen, ConfigDir() / "nvidia-gpu.ini");
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini", "nvidia-gpu.ini"));
    // The fixture puts no libHoughops.so into the application folder, so the path is formed from
    // the folder and written without the library being there.
    EXPECT_THAT(ReadText(ConfigDir() / "nvidia-gpu.ini"),
                HasSubstr("\ncustomLibPath = " + (m_app.path() / "libHoughops.so").string() + "\n"));
}

} // namespace
} // namespace keystone_test
