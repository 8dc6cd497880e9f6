#include "../support/fake_infer_engine.h"
#include "../support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using algo_test::FakeInferEngine;
using algo_test::LogEntry;
using testing::ElementsAre;
using testing::IsEmpty;

class InferEngineBaseTest : public algo_test::LoggedTest {
protected:
    FakeInferEngine m_engine;
};

InferModelParam ModelPart(std::vector<float> means, std::vector<float> stds) {
    InferModelParam model(3, 2, false, std::move(means), std::move(stds));
    model.precision = "fp16";
    return model;
}

struct PreprocessParamCase {
    const char* name;
    std::vector<float> means;
    std::vector<float> stds;
    const char* error; // null when accepted
};

class SetPreprocessParamTest : public InferEngineBaseTest, public testing::WithParamInterface<PreprocessParamCase> {};

TEST_P(SetPreprocessParamTest, ChecksMeansAndStds) {
    const auto& c = GetParam();
    EXPECT_EQ(m_engine.SetPreprocessParam(ModelPart(c.means, c.stds)), c.error == nullptr);
    // The plain settings are taken whatever the values say.
    EXPECT_EQ(m_engine.ColorType(), 3);
    EXPECT_EQ(m_engine.ScaleType(), 2);
    EXPECT_FALSE(m_engine.IsScale255());
    EXPECT_EQ(m_engine.Precision(), "fp16");
    if (c.error) {
        EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "InferEngineBase::SetPreprocessParam", c.error}));
        EXPECT_EQ(m_engine.MeanScalar(), cv::Scalar(104, 117, 123, 0));
        EXPECT_THAT(m_engine.Stds(), ElementsAre(1.f, 1.f, 1.f));
        return;
    }
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_EQ(m_engine.Means(), c.means);
    EXPECT_EQ(m_engine.Stds(), c.stds);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(m_engine.MeanScalar()[i], c.means[i]);
        EXPECT_DOUBLE_EQ(m_engine.StdScalar()[i], c.stds[i]);
    }
    EXPECT_EQ(m_engine.MeanScalar()[3], 0);
    EXPECT_EQ(m_engine.StdScalar()[3], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetPreprocessParamTest,
    testing::Values(PreprocessParamCase{"ImageNet", {0.485f, 0.456f, 0.406f}, {4.3668f, 4.4643f, 4.4444f}, nullptr},
                    PreprocessParamCase{"Neutral", {0, 0, 0}, {1, 1, 1}, nullptr},
                    PreprocessParamCase{"MeanOf255", {255, 0, 0}, {1, 1, 1}, "Meas value error: 255, 0, 0"},
                    PreprocessParamCase{"NegativeMean", {0, -1, 0}, {1, 1, 1}, "Meas value error: 0, -1, 0"},
                    PreprocessParamCase{"StdOfZero", {0, 0, 0}, {0, 1, 1}, "Stds value error: 0, 1, 1"},
                    PreprocessParamCase{"StdOf255", {0, 0, 0}, {1, 1, 255}, "Stds value error: 1, 1, 255"},
                    PreprocessParamCase{"TwoMeans", {0, 0}, {1, 1, 1}, "Meas or stds size error: 2, 3"},
                    PreprocessParamCase{"FourStds", {0, 0, 0}, {1, 1, 1, 1}, "Meas or stds size error: 3, 4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InferEngineBaseTest, PreNamesTakeTheirInputSizes) {
    m_engine.SetInputs({"images", "mask", "state"}, {{1, 3, 352, 640}, {1, 1, 128, 96}, {1, 16}});
    ASSERT_TRUE(m_engine.SetPreNames({"mask", "images"}));
    EXPECT_THAT(m_engine.PreNames(), ElementsAre("mask", "images"));
    EXPECT_THAT(m_engine.PreSizes(), ElementsAre(cv::Size(96, 128), cv::Size(640, 352)));
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(InferEngineBaseTest, FailedPreNamesKeepThePreviousOnes) {
    m_engine.SetInputs({"images", "mask", "state"}, {{1, 3, 352, 640}, {1, 1, 128, 96}, {1, 16}});
    ASSERT_TRUE(m_engine.SetPreNames({"images"}));

    EXPECT_FALSE(m_engine.SetPreNames({"mask", "unknown"}));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "InferEngineBase::SetPreNames",
                                               "The preNames: unknown not found in the inputs names."}));
    EXPECT_FALSE(m_engine.SetPreNames({"mask", "state"}));
    EXPECT_EQ(Logged().back(), (LogEntry{plog::error, "InferEngineBase::SetPreNames", "preShapes's shape error."}));

    EXPECT_THAT(m_engine.PreNames(), ElementsAre("images"));
    EXPECT_THAT(m_engine.PreSizes(), ElementsAre(cv::Size(640, 352)));
}

TEST_F(InferEngineBaseTest, PreNameWithoutAShapeIsAShapeError) {
    m_engine.SetInputs({"images", "late"}, {{1, 3, 352, 640}}); // a back end that stopped half-way
    EXPECT_FALSE(m_engine.SetPreNames({"late"}));
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::error, "InferEngineBase::SetPreNames", "preShapes's shape error."}));
}

TEST_F(InferEngineBaseTest, NameTablesPairNamesWithShapes) {
    m_engine.SetInputs({"a", "b", "a"}, {{1}, {2}, {3}});
    m_engine.SetOutputs({"out", "extra"}, {{1, 10}});
    EXPECT_EQ(m_engine.GetInputNameWithShapes(), (TensorShapeMap{{"a", {3}}, {"b", {2}}}));
    EXPECT_EQ(m_engine.GetOutputNameWithShapes(), (TensorShapeMap{{"out", {1, 10}}}));
}

TEST_F(InferEngineBaseTest, PreProcessUsesTheFirstInputsSize) {
    ASSERT_TRUE(m_engine.SetPreprocessParam(InferModelParam(1, 3, true, {0, 0, 0}, {1, 1, 1})));
    ASSERT_TRUE(m_engine.PreProcess(cv::Mat(720, 1280, CV_8UC3, cv::Scalar(255, 255, 255))));
    EXPECT_EQ(std::vector<int>(m_engine.Blob().size.p, m_engine.Blob().size.p + 4), (std::vector<int>{1, 3, 352, 640}));
    const ScaleParam scale = m_engine.GetScaleParam();
    EXPECT_NEAR(scale.sx, 0.48889, 1e-5);
    EXPECT_EQ(scale.padX, 7);

    ASSERT_TRUE(m_engine.PreProcess(cv::UMat(100, 100, CV_8UC3, cv::Scalar(1, 2, 3)), cv::Size(32, 16)));
    EXPECT_EQ(std::vector<int>(m_engine.Blob().size.p, m_engine.Blob().size.p + 4), (std::vector<int>{1, 3, 16, 32}));
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(InferEngineBaseTest, PreProcessFailures) {
    EXPECT_FALSE(m_engine.PreProcess(cv::Mat()));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, "BasePreProcess", "srcImage is empty."},
                                      LogEntry{plog::error, "InferEngineBase::PreProcess", "BasePreProcess failed."}));

    algo_test::TestLog().clear();
    m_engine.SetInputs({"images"}, {});
    EXPECT_FALSE(m_engine.PreProcess(cv::Mat(10, 10, CV_8UC3)));
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::error, "InferEngineBase::PreProcess", "The input shape is not known."}));

    // A dynamic dimension that nobody filled in.
    algo_test::TestLog().clear();
    m_engine.SetInputs({"images"}, {{1, 3, -1, -1}});
    EXPECT_FALSE(m_engine.PreProcess(cv::Mat(10, 10, CV_8UC3)));
    EXPECT_EQ(Logged().back(), (LogEntry{plog::error, "InferEngineBase::PreProcess", "BasePreProcess failed."}));
}

} // namespace
