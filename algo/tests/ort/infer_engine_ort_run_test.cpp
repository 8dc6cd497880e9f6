// The stand-in models give the values their formulas predict, whatever way the
// model arrives and whichever CPU settings the record carries.
#include "ort_test_support.h"
#include "tqalgo/tq_infer_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ort_test;
using algo_test::LogEntry;
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

constexpr int kWidth = 640;
constexpr int kHeight = 352;

// Index of the first value that differs from the prediction, or -1.
template <class Predict> long FirstMismatch(const float* values, long count, Predict predict) {
    for (long i = 0; i < count; ++i) {
        if (std::fabs(values[i] - predict(i)) > kTolerance)
            return i;
    }
    return -1;
}

// output[c] = 0.5 * input[c] + 0.25; mean[c] = spatial mean of input[c].
void ExpectConvIdentityOutputs(const InferResultMap& results, const cv::Mat& frame) {
    ASSERT_EQ(results.size(), 2u);
    const float* output = results.at("output");
    const float* mean = results.at("mean");
    const long plane = static_cast<long>(frame.total());
    EXPECT_EQ(FirstMismatch(output, 3 * plane,
                            [&](long i) {
                                const auto pixel = frame.at<cv::Vec3b>(static_cast<int>((i % plane) / frame.cols),
                                                                       static_cast<int>(i % frame.cols));
                                return 0.5f * pixel[static_cast<int>(i / plane)] + 0.25f;
                            }),
              -1);
    const cv::Scalar expected = cv::mean(frame);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mean[c], expected[c], kTolerance) << "channel " << c;
}

struct ConvIdentityCase {
    const char* label;
    bool fromArchive;
    int32_t ortType;
    int32_t ortThreads;
};

void PrintTo(const ConvIdentityCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class ConvIdentityRunTest : public OrtTest, public testing::WithParamInterface<ConvIdentityCase> {};

TEST_P(ConvIdentityRunTest, OutputsFollowTheFormula) {
    const auto& model = lumora::standin::kConvIdentity;
    auto param = OrtParam(GetParam().fromArchive ? model.archivePath : model.onnxPath, GetParam().fromArchive);
    param.ortType = GetParam().ortType;
    param.ortThreads = GetParam().ortThreads;
    InspectableOrt engine;
    engine.SetModelName(model.name);
    ASSERT_TRUE(engine.Init(param));

    EXPECT_THAT(engine.GetInputNameWithShapes(),
                ElementsAre(Pair("input", std::vector<int64_t>{1, 3, kHeight, kWidth})));
    EXPECT_THAT(engine.GetOutputNameWithShapes(),
                ElementsAre(Pair("mean", std::vector<int64_t>{1, 3}),
                            Pair("output", std::vector<int64_t>{1, 3, kHeight, kWidth})));
    EXPECT_EQ(engine.m_inputSizes, std::vector<int64_t>{3 * kHeight * kWidth});

    const cv::Mat frame = PatternFrame(kWidth, kHeight);
    ASSERT_TRUE(engine.Process(frame));
    ExpectConvIdentityOutputs(engine.GetInferResults(), frame);
}

INSTANTIATE_TEST_SUITE_P(Sources, ConvIdentityRunTest,
                         testing::Values(ConvIdentityCase{"PlainFile", false, 0, 1},
                                         ConvIdentityCase{"Archive", true, 0, 1},
                                         ConvIdentityCase{"FourThreads", false, 0, 4},
                                         ConvIdentityCase{"UnknownTypeRunsOnCpu", true, 3, 1},
                                         ConvIdentityCase{"DirectMlFallsBackToCpu", true, 1, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OrtTest, LoadReportsEachStepUnderItsOwnTag) {
    const auto& model = lumora::standin::kConvIdentity;
    InferEngineOrt engine;
    ASSERT_TRUE(engine.Init(OrtParam(model.onnxPath, false)));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, "InferEngineBase::SetOpenCL", "UseOpenCL: false."},
                                      LogEntry{plog::info, kLoadTag, std::string("LoadModel path: ") + model.onnxPath},
                                      LogEntry{plog::warning, kLoadTag, "Ort using CPU."},
                                      LogEntry{plog::info, "InferEngineOrt::GetInputInfos",
                                               "input name: input, input shape: {1, 3, 352, 640}"},
                                      LogEntry{plog::info, "InferEngineOrt::GetOutputInfos",
                                               "output name: output, output shape: {1, 3, 352, 640}"},
                                      LogEntry{plog::info, "InferEngineOrt::GetOutputInfos",
                                               "output name: mean, output shape: {1, 3}"},
                                      LogEntry{plog::info, kInitTag, "LoadModel success."},
                                      LogEntry{plog::info, kInitTag, "SetPreprocessParam success."}));
}

TEST_F(OrtTest, DirectMlIsAnnouncedThenReportedUnavailable) {
    auto param = OrtParam(lumora::standin::kConvIdentity.onnxPath, false);
    param.ortType = 1;
    param.dmlDeviceID = 3;
    InferEngineOrt engine;
    ASSERT_TRUE(engine.Init(param));
    const auto logged = Logged();
    EXPECT_THAT(logged, Contains(LogEntry{plog::warning, kLoadTag, "Ort using Direct ML, device ID: 3"}));
    EXPECT_THAT(logged, Contains(LogEntry{plog::warning, kLoadTag,
                                          "Direct ML is not available in this build, the model runs on the CPU."}));
}

TEST_F(OrtTest, DynamicInputTakesTheConfiguredShapeAndLearnsItsOutput) {
    auto param = OrtParam(lumora::standin::kDynamicInput.onnxPath, false);
    param.modelParam.dynamicShapes = {{"images", {1, 3, kHeight, kWidth}}};
    InspectableOrt engine;
    ASSERT_TRUE(engine.Init(param));

    EXPECT_EQ(engine.m_inputShapes, (std::vector<std::vector<int64_t>>{{1, 3, kHeight, kWidth}}));
    EXPECT_EQ(engine.m_inputSizes, std::vector<int64_t>{675840});
    EXPECT_EQ(engine.m_outputShapes, (std::vector<std::vector<int64_t>>{{1, 1, kHeight, kWidth}}));
    EXPECT_EQ(engine.m_outputSizes, std::vector<int64_t>{kHeight * kWidth});
    EXPECT_THAT(Logged(), Contains(LogEntry{plog::info, "InferEngineOrt::GetOutputInfos",
                                            "output name: scores, output shape: {1, 1, 352, 640}"}));

    const cv::Mat frame = PatternFrame(kWidth, kHeight);
    ASSERT_TRUE(engine.Process(frame));
    const float* scores = engine.GetInferResults().at("scores");
    EXPECT_EQ(FirstMismatch(scores, kWidth * kHeight,
                            [&](long i) {
                                const auto pixel =
                                    frame.at<cv::Vec3b>(static_cast<int>(i / kWidth), static_cast<int>(i % kWidth));
                                return static_cast<float>(pixel[0] + pixel[1] + pixel[2]);
                            }),
              -1);
}

TEST_F(OrtTest, TwoInputsRunWithThePreNamedImageAndARawTensor) {
    InferEngineOrt engine;
    engine.SetModelName(lumora::standin::kTwoInputs.name);
    ASSERT_TRUE(engine.Init(OrtParam(lumora::standin::kTwoInputs.archivePath, true)));
    ASSERT_TRUE(engine.SetPreNames({"image"}));

    const cv::Mat frame = PatternFrame(64, 64);
    const cv::Mat bias = (cv::Mat_<float>(1, 3) << 10.f, 20.f, 30.f);
    ASSERT_TRUE(engine.ProcessMultiInputs({{"image", frame}, {"bias", bias}}));

    const auto results = engine.GetInferResults();
    const long plane = 64 * 64;
    const auto input = [&](long i) {
        const auto pixel = frame.at<cv::Vec3b>(static_cast<int>((i % plane) / 64), static_cast<int>(i % 64));
        return static_cast<float>(pixel[static_cast<int>(i / plane)]);
    };
    EXPECT_EQ(FirstMismatch(results.at("sum"), 3 * plane,
                            [&](long i) { return input(i) + bias.at<float>(static_cast<int>(i / plane)); }),
              -1);
    EXPECT_EQ(FirstMismatch(results.at("product"), 3 * plane, [&](long i) { return 2.f * input(i); }), -1);
}

TEST_F(OrtTest, FacadeRunsTheArchiveOnTheOnnxRuntimeBackEnd) {
    TQInferEngine facade;
    ASSERT_TRUE(
        facade.Init(OrtParam(lumora::standin::kConvIdentity.archivePath, true), lumora::standin::kConvIdentity.name));
    EXPECT_THAT(Logged(),
                Contains(LogEntry{plog::info, "BInferenceEngine::MakeEngine", "Inference engine is OnnxRuntime."}));
    const cv::Mat frame = PatternFrame(kWidth, kHeight);
    ASSERT_TRUE(facade.Process(frame));
    ExpectConvIdentityOutputs(facade.GetInferResults(), frame);
}

} // namespace
