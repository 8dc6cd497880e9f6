// The three ways to initialise the keystone module and how each refuses what it
// cannot use.
#include "keystone_test_support.h"

#include "infer/infer_engine_factory.h"
#include "keystone/dht/hough/dht_second.h"
#include "keystone/keystone_module.h"
#include "tqalgo/tq_keystone.h"

#include <opencv2/core/ocl.hpp>

#include <gmock/gmock.h>

namespace keystone_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class KeystoneInitTest : public KeystoneModuleTest {
protected:
    void SetUp() override {
        KeystoneModuleTest::SetUp();
        // The base SetUp has to run first, as it creates the store and the application folder. A
        // skip raised here keeps the test body from running.
        if (!CreateInferEngine(kInferOnnxRuntime))
            GTEST_SKIP() << "this build has no ONNX Runtime back end";
    }
    // The chosen CPU preset, with one text replaced.
    fs::path EditedPreset(const std::string& from, const std::string& to) {
        // The edit is made in the chosen preset itself, not in a copy, so a later call in the same
        // test finds the edited text. The text to replace has to match the preset's spelling
        // exactly, spaces included.
        fs::path chosen;
        EXPECT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(AppParam(), chosen));
        algo_test::EditText(chosen, from, to);
        return chosen;
    }
};

// The module state is process-wide, so this runs in a fresh copy of the program in
// which nothing has prepared the module yet, whatever ran before it here.
TEST_F(KeystoneInitTest, EmptyPathBeforeAnyPreparationFindsNoFile) {
    // In this style the child process starts the program afresh and runs up to the statement
    // below, instead of continuing from a fork that would inherit the module state left by earlier
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's log entries and expectations do not reach the parent, so the three conditions
    // are folded into the exit code: 0 when all hold, otherwise 1.
    EXPECT_EXIT(
        {
            const bool unprepared = KeystoneFrame().BestConfigPath().empty();
            TQKeystone keystone;
            const bool failed = !keystone.Init(fs::path());
            const std::vector<algo_test::LogEntry> logged = Logged();
            const bool reported = std::find(logged.begin(), logged.end(),
                                            Error("Keystone::ReadKstConfig", "ConfigFile not exist: ")) != logged.end();
            std::exit(unprepared && failed && reported ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(KeystoneInitTest, EmptyPathTakesTheBestConfiguration) {
    fs::path chosen;
    // This call must come first: it stores the best path that Init falls back on when given an
    // empty one.
    ASSERT_TRUE(TQKeystone::GetBestConfigByDeviceInfo(AppParam(), chosen));
    TQKeystone keystone;
    ASSERT_TRUE(keystone.Init(fs::path()));
    EXPECT_THAT(Logged(), Contains(Info("Keystone::Init", "ConfigFile is empty, use best config: " + chosen.string())));
    EXPECT_THAT(Logged(), Contains(Info("Keystone::Init", "Keystone Init end with: " + chosen.string())));
}

TEST_F(KeystoneInitTest, MissingAlgoTypeFailsAfterTheKeysBeforeIt) {
    // The line break is part of the replaced text, so the whole key disappears instead of being
    // left with an empty value.
    const fs::path file = EditedPreset("algoType = 0\n", "");
    TQKeystone keystone;
    EXPECT_FALSE(keystone.Init(file));
    EXPECT_THAT(Logged(), Contains(Error("KstConfigs::ReadKstParam", "Read Kst: algoType param failed.")));
    EXPECT_THAT(Logged(), Contains(Error("Keystone::Init", "ReadKstConfig failed.")));
}

TEST_F(KeystoneInitTest, UnknownAlgoTypeIsRefusedInBothForms) {
    TQKeystone fromFile;
    EXPECT_FALSE(fromFile.Init(EditedPreset("algoType = 0", "algoType = 1")));
    // CpuParam() reads the preset that was just edited, but takes only the inference settings from
    // it, so the unsupported type has to be set on the record separately.
    KstParam param = CpuParam();
    param.algoType = 1;
    TQKeystone fromRecord;
    EXPECT_FALSE(fromRecord.Init(param));
    // Both forms must log the same message, so the count has to be 2; a plain Contains would pass
    // if just one of them did.
    int refusals = 0;
    for (const auto& entry : Errors())
        refusals += entry.message == "AlgoType not support: 1" ? 1 : 0;
    EXPECT_EQ(refusals, 2);
}

// text goes into the preset as it stands, so the reading of the number from the file is tested
// together with the range check.
struct Threshold {
    const char* text;
    bool accepted;
};

class KeystoneThresholdTest : public KeystoneInitTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(KeystoneThresholdTest, ThresholdMustLieWithinZeroAndOne) {
    TQKeystone keystone;
    EXPECT_EQ(keystone.Init(EditedPreset("detThreshold = 0.98", std::string("detThreshold = ") + GetParam().text)),
              GetParam().accepted);
    // The message must appear exactly when the value is refused. An Init that fails for another
    // reason would therefore not pass as a range refusal.
    EXPECT_EQ(LinesContaining("detThreshold error: ").empty(), GetParam().accepted);
}

// Both ends of the range are accepted. 1.0000001 is refused even if read as a float, because the
// nearest float is about 1.00000012 and not 1.
INSTANTIATE_TEST_SUITE_P(Values, KeystoneThresholdTest,
                         ::testing::Values(Threshold{"0", true}, Threshold{"1", true}, Threshold{"1.0000001", false},
                                           Threshold{"-0.1", false}));

TEST_F(KeystoneInitTest, TensorRtIsNotSupported) {
    KstParam param = CpuParam();
    param.inferenceParam.inferenceType = 3;
    TQKeystone keystone;
    EXPECT_FALSE(keystone.Init(param));
    // The failure is passed up from the first network to the DHT engine and then to the module,
    // and each level logs its own line.
    EXPECT_THAT(Logged(), Contains(Error("DHTFirst::Init", "DHT trt not supported.")));
    EXPECT_THAT(Logged(), Contains(Error("DHT::Init", "firstModel init failed.")));
    EXPECT_THAT(Logged(), Contains(Error("Keystone::Init", "DHTEngine Init failed.")));
}

// OpenCV DNN takes the line head's built-in input shapes (32 channels), larger than
// the stand-in's one-channel Hough maps: the frame is refused before the head would
// read past the maps.
TEST_F(KeystoneInitTest, OpenCvDnnLineHeadNeverReadsPastTheHoughMaps) {
    if (!CreateInferEngine(kInferOpenCVDnn))
        GTEST_SKIP() << "this build has no OpenCV DNN back end";
    KstParam param = CpuParam();
    param.inferenceParam.inferenceType = kInferOpenCVDnn;
    TQKeystone keystone;
    // Init succeeds here; the sizes are compared when a frame is processed, so the refusal is
    // expected from Process.
    ASSERT_TRUE(keystone.Init(param));
    std::vector<cv::Point2f> corners;
    EXPECT_FALSE(keystone.Process(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(90)), corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_THAT(Logged(), Contains(Error("DHTThird::Process", "hough_0's size does not match the network input.")));
    EXPECT_THAT(Logged(), Contains(Error("DHT::DHTProcess", "DHT third Process failed.")));
}

// The voting network needs the operation's runtime, which this platform lacks.
TEST_F(KeystoneInitTest, NetworkVotingWithoutItsRuntimeFailsTheVotingStage) {
    KstParam param = CpuParam();
    param.inferenceParam.inferenceType = kInferOpenVino;
    // The voting stage is initialised on its own, so a failure of the first network cannot end the
    // initialisation before this stage is reached.
    DHTSecond second{_LogParam{}};
    EXPECT_FALSE(second.Init(param));
    EXPECT_THAT(Logged(), Contains(Error("DHTSecond::InitNetwork", "Init failed.")));
}

TEST_F(KeystoneInitTest, ConfiguredOpenClOffSwitchesItOffForTheProcess) {
    // OpenCL is switched on first so that Init has something to switch off. Without a usable
    // device it stays off, which is why the state actually reached is kept in available.
    cv::ocl::setUseOpenCL(true);
    const bool available = cv::ocl::useOpenCL();
    TQKeystone keystone;
    // The replacement equals the original text, so this is the unchanged CPU preset, which already
    // has useOpenCL = 0.
    ASSERT_TRUE(keystone.Init(EditedPreset("useOpenCL = 0", "useOpenCL = 0")));
    EXPECT_FALSE(cv::ocl::useOpenCL());
    EXPECT_THAT(Logged(), Contains(Info("Keystone::ReadKstConfig", "UseOpenCL: false.")));
    // Tests that run afterwards would otherwise find OpenCL switched off by this one.
    cv::ocl::setUseOpenCL(available);
}

} // namespace
} // namespace keystone_test
