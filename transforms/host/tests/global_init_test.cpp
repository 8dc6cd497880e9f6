/*
 * Runs the library's process-wide set-up against a scratch store folder and checks what it leaves
 * behind. Most tests share one path: prepare or alter the user's ini file, call initGlobal, then
 * read the file directly or through the TransformerConfig singleton, and count log messages. A
 * second initGlobal in the same test plays the next program start, so whatever is written between
 * the two calls shows what a restart keeps, replaces or deletes. Further tests cover the OpenCL
 * device choice, the filling of a stream's settings from the stored system section, and the
 * parameters handed to the algorithm library.
 */
#include "lutransforms/support/transformer_config.h"
#include "lutransforms/transformer.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"
#include "sys_info_detect.h"

#include "lumora/sysinfo/session.h"
#include "tqalgo/algo_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using lutransforms_test::ScratchStore;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformerConfig;
using tqlu::qlm::TransformSettings;
using tqlu::qlm::TransformSysInfo;
namespace fs = std::filesystem;

// The version stamped into this test program, which carries the host's code.
constexpr const char* kVersion = LUTRANSFORMS_TEST_VERSION;

class GlobalInitTest : public lutransforms_test::LoggedTest {
protected:
    fs::path configFile() const { return store.root / lumora::sysinfo::userName() / "luTransforms.ini"; }
    // Creates the user folder itself, because tests call it before any initGlobal. The temporary
    // stream closes at the end of its statement, so the text is on disk before the next call reads
    // it.
    void writeConfig(const std::string& text) const {
        fs::create_directories(configFile().parent_path());
        std::ofstream(configFile()) << text;
    }
    // A missing file reads as an empty string, so a check that some text is absent also holds when
    // the file is gone.
    std::string readConfig() const {
        std::ifstream in(configFile());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The application path does not exist on purpose; PathsAreReportedOnlyWhenTheyExist depends on
    // that.
    void initGlobal() { Transformer::initGlobal(L"/nonexistent-app", store.root.wstring(), 4, nullptr); }

    ScratchStore store;
};

TEST_F(GlobalInitTest, StampsTheLibraryVersionAndKeepsItsOwnFile) {
    initGlobal();
    EXPECT_EQ(Transformer::getVersion(), kVersion);
    EXPECT_EQ(TransformerConfig::getInstance().path(), configFile().wstring());
    const std::string first = readConfig();
    EXPECT_NE(first.find(std::string("version = ") + kVersion), std::string::npos) << first;
    EXPECT_NE(first.find("[System]"), std::string::npos);

    // The flag is a marker: it is written between two initialisations and can be found afterwards
    // only if the second one kept the file.
    ASSERT_TRUE(TransformerConfig::getInstance().setFaceDACacheReady(true));
    initGlobal();
    bool ready = false;
    EXPECT_TRUE(TransformerConfig::getInstance().getFaceDACacheReady(ready)) << "the same version keeps the file";
}

TEST_F(GlobalInitTest, StoredVersionIsComparedNumberByNumber) {
    const std::string same = "1.00.0.00"; // the stamped version is 1.0.0.0 written differently
    // The table below is built around this version, so a new stamp must stop the test here rather
    // than give misleading results.
    ASSERT_EQ(std::string(kVersion), "1.0.0.0");
    const struct {
        std::string stored;
        bool kept;
    } cases[] = {{same, true}, {"1.0.0.10", false}, {"0.9.9.9", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case overwrites the file left by the one before, and the FaceDA section shows
        // whether the old content survived.
        writeConfig("[FaceDA]\nisModelCacheReady=1\n[Global]\nversion=" + c.stored + "\n");
        initGlobal();
        EXPECT_EQ(readConfig().find("[FaceDA]") != std::string::npos, c.kept) << readConfig();
    }
    // One message for each of the two cases that are not kept; the equal version logs none.
    EXPECT_EQ(lutransforms_test::CountContaining(" is different previous version"), 2);
}

TEST_F(GlobalInitTest, FileThatIsNotIniIsRemoved) {
    // The section header lacks its closing bracket, which makes the file unreadable as ini.
    writeConfig("[FaceDA\nisModelCacheReady=1\n");
    initGlobal();
    EXPECT_EQ(readConfig().find("FaceDA"), std::string::npos);
    EXPECT_EQ(lutransforms_test::CountContaining(", will remove it"), 1);
}

TEST_F(GlobalInitTest, DebugKeepsTheStoredSystemSection) {
    initGlobal();
    TransformSysInfo stored;
    ASSERT_TRUE(TransformerConfig::getInstance().readSystemInfo(stored));
    // Marker values: a fresh detection written over the section would replace them and break the
    // comparison at the end.
    stored.supportAMDGPU = {9};
    stored.CPUFrequencyMHz = 1234;
    ASSERT_TRUE(TransformerConfig::getInstance().writeSystemInfo(stored));
    ASSERT_TRUE(TransformerConfig::getInstance().setInt("Global", "Debug", 1));

    initGlobal();
    TransformSysInfo after;
    ASSERT_TRUE(TransformerConfig::getInstance().readSystemInfo(after));
    EXPECT_EQ(after, stored);
}

TEST_F(GlobalInitTest, ChangedGpusAreWrittenBackAndTheUserFolderEmptied) {
    initGlobal();
    TransformSysInfo stored;
    ASSERT_TRUE(TransformerConfig::getInstance().readSystemInfo(stored));
    TransformSysInfo changed = stored;
    // The extra 99 makes the stored list differ from the one found at the first initialisation, so
    // the next one sees a hardware change.
    changed.supportAMDGPU.push_back(99);
    ASSERT_TRUE(TransformerConfig::getInstance().writeSystemInfo(changed));
    // Stands for cached data made for the old hardware; it must go even though the ini file is
    // there again afterwards.
    std::ofstream(configFile().parent_path() / "cache.blob") << "x";

    initGlobal();
    TransformSysInfo after;
    ASSERT_TRUE(TransformerConfig::getInstance().readSystemInfo(after));
    EXPECT_EQ(after.supportAMDGPU, stored.supportAMDGPU);
    EXPECT_FALSE(fs::exists(configFile().parent_path() / "cache.blob"));
    EXPECT_EQ(lutransforms_test::CountContaining("AMD GPU model changed, from : "), 1);
}

TEST_F(GlobalInitTest, UserFolderThatIsALinkIsRefused) {
    fs::create_directories(store.root / "elsewhere");
    // The link takes the user folder's place before the first initialisation. Its target exists,
    // so the link itself is the reason for the refusal, and the last check shows that nothing was
    // written through it.
    fs::create_directory_symlink(store.root / "elsewhere", configFile().parent_path());
    EXPECT_THROW(initGlobal(), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(store.root / "elsewhere" / "luTransforms.ini"));
}

TEST(OpenCLChoiceTest, FollowsTheGraphicsHardware) {
    // AMD is looked at first and gives device 4 without OpenCL, even beside an Intel GPU. Intel
    // comes before Nvidia and is the one case that keeps OpenCL on. With no GPU the device is 3,
    // the value each case starts from.
    const struct {
        std::vector<int32_t> amd, intel, nvidia;
        int device;
        bool openCL;
    } cases[] = {
        {{0}, {1}, {}, 4, false},
        {{}, {0}, {1}, 1, true},
        {{}, {}, {0}, 0, false},
        {{}, {}, {}, 3, false},
    };
    for (const auto& c : cases) {
        TransformSysInfo info;
        info.iCLDeviceID = 3;
        info.bUseOpenCL = true;
        info.supportAMDGPU = c.amd;
        info.supportIntelGPU = c.intel;
        info.supportNvidiaGPU = c.nvidia;
        tqlu::qlm::applyOpenCLChoice(info);
        EXPECT_EQ(info.iCLDeviceID, c.device);
        EXPECT_EQ(info.bUseOpenCL, c.openCL);
    }
}

// Adds nothing to the log capture; it only gives these tests a suite of their own.
class OpenCLDeviceTest : public lutransforms_test::LoggedTest {};

// The device is chosen once by the global initialisation; a stream's set-up only
// switches OpenCV's OpenCL use.
TEST_F(OpenCLDeviceTest, SwitchesOpenCLOffWithoutTouchingTheDeviceVariable) {
    ::unsetenv("OPENCV_OPENCL_DEVICE");
    for (int id : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(id);
        TransformSettings settings;
        settings.sysInfo.iCLDeviceID = id;
        Transformer::setOpenCLDevice(settings);
        EXPECT_EQ(std::getenv("OPENCV_OPENCL_DEVICE"), nullptr);
        EXPECT_EQ(settings.openCLContext, nullptr);
    }
    // Six ids, one message each, including 7, which lies outside the run from 0 to 4.
    EXPECT_EQ(lutransforms_test::CountContaining(", setUseOpenCL: false"), 6);
}

TEST_F(OpenCLDeviceTest, ASetUpRecordIsLeftAlone) {
    ::unsetenv("OPENCV_OPENCL_DEVICE");
    TransformSettings settings;
    // Only the pointer being non-null matters: it marks the record as already set up, so the call
    // returns without logging or switching anything.
    int context = 0;
    settings.openCLContext = &context;
    Transformer::setOpenCLDevice(settings);
    EXPECT_EQ(std::getenv("OPENCV_OPENCL_DEVICE"), nullptr);
    EXPECT_EQ(lutransforms_test::CountContaining("Use OpenCL"), 0);
}

TEST_F(GlobalInitTest, SettingsAreFilledFromTheStoreOnce) {
    initGlobal();
    TransformSettings settings;
    Transformer::UpdateSettingsBySysInfo(settings);
    EXPECT_TRUE(settings.sysInfo.loaded);
    TransformSysInfo stored;
    ASSERT_TRUE(TransformerConfig::getInstance().readSystemInfo(stored));
    EXPECT_EQ(settings.sysInfo.physicalCores, stored.physicalCores);
    EXPECT_EQ(lutransforms_test::CountContaining("Power is AC"), 1);

    // The file now holds five cores more than the settings. With 8 stored at first, the file says
    // 13 and the second update must still leave 8.
    stored.physicalCores += 5;
    ASSERT_TRUE(TransformerConfig::getInstance().writeSystemInfo(stored));
    Transformer::UpdateSettingsBySysInfo(settings);
    EXPECT_EQ(settings.sysInfo.physicalCores, stored.physicalCores - 5);
}

TEST_F(GlobalInitTest, SettingsWithoutAStoredSectionKeepTheDefaultDevice) {
    // No initGlobal runs here, so there is no system section to read. The device falls back from 4
    // to 2, OpenCL goes off, and the record still counts as loaded.
    TransformSettings settings;
    settings.sysInfo.iCLDeviceID = 4;
    settings.sysInfo.bUseOpenCL = true;
    Transformer::UpdateSettingsBySysInfo(settings);
    EXPECT_TRUE(settings.sysInfo.loaded);
    EXPECT_EQ(settings.sysInfo.iCLDeviceID, 2);
    EXPECT_FALSE(settings.sysInfo.bUseOpenCL);
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"read system info failed"});
}

TEST_F(GlobalInitTest, PathsAreReportedOnlyWhenTheyExist) {
    initGlobal();
    EXPECT_EQ(Transformer::getStorePath(), store.root.wstring());
    EXPECT_EQ(Transformer::getAppPath(), L"");
    EXPECT_EQ(lutransforms_test::Messages(plog::error),
              std::vector<std::string>{"app path is not exist, /nonexistent-app"});
    EXPECT_EQ(Transformer::getAppInfo().storePath, store.root.wstring());
}

TEST_F(GlobalInitTest, AlgorithmLibraryGetsTheMachineAndTheLogger) {
    initGlobal();
    TransformSettings settings;
    settings.appInfo = Transformer::getAppInfo();
    // These values are set on the record by hand, so finding them in m_algoParam shows that they
    // came from the settings passed in.
    settings.sysInfo.acPower = false;
    settings.sysInfo.supportIntelGPU = {2};
    settings.intelNpuBackgroundBlur = true;
    EXPECT_NO_THROW(Transformer::algoInitGlobal(settings));
    EXPECT_FALSE(Transformer::m_algoParam->sysInfo.bACPower);
    EXPECT_EQ(Transformer::m_algoParam->sysInfo.supportIntelGPU, std::vector<int32_t>{2});
    EXPECT_TRUE(Transformer::m_algoParam->sysInfo.bIntelNPUBackgroundBlur);
    EXPECT_EQ(Transformer::m_algoParam->configName, "algoConfig.ini");
    EXPECT_NE(Transformer::m_logParam->appender, nullptr);
    EXPECT_EQ(Transformer::m_logParam->severity, plog::verbose);
}

} // namespace
