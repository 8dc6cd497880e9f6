// Preparing the background module's configuration: its presets in both model sizes,
// the choice by power source and the module keys of each preset.
#include "bkg_test_support.h"

#include "bkg/bkg_seg.h"
#include "bkg/bkg_seg_configs.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "tqalgo/algo_setting.h"

#include <gmock/gmock.h>

#include <map>
#include <thread>

namespace bkg_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kGetBestTag = "BkgSeg::GetBestConfigByDeviceInfo";

// The CPU preset of the "big" size as this library writes it.
std::string GoldenBigCpuPreset(const fs::path& cacheDir) {
    const std::string cache = cacheDir.string();
    return "\n[BkgSeg]\nalgoType = 1\ndetThreshold = 0.4\nuseOpticalFlow = 0\n"
           "\n[BkgSegModelParam]\ncolorType = 2\ndynamicNames = r1i r2i r3i r4i src\n"
           "dynamicShapes = 1 16 95 168 || 1 20 48 84 || 1 40 24 42 || 1 64 12 21 || 1 3 189 336\nisEncrypted = 1\n"
           "isScale255 = 1\n"
           "means = 0 0 0\nmodelPath = models/bkg/TQBkgSeg.edat\nprecision = fp32\nscaleType = 1\nstds = 1 1 1\n"
           "\n[Global]\nversion = " +
           algo_test::kStampedVersion +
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
           "\n[TQYXSegModelParam]\ncolorType = 2\ndynamicNames =\ndynamicShapes =\nisEncrypted = 1\nisScale255 = 1\n"
           "means = 0 0 0\nmodelPath = models/bkg/TQYXSeg-b.edat\nprecision = fp32\nscaleType = 1\nstds = 1 1 1\n"
           "\n[TensorRTParam]\ntrtDy = 0\ntrtModelPath = " +
           cache + "/trt\n";
}

class BkgBestConfigTest : public BkgModuleTest {};

TEST_F(BkgBestConfigTest, OnMainsBothSizesAreWrittenAndBigIsChosen) {
    fs::path chosen;
    ASSERT_TRUE(BkgSeg::GetBestConfigByDeviceInfo(AlgoParam(), chosen));

    EXPECT_EQ(chosen, CpuPresetOf("big"));
    EXPECT_EQ(ReadText(CpuPresetOf("big")), GoldenBigCpuPreset(CacheDir() / "big"));
    const std::string small = ReadText(CpuPresetOf("small"));
    EXPECT_THAT(small,
                HasSubstr("dynamicShapes = 1 16 68 120 || 1 20 34 60 || 1 40 17 30 || 1 64 9 15 || 1 3 135 240\n"));
    EXPECT_THAT(small, HasSubstr("modelPath = models/bkg/TQYXSeg-s.edat\n"));
    EXPECT_THAT(ReadText(UserFile()), HasSubstr("\nbkgSeg = " + CpuPresetOf("big").string() + "\n"));
    EXPECT_THAT(MessagesOf(kGetBestTag),
                ElementsAre("GetBestConfigByDeviceInfo start.", "GetBestConfigByDeviceInfo end."));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BkgBestConfigTest, OnBatteryTheSmallSizeIsChosen) {
    _AlgoParam param = AlgoParam();
    param.sysInfo.bACPower = false;
    param.sysInfo.supportIntelGPU = {0x9a49};
    fs::path chosen;
    ASSERT_TRUE(BkgSeg::GetBestConfigByDeviceInfo(param, chosen));

    EXPECT_EQ(chosen.parent_path(), SizeDir("small"));
    for (const std::string size : {"big", "small"}) {
        for (const std::string preset : {"cpu.ini", "intel-gpu.ini"}) {
            EXPECT_THAT(ReadText(SizeDir(size) / preset), HasSubstr("[BkgSeg]\nalgoType = 1\ndetThreshold = 0.4\n"))
                << size << "/" << preset;
        }
    }
}

TEST_F(BkgBestConfigTest, SecondRunWritesNothingAndReturnsTheSamePath) {
    fs::path first;
    ASSERT_TRUE(BkgSeg::GetBestConfigByDeviceInfo(AlgoParam(), first));
    const auto old = algo_test::BackDateFiles(m_store);
    const std::map<fs::path, std::string> before = algo_test::FilesUnder(m_store);

    fs::path second;
    ASSERT_TRUE(BkgSeg::GetBestConfigByDeviceInfo(AlgoParam(), second));

    EXPECT_EQ(second, first);
    EXPECT_EQ(algo_test::FilesUnder(m_store), before);
    for (const auto& [file, text] : before) {
        if (file.extension() == ".ini" && file.parent_path().parent_path() == ConfigDir()) {
            EXPECT_EQ(fs::last_write_time(file), old) << file;
        }
    }
}

// Transforms may prepare the module while another thread does: every caller gets the
// same file, and each preset is written whole once.
TEST_F(BkgBestConfigTest, PreparationsOnSeveralThreadsAgree) {
    std::vector<fs::path> chosen(4);
    std::vector<char> done(chosen.size(), 0);
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < chosen.size(); ++i)
            threads.emplace_back([&, i] { done[i] = BkgSeg::GetBestConfigByDeviceInfo(AlgoParam(), chosen[i]); });
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        EXPECT_TRUE(done[i]) << i;
        EXPECT_EQ(chosen[i], CpuPresetOf("big")) << i;
    }
    EXPECT_EQ(ReadText(CpuPresetOf("big")), GoldenBigCpuPreset(CacheDir() / "big"));
}

TEST_F(BkgBestConfigTest, GlobalInitPreparesTheBackgroundModuleFirst) {
    ASSERT_TRUE(AlgoSetting::GlobalInit(AlgoParam(), _LogParam{}));
    EXPECT_TRUE(fs::exists(CpuPresetOf("big")));
    const std::vector<LogEntry> entries = Logged();
    const auto first = std::find_if(entries.begin(), entries.end(), [](const LogEntry& entry) {
        return entry.message == "GetBestConfigByDeviceInfo start.";
    });
    ASSERT_NE(first, entries.end());
    EXPECT_EQ(first->func, kGetBestTag);
}

TEST_F(BkgBestConfigTest, NetworksWriteTheirSectionsForAnySizeName) {
    const fs::path file = m_temp.path() / "other.ini";
    ASSERT_TRUE(Rvm().WriteBaseInferConfig(AlgoParam(), "medium", file, CacheDir()));
    ASSERT_TRUE(TQYXSeg().WriteBaseInferConfig(AlgoParam(), "medium", file, CacheDir()));
    const std::string text = ReadText(file);
    // No shapes for the matting network; no device preset, so no archive, for the segmenter.
    EXPECT_THAT(text, Not(HasSubstr(" || ")));
    EXPECT_THAT(text, HasSubstr("[TQYXSegModelParam]\ncolorType = 2\ndynamicNames =\ndynamicShapes =\n"
                                "isEncrypted = 1\nisScale255 = 1\nmeans = 0 0 0\nmodelPath = \n"));
}

class BkgSegConfigsTest : public BkgModuleTest {
protected:
    bool Read() {
        BkgSegConfigs& configs = BkgSegConfigs::Instance();
        configs.SetPath(m_file);
        return configs.ReadBkgSegParam(m_useOpenCL, m_algoType, m_detThreshold, m_useOpticalFlow);
    }
    fs::path m_file = m_temp.path() / "bkg.ini";
    bool m_useOpenCL = false;
    uint32_t m_algoType = 9;
    float m_detThreshold = 0.5f;
    bool m_useOpticalFlow = false;
};

TEST_F(BkgSegConfigsTest, ReadsEveryKeyAndTakesTheThresholdAsOptional) {
    WriteText(m_file, "[OpenCLParam]\nuseOpenCL = 1\n[BkgSeg]\nalgoType = 0\nuseOpticalFlow = 1\n");
    ASSERT_TRUE(Read());
    EXPECT_TRUE(m_useOpenCL);
    EXPECT_EQ(m_algoType, 0u);
    EXPECT_FLOAT_EQ(m_detThreshold, 0.5f);
    EXPECT_TRUE(m_useOpticalFlow);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BkgSegConfigsTest, AMissingKeyIsNamedWithItsSection) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[BkgSeg]\nalgoType = 0\nuseOpticalFlow = 1\n", "Read OpenCLParam: useOpenCL param failed."},
        {"[OpenCLParam]\nuseOpenCL = 1\n[BkgSeg]\nuseOpticalFlow = 1\n", "Read BkgSeg: algoType param failed."},
        {"[OpenCLParam]\nuseOpenCL = 1\n[BkgSeg]\nalgoType = 0\n", "Read BkgSeg: useOpticalFlow param failed."},
    };
    for (const Case& c : cases) {
        algo_test::TestLog().clear();
        WriteText(m_file, c.text);
        EXPECT_FALSE(Read()) << c.text;
        EXPECT_THAT(Errors(), ElementsAre(Error("BkgSegConfigs::ReadBkgSegParam", c.error)));
    }
}

TEST_F(BkgSegConfigsTest, AMissingFileIsFalseWithoutARecord) {
    EXPECT_FALSE(Read());
    EXPECT_TRUE(Logged().empty());
}

TEST_F(BkgSegConfigsTest, WriteKeepsTheOtherSectionsOfTheFile) {
    WriteText(m_file, "[Other]\nkey = 3\n");
    BkgSegConfigs& configs = BkgSegConfigs::Instance();
    configs.SetPath(m_file);
    ASSERT_TRUE(configs.WriteBkgSegParam(0, 0.25f, 1));
    EXPECT_EQ(ReadText(m_file),
              "\n[BkgSeg]\nalgoType = 0\ndetThreshold = 0.25\nuseOpticalFlow = 1\n\n[Other]\nkey = 3\n");
}

} // namespace
} // namespace bkg_test
