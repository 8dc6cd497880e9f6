// Initialisation of detection with alignment: the three forms, where the OpenCL
// switch comes from, and what a failure or a second Init leaves.
#include "faceda_fixture.h"

#include "../../support/temp_dir.h"

#include "face/detect/face_det_module.h"
#include "face/detect_align/face_det_align_configs.h"
#include "infer/algo_configs_fs.h"

#include "tqalgo/tq_face_da.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <type_traits>

namespace faceda_test {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A copy would share the detector and the aligner.
static_assert(!std::is_copy_constructible_v<TQFaceDA>);
static_assert(!std::is_copy_assignable_v<TQFaceDA>);

std::vector<std::string> InitMessages() {
    std::vector<std::string> messages;
    for (const LogEntry& entry : algo_test::TestLog().entries())
        if (entry.func == "FaceDetAlign::Init")
            messages.push_back(entry.message);
    return messages;
}

TEST_F(ScriptedDATest, LoggingConstructorSaysSoAndTheOtherIsSilent) {
    const TQFaceDA quiet;
    EXPECT_THAT(Logged(), IsEmpty());
    const TQFaceDA logged(_LogParam{plog::info, nullptr, nullptr});
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::info, "FaceDetAlign::FaceDetAlign", "FaceDetAlign plog init success."}));
}

TEST_F(ScriptedDATest, RecordInitTakesTheDetectorsOpenCLSwitch) {
    ASSERT_TRUE(InitScripted());
    EXPECT_THAT(InitMessages(), ElementsAre("FaceDetAlign Init start.", "FaceDetAlign Init end."));
    EXPECT_FALSE(m_da.UseOpenCL());
    EXPECT_TRUE(std::holds_alternative<cv::Mat>(m_da.PrevFrame()));

    _FDAParam param = ScriptedParam();
    param.fdParam.inferParam.useOpenCL = true;
    ASSERT_TRUE(m_da.Init(param));
    EXPECT_TRUE(m_da.UseOpenCL());
    ASSERT_TRUE(std::holds_alternative<cv::UMat>(m_da.PrevFrame()));
    // The previous frame is kept on the device; host frames are compared with it.
    const cv::Mat frame = Grey(640, 480, 50);
    ASSERT_TRUE(Track(frame));
    ASSERT_TRUE(Track(frame));
    EXPECT_EQ(DetectorRuns(), 1);
    EXPECT_FALSE(std::get<cv::UMat>(m_da.PrevFrame()).empty());
}

TEST_F(ScriptedDATest, DetectorFailureStopsBeforeTheAligner) {
    FakeScript broken;
    broken.initResult = false;
    FakeNetworks::Get().Script(kFaceDetYoloX, broken);
    EXPECT_FALSE(InitScripted());
    EXPECT_THAT(Records(plog::error), Contains(LogEntry{plog::error, "FaceDetAlign::Init", "Init failed."}));
    EXPECT_EQ(m_aligner.last, nullptr);
}

TEST_F(ScriptedDATest, AlignerFailureFailsTheInit) {
    _FDAParam param = ScriptedParam();
    param.faParam.inferParam.inferenceType = kInferOpenVino;
    EXPECT_FALSE(m_da.Init(param));
    EXPECT_EQ(Records(plog::error).back(), (LogEntry{plog::error, "FaceDetAlign::Init", "Init failed."}));
    std::vector<_FaceInfo> faces;
    EXPECT_FALSE(m_da.Process(Grey(64, 64, 0), faces, false));
    EXPECT_EQ(DetectorRuns(), 0);
}

TEST_F(ScriptedDATest, SecondInitKeepsTheTrackButNotThePreviousFrame) {
    ASSERT_TRUE(InitScripted());
    const cv::Mat frame = Grey(640, 480, 50);
    ASSERT_TRUE(Track(frame));
    ASSERT_TRUE(Track(frame));
    ASSERT_TRUE(InitScripted());
    EXPECT_EQ(m_da.FrameCount(), 2);
    EXPECT_EQ(m_da.TrackedBoxes().size(), 1u);
    EXPECT_EQ(m_da.LastFaces().size(), 1u);
    EXPECT_TRUE(std::get<cv::Mat>(m_da.PrevFrame()).empty());
    // Nothing to compare with: the new detector runs.
    ASSERT_TRUE(Track(frame));
    EXPECT_EQ(DetectorRuns(), 1);
    EXPECT_EQ(m_da.FrameCount(), 3);
}

// Configuration files prepared in a store of the test's own, from the stamped
// application folder.
class ConfigInitTest : public ScriptedDATest {
protected:
    _AlgoParam AlgoParam() const {
        _AlgoParam param;
        param.appPath = fs::path(TQALGO_TEST_APP_DIR);
        param.storePath = m_store;
        return param;
    }
    fs::path Preset(const std::string& module) const {
        return m_store / tqalgo::CurrentUserName() / "configs" / module / "cpu.ini";
    }
    void Prepare() { ASSERT_TRUE(FaceDetAlign::GetBestConfigByDeviceInfo(AlgoParam(), _LogParam{})); }

    algo_test::TempDir m_temp;
    fs::path m_store = m_temp.path() / "store";
};

// The module state is process-wide, so this runs in a fresh copy of the program in
// which nothing has prepared the detector yet, whatever ran before it here.
TEST_F(ConfigInitTest, EmptyPathBeforeAnyPreparationFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::string> expected{"FaceDetAlign Init start...", "ConfigFile is empty, will use best config.",
                                            "Init failed."};
    EXPECT_EXIT(
        {
            const bool unprepared = FaceDetFrame().BestConfigPath().empty();
            const bool failed = !m_da.Init(fs::path());
            const std::vector<std::string> messages = InitMessages();
            for (const std::string& message : messages)
                std::cerr << message << "\n";
            std::exit(unprepared && failed && messages == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ConfigInitTest, PreparesBothModulesAndInitialisesFromTheirBestConfigurations) {
    Prepare();
    EXPECT_TRUE(fs::exists(Preset("faceDet")));
    EXPECT_TRUE(fs::exists(Preset("faceAlign")));

    algo_test::TestLog().clear();
    ASSERT_TRUE(m_da.Init(fs::path()));
    EXPECT_THAT(InitMessages(), ElementsAre("FaceDetAlign Init start...", "ConfigFile is empty, will use best config.",
                                            "FaceDetAlign Init end with: "));
    EXPECT_FALSE(m_da.UseOpenCL());
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(Grey(640, 480, 50), faces, false));
    EXPECT_EQ(faces.size(), 1u);

    // The switch is the one of the detector's file.
    const std::string text = algo_test::ReadText(Preset("faceDet"));
    const size_t at = text.find("useOpenCL = 0");
    ASSERT_NE(at, std::string::npos);
    algo_test::WriteText(Preset("faceDet"), text.substr(0, at) + "useOpenCL = 1" + text.substr(at + 13));
    ASSERT_TRUE(m_da.Init(fs::path()));
    EXPECT_TRUE(m_da.UseOpenCL());
    EXPECT_TRUE(std::holds_alternative<cv::UMat>(m_da.PrevFrame()));
}

TEST_F(ConfigInitTest, GivenFileServesBothEngines) {
    Prepare();
    const fs::path both = m_temp.path() / "both.ini";
    algo_test::WriteText(both,
                         algo_test::ReadText(Preset("faceDet")) + "\n" + algo_test::ReadText(Preset("faceAlign")));
    algo_test::TestLog().clear();
    ASSERT_TRUE(m_da.Init(both));
    EXPECT_EQ(InitMessages().back(), "FaceDetAlign Init end with: " + both.string());

    // The detector's file alone has no aligner section.
    EXPECT_FALSE(m_da.Init(Preset("faceDet")));
    EXPECT_EQ(InitMessages().back(), "Init failed.");
    EXPECT_FALSE(m_da.Init(m_temp.path() / "missing.ini"));
    EXPECT_EQ(InitMessages().back(), "Init failed.");
}

TEST_F(ConfigInitTest, HostParametersPrepareAndInitialise) {
    ASSERT_TRUE(m_da.Init(AlgoParam()));
    EXPECT_EQ(InitMessages().back(), "FaceDetAlign Init end.");
    EXPECT_TRUE(fs::exists(Preset("faceAlign")));
    std::vector<_FaceBox> boxes;
    EXPECT_TRUE(m_da.Process(Grey(640, 480, 50), boxes));
}

TEST_F(ConfigInitTest, PreparationFailsWhereTheStoreCannotBe) {
    algo_test::WriteText(m_store, "a file, not a folder");
    _LogParam logParam;
    EXPECT_FALSE(TQFaceDA::GetBestConfigByDeviceInfo(AlgoParam(), logParam));
    EXPECT_THAT(Messages(plog::error), Contains("GetBestConfigByDeviceInfo failed."));
}

struct ReadCase {
    const char* name;
    const char* text; // null: no file
    bool read;
    bool useOpenCL;
    bool logged;
};

class DAConfigsTest : public algo_test::LoggedTest, public ::testing::WithParamInterface<ReadCase> {
protected:
    algo_test::TempDir m_temp;
};

TEST_P(DAConfigsTest, ReadsTheOpenCLSwitch) {
    const ReadCase& c = GetParam();
    const fs::path file = m_temp / "config.ini";
    if (c.text)
        algo_test::WriteText(file, c.text);
    DAConfigs& configs = DAConfigs::Instance();
    bool useOpenCL = true;
    {
        const std::lock_guard lock(configs.Mutex());
        configs.SetPath(file);
        EXPECT_EQ(configs.ReadDAParam(useOpenCL), c.read);
    }
    EXPECT_EQ(useOpenCL, c.useOpenCL);
    if (c.logged)
        EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "DAConfigs::ReadDAParam",
                                                   "Read OpenCLParam: useOpenCL param failed."}));
    else
        EXPECT_THAT(Logged(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, DAConfigsTest,
                         ::testing::Values(ReadCase{"Off", "[OpenCLParam]\nuseOpenCL = 0\n", true, false, false},
                                           ReadCase{"On", "[OpenCLParam]\nuseOpenCL = 1\n", true, true, false},
                                           ReadCase{"AnyNonZero", "[OpenCLParam]\nuseOpenCL = 2\n", true, true, false},
                                           ReadCase{"NoKey", "[OpenCLParam]\nclDeviceID = 0\n", false, true, true},
                                           ReadCase{"NoFile", nullptr, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace faceda_test
