#include "../support/fake_infer_engine.h"
#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "infer/infer_engine_factory.h"
#include "tqalgo/tq_infer_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using algo_test::FakeEngineScript;
using algo_test::FakeInferEngine;
using algo_test::LogEntry;
using algo_test::TempDir;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

static_assert(!std::is_copy_constructible_v<TQInferEngine> && !std::is_copy_assignable_v<TQInferEngine>);

constexpr const char* kInitTag = "BInferenceEngine::Init";
constexpr const char* kMakeTag = "BInferenceEngine::MakeEngine";

// Puts a fake back end behind every supported inference type for one test.
class FakeBackEnd {
public:
    explicit FakeBackEnd(FakeEngineScript script = {}, bool create = true) {
        SetInferEngineCreator([this, script, create](int32_t type) -> std::shared_ptr<IInferEngine> {
            requestedTypes.push_back(type);
            if (!create)
                return nullptr;
            auto engine = std::make_shared<FakeInferEngine>(script);
            last = engine;
            return engine;
        });
    }
    ~FakeBackEnd() { SetInferEngineCreator(nullptr); }
    FakeBackEnd(const FakeBackEnd&) = delete;
    FakeBackEnd& operator=(const FakeBackEnd&) = delete;

    std::vector<int32_t> requestedTypes;
    std::weak_ptr<FakeInferEngine> last;
};

class TQInferEngineTest : public algo_test::LoggedTest {
protected:
    static _InferenceParam Record(int32_t inferenceType) {
        _InferenceParam param;
        param.inferenceType = inferenceType;
        param.modelParam.scaleType = 3;
        return param;
    }

    TQInferEngine m_engine{_LogParam{}};
};

TEST_F(TQInferEngineTest, LoggingConstructorAnnouncesItself) {
    TQInferEngine engine(_LogParam{2, nullptr, nullptr}); // the logger exists already: nothing changes
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, "BInferenceEngine::BInferenceEngine",
                                               "BInferenceEngine plog init success."}));
    TQInferEngine quiet;
    EXPECT_EQ(Logged().size(), 1u);
}

TEST_F(TQInferEngineTest, UnknownInferenceTypeFailsInit) {
    FakeBackEnd backEnd;
    EXPECT_FALSE(m_engine.Init(Record(3), "yoloxFace"));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kMakeTag, "Inference type is not supported: 3"},
                                      LogEntry{plog::error, kInitTag, "BInferenceEngine MakeEngine failed"}));
    EXPECT_THAT(backEnd.requestedTypes, IsEmpty());
}

TEST_F(TQInferEngineTest, OpenVinoIsNotAvailable) {
    FakeBackEnd backEnd;
    EXPECT_FALSE(m_engine.Init(Record(kInferOpenVino), "yoloxFace"));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kMakeTag, "Inference type is not supported: 1"},
                                      LogEntry{plog::error, kMakeTag, "OpenVino is not available in this build."},
                                      LogEntry{plog::error, kInitTag, "BInferenceEngine MakeEngine failed"}));
    EXPECT_THAT(backEnd.requestedTypes, IsEmpty());
}

TEST_F(TQInferEngineTest, TypeWithoutABackEndFailsInit) {
    FakeBackEnd backEnd({}, false);
    EXPECT_FALSE(m_engine.Init(Record(kInferOpenCVDnn), "yoloxFace"));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, kMakeTag, "Inference engine is OpenCV DNN."},
                                      LogEntry{plog::error, kMakeTag, "No back end is built in for inference type: 0."},
                                      LogEntry{plog::error, kInitTag, "BInferenceEngine MakeEngine failed"}));
}

TEST_F(TQInferEngineTest, CallsBeforeInitFailSoundly) {
    const cv::Mat frame(64, 64, CV_8UC3);
    EXPECT_FALSE(m_engine.Process(frame));
    EXPECT_FALSE(m_engine.ProcessMultiInputs({{"images", frame}}));
    EXPECT_FALSE(m_engine.SetPreNames({"images"}));
    EXPECT_FALSE(m_engine.SetDynamicInputShapes({{"images", {1, 3, 8, 8}}}, {"images"}));
    EXPECT_THAT(m_engine.GetInferResults(), IsEmpty());
    EXPECT_THAT(m_engine.GetInputNameWithShapes(), IsEmpty());
    EXPECT_THAT(m_engine.GetOutputNameWithShapes(), IsEmpty());
    const ScaleParam scale = m_engine.GetScaleParam();
    EXPECT_EQ(scale.sx, 1.f);
    EXPECT_EQ(scale.padX, 0);
    m_engine.Uninit();

    const auto logged = Logged();
    ASSERT_EQ(logged.size(), 8u);
    const char* tags[] = {"Process",
                          "ProcessMultiInputs",
                          "SetPreNames",
                          "SetDynamicInputShapes",
                          "GetInferResults",
                          "GetInputNameWithShapes",
                          "GetOutputNameWithShapes",
                          "GetScaleParam"};
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_EQ(logged[i], (LogEntry{plog::error, std::string("BInferenceEngine::") + tags[i],
                                       "The inference engine is not initialized."}));
}

TEST_F(TQInferEngineTest, FailedEngineInitIsNeverRun) {
    FakeEngineScript script;
    script.initResult = false;
    FakeBackEnd backEnd(script);
    EXPECT_FALSE(m_engine.Init(Record(kInferOnnxRuntime), "yoloxFace"));
    EXPECT_EQ(Logged().back(), (LogEntry{plog::error, kInitTag, "BInferenceEngine Init failed."}));
    ASSERT_FALSE(backEnd.last.expired()); // kept in place
    EXPECT_FALSE(m_engine.Process(cv::Mat(64, 64, CV_8UC3)));
    EXPECT_EQ(backEnd.last.lock()->runs, 0);
}

TEST_F(TQInferEngineTest, FakeBackEndRoundTrip) {
    FakeEngineScript script;
    script.inputNames = {"images", "mask"};
    script.inputShapes = {{1, 3, 352, 640}, {1, 1, 64, 64}};
    FakeBackEnd backEnd(script);

    ASSERT_TRUE(m_engine.Init(Record(kInferOnnxRuntime), "yoloxFace"));
    EXPECT_THAT(backEnd.requestedTypes, ElementsAre(kInferOnnxRuntime));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, kMakeTag, "Inference engine is OnnxRuntime."},
                                      LogEntry{plog::info, kInitTag, "BInferenceEngine MakeEngine success."},
                                      LogEntry{plog::info, "InferEngineBase::SetOpenCL", "UseOpenCL: false."},
                                      LogEntry{plog::info, kInitTag, "BInferenceEngine Init success."}));
    const auto fake = backEnd.last.lock();
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->ModelName(), "yoloxFace");

    EXPECT_EQ(m_engine.GetInputNameWithShapes(),
              (TensorShapeMap{{"images", {1, 3, 352, 640}}, {"mask", {1, 1, 64, 64}}}));
    EXPECT_EQ(m_engine.GetOutputNameWithShapes(), (TensorShapeMap{{"scores", {1, 1}}}));
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"images", {1, 3, 352, 640}}}, {"images"}));
    EXPECT_THAT(fake->dynamicNames, ElementsAre("images"));

    // A white half on the left: the output follows the picture.
    cv::Mat frame(720, 1280, CV_8UC3, cv::Scalar::all(0));
    frame(cv::Rect(0, 0, 640, 720)).setTo(cv::Scalar::all(255));
    ASSERT_TRUE(m_engine.Process(frame));
    const ScaleParam scale = m_engine.GetScaleParam();
    EXPECT_NEAR(scale.sx, 0.48889, 1e-5);
    EXPECT_EQ(scale.padX, 7);
    const InferResultMap results = m_engine.GetInferResults();
    ASSERT_EQ(results.count("scores"), 1u);
    EXPECT_NEAR(*results.at("scores"), 312.0 * 352 / (640 * 352), 0.01);

    ASSERT_TRUE(m_engine.SetPreNames({"mask", "images"}));
    algo_test::TestLog().clear();
    EXPECT_FALSE(m_engine.SetPreNames({"unknown"}));
    EXPECT_THAT(Logged(), Contains(LogEntry{plog::error, "InferEngineBase::SetPreNames",
                                            "The preNames: unknown not found in the inputs names."}));
    EXPECT_THAT(fake->PreNames(), ElementsAre("mask", "images"));

    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"images", frame}, {"mask", cv::UMat(64, 64, CV_8UC3)}}));
    ASSERT_EQ(fake->preparedInputs.size(), 2u);
    EXPECT_EQ(fake->preparedInputs[0].second.size[2], 64);
    EXPECT_EQ(fake->preparedInputs[1].second.size[3], 640);

    m_engine.Uninit(); // releases nothing: the engine still runs
    EXPECT_TRUE(m_engine.Process(frame));
    EXPECT_EQ(fake->runs, 3);
}

TEST_F(TQInferEngineTest, InitReplacesTheEngine) {
    FakeBackEnd backEnd;
    ASSERT_TRUE(m_engine.Init(Record(kInferOnnxRuntime), "a"));
    const std::weak_ptr<FakeInferEngine> first = backEnd.last;
    ASSERT_TRUE(m_engine.Init(Record(kInferOpenCVDnn), "b"));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(backEnd.last.lock()->ModelName(), "b");
    EXPECT_FALSE(m_engine.Init(Record(5), "c"));
    EXPECT_TRUE(backEnd.last.expired());
    EXPECT_FALSE(m_engine.Process(cv::Mat(64, 64, CV_8UC3)));
}

class ReadInferConfigTest : public TQInferEngineTest {
protected:
    TempDir m_dir;
};

TEST_F(ReadInferConfigTest, MissingFileLeavesTheRecord) {
    _InferenceParam param;
    param.clDeviceID = 9;
    const auto file = m_dir / "absent.ini";
    EXPECT_FALSE(m_engine.ReadInferConfig(file, "FaceDetModelParam", param));
    EXPECT_EQ(param.clDeviceID, 9);
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "BInferenceEngine::ReadInferConfig",
                                               "ConfigFile not exist: " + file.string()}));

    algo_test::TestLog().clear();
    EXPECT_FALSE(m_engine.ReadInferConfig("", "FaceDetModelParam", param));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "BInferenceEngine::ReadInferConfig",
                                               "ConfigFile not exist: (null)"}));
}

TEST_F(ReadInferConfigTest, WrittenFileReadsBack) {
    const auto file = m_dir / "cpu.ini";
    _InferenceParam written;
    written.inferenceType = kInferOnnxRuntime;
    written.modelParam.modelPath = "models/face.bin";
    ASSERT_TRUE(TQInferEngine::WriteInferConfig(m_dir.path(), file, "FaceDetModelParam", written));
    _InferenceParam read;
    ASSERT_TRUE(m_engine.ReadInferConfig(file, "FaceDetModelParam", read));
    EXPECT_EQ(read.inferenceType, kInferOnnxRuntime);
    EXPECT_EQ(read.modelParam.modelPath, "models/face.bin");
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(ReadInferConfigTest, IncompleteFileFails) {
    const auto file = m_dir / "cpu.ini";
    algo_test::WriteText(file, "[OpenCLParam]\nuseOpenCL = 0\n");
    _InferenceParam param;
    EXPECT_FALSE(m_engine.ReadInferConfig(file, "FaceDetModelParam", param));
    EXPECT_THAT(
        Logged(),
        ElementsAre(LogEntry{plog::warning, "Configs::ReadInferParam", "Read OpenCLParam: clDeviceID param failed."},
                    LogEntry{plog::error, "BInferenceEngine::ReadInferConfig", "ReadInferParam failed."}));
}

// What the INI class or the text conversion throws stays inside the library.
TEST_F(ReadInferConfigTest, UnreadableContentIsAnErrorNotAnException) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"ByteOrderMark", "\xEF\xBB\xBF[OpenCLParam]\nuseOpenCL = 0\n"},
        {"MissingEqualSign", "[OpenCLParam]\nuseOpenCL 0\n"},
        {"MalformedUtf8Path", "[OpenCLParam]\nuseOpenCL = 0\nclDeviceID = 1\n[FaceDetModelParam]\nmodelPath = a\xFF\n"},
    };
    const auto file = m_dir / "cpu.ini";
    for (const auto& c : cases) {
        algo_test::TestLog().clear();
        algo_test::WriteText(file, c.text);
        _InferenceParam param;
        bool result = true;
        EXPECT_NO_THROW(result = m_engine.ReadInferConfig(file, "FaceDetModelParam", param)) << c.name;
        EXPECT_FALSE(result) << c.name;
        const auto logged = Logged();
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_EQ(logged[0].severity, plog::error);
        EXPECT_EQ(logged[0].func, "BInferenceEngine::ReadInferConfig");
        EXPECT_THAT(logged[0].message, testing::StartsWith("ReadInferParam failed: ")) << c.name;
    }
}

} // namespace
