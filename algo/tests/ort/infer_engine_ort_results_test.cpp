// Runs that fail, inputs the engine refuses, and what the results hold afterwards.
#include "onnx_model_writer.h"
#include "ort_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ort_test;
using algo_test::LogEntry;
using algo_test::TestLog;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Every value of every output, to see that nothing was written over.
std::map<std::string, std::vector<float>> Snapshot(const InferResultMap& results,
                                                   const std::map<std::string, size_t>& sizes) {
    // The results are bare pointers without a length, so the caller supplies the counts. An output
    // missing from sizes makes at() throw, which means m_sizes must name every output of the
    // loaded model.
    std::map<std::string, std::vector<float>> values;
    for (const auto& [name, data] : results)
        values[name].assign(data, data + sizes.at(name));
    return values;
}

class OrtResultsTest : public OrtTest {
protected:
    // Loads the model and runs it once on a frame, or on named inputs.
    void LoadConvIdentity() {
        // The fixture's engine is new for each test, so the model has to be loaded and run before
        // there are results that a later failure could damage.
        ASSERT_TRUE(m_engine.Init(OrtParam(lumora::standin::kConvIdentity.onnxPath, false)));
        ASSERT_TRUE(m_engine.Process(PatternFrame(640, 352)));
        // Counts are in floats: the first output holds 3 * 352 * 640 = 675840 values. They must
        // follow the model and the frame size used above.
        m_sizes = {{"output", 3 * 352 * 640}, {"mean", 3}};
    }
    void LoadTwoInputs() {
        ASSERT_TRUE(m_engine.Init(OrtParam(lumora::standin::kTwoInputs.onnxPath, false)));
        // Pre-names are set after Init because they are checked against the shapes of the loaded
        // model. Only image is pre-processed; bias goes to the runtime raw.
        ASSERT_TRUE(m_engine.SetPreNames({"image"}));
        ASSERT_TRUE(m_engine.ProcessMultiInputs({{"image", PatternFrame(64, 64)}, {"bias", m_bias}}));
        m_sizes = {{"sum", 3 * 64 * 64}, {"product", 3 * 64 * 64}};
    }

    // The failing call must leave the last results where and as they were.
    template <class Call> void ExpectResultsSurvive(Call failingCall) {
        // The map holds names and addresses, the snapshot holds copies of the values. Both are
        // needed: equal addresses alone would not show that a buffer had been overwritten in
        // place.
        const auto before = m_engine.GetInferResults();
        const auto values = Snapshot(before, m_sizes);
        const auto held = m_engine.HeldOutputs();
        // Clearing here, after the successful run, lets the tests compare the whole log with the
        // records of the failing call alone.
        TestLog().clear();
        EXPECT_FALSE(failingCall());
        const auto after = m_engine.GetInferResults();
        EXPECT_EQ(after, before);
        EXPECT_EQ(m_engine.HeldOutputs(), held); // still owned, so the pointers stay valid
        EXPECT_EQ(Snapshot(after, m_sizes), values);
    }

    InspectableOrt m_engine;
    std::map<std::string, size_t> m_sizes;
    cv::Mat m_bias = (cv::Mat_<float>(1, 3) << 1.f, 2.f, 3.f);
};

TEST_F(OrtResultsTest, ResultsAreEmptyBeforeTheFirstRun) {
    ASSERT_TRUE(m_engine.Init(OrtParam(lumora::standin::kConvIdentity.onnxPath, false)));
    // Loading must not publish output names ahead of a run; the map itself is empty.
    EXPECT_THAT(m_engine.GetInferResults(), IsEmpty());
}

TEST_F(OrtResultsTest, RuntimeFailureKeepsThePreviousResults) {
    LoadConvIdentity();
    // A width the fixed model does not take: the runtime itself refuses the run.
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"input", {1, 3, 352, 320}}}, {}));
    ExpectResultsSurvive([&] { return m_engine.Process(PatternFrame(640, 352)); });
    // The absence of a "PreProcess failed." record shows that the frame got as far as the run.
    // Only the start of the first record is matched because the rest is the runtime's own text.
    EXPECT_THAT(Logged(), ElementsAre(Record(plog::error, kOrtProcessTag, StartsWith("OrtProcess failed: ")),
                                      Record(plog::error, kProcessTag, "OrtProcess failed.")));
}

TEST_F(OrtResultsTest, PreProcessingFailureKeepsThePreviousResults) {
    LoadConvIdentity();
    // An empty matrix stops the call before the runtime is reached.
    ExpectResultsSurvive([&] { return m_engine.Process(cv::Mat()); });
    EXPECT_THAT(Logged(), Contains(LogEntry{plog::error, kProcessTag, "PreProcess failed."}));
}

TEST_F(OrtResultsTest, ProcessRefusesAModelWithSeveralInputs) {
    LoadTwoInputs();
    // The same model has just run through ProcessMultiInputs, so it is the number of inputs that
    // is refused, not the model or the frame.
    ExpectResultsSurvive([&] { return m_engine.Process(PatternFrame(64, 64)); });
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kOrtProcessTag,
                                               "OrtProcess failed: The model has 2 inputs, not one."},
                                      LogEntry{plog::error, kProcessTag, "OrtProcess failed."}));
}

// The records are the complete log of the refused call, in order, so an extra or missing record
// fails the case.
struct MultiInputCase {
    const char* label;
    InferImageMap inputs;
    std::vector<LogEntry> records;
};

void PrintTo(const MultiInputCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

const cv::Mat kFrame64 = PatternFrame(64, 64);
const cv::Mat kBias = (cv::Mat_<float>(1, 3) << 1.f, 2.f, 3.f);
// Taking columns 0 and 1 of this 2 x 3 matrix gives a view with 8 bytes of values per row but rows
// 12 bytes apart. Reading it as one block would pull in the skipped column.
const cv::Mat kWideBias = cv::Mat(2, 3, CV_32F, cv::Scalar(1.f));
// One text covers a wrong count, a wrong element type and a matrix with gaps, so three of the
// cases share it.
constexpr const char* kBiasRefused =
    "OrtProcessMultiInputs failed: Input bias needs a continuous float matrix of 3 values.";

// A missing pre-processed input is reported once, by the outer call. A bad raw input is found one
// level deeper and gives two records, the inner reason first and then "OrtProcess failed." A
// matrix on the device is reported just like an empty one.
std::vector<MultiInputCase> MultiInputCases() {
    return {
        {"PreNameMissing", {{"bias", kBias}}, {{plog::error, kMultiTag, "image's input image not found."}}},
        {"RawInputMissing",
         {{"image", kFrame64}},
         {{plog::error, kOrtMultiTag, "bias's input image not found."},
          {plog::error, kMultiTag, "OrtProcess failed."}}},
        {"RawInputOnTheDevice",
         {{"image", kFrame64}, {"bias", kBias.getUMat(cv::ACCESS_READ)}},
         {{plog::error, kOrtMultiTag, "inImage empty."}, {plog::error, kMultiTag, "OrtProcess failed."}}},
        {"RawInputEmpty",
         {{"image", kFrame64}, {"bias", cv::Mat()}},
         {{plog::error, kOrtMultiTag, "inImage empty."}, {plog::error, kMultiTag, "OrtProcess failed."}}},
        {"RawInputTooShort",
         {{"image", kFrame64}, {"bias", cv::Mat(1, 2, CV_32F, cv::Scalar(1.f))}},
         {{plog::error, kOrtMultiTag, kBiasRefused}, {plog::error, kMultiTag, "OrtProcess failed."}}},
        {"RawInputNotFloat",
         {{"image", kFrame64}, {"bias", cv::Mat(1, 3, CV_8U, cv::Scalar(1))}},
         {{plog::error, kOrtMultiTag, kBiasRefused}, {plog::error, kMultiTag, "OrtProcess failed."}}},
        {"RawInputNotContinuous",
         {{"image", kFrame64}, {"bias", kWideBias.colRange(0, 2)}},
         {{plog::error, kOrtMultiTag, kBiasRefused}, {plog::error, kMultiTag, "OrtProcess failed."}}},
    };
}

class OrtMultiInputTest : public OrtResultsTest, public testing::WithParamInterface<MultiInputCase> {};

TEST_P(OrtMultiInputTest, RefusedInputsKeepThePreviousResults) {
    LoadTwoInputs();
    ExpectResultsSurvive([&] { return m_engine.ProcessMultiInputs(GetParam().inputs); });
    // The log was cleared just before the refused call, so it can be compared as a whole.
    EXPECT_EQ(Logged(), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OrtMultiInputTest, testing::ValuesIn(MultiInputCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OrtResultsTest, PreNamedInputsOfOneSizeKeepTheirOwnPixels) {
    // Both inputs have the same shape on purpose: if they shared one buffer, the sizes would still
    // fit and only the values would show the mix-up.
    const TensorSpec a{"a", {int64_t{1}, int64_t{3}, int64_t{8}, int64_t{8}}};
    const TensorSpec b{"b", {int64_t{1}, int64_t{3}, int64_t{8}, int64_t{8}}};
    const auto model = IdentityModel({a, b}, {{"ya", a.dims}, {"yb", b.dims}});
    ASSERT_TRUE(m_engine.Init(OrtParam(WriteModel(m_dir, "pair.onnx", model), false)));
    ASSERT_TRUE(m_engine.SetPreNames({"a", "b"}));

    const cv::Mat first(8, 8, CV_8UC3, cv::Scalar(10, 20, 30));
    const cv::Mat second(8, 8, CV_8UC3, cv::Scalar(40, 50, 60));
    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"a", first}, {"b", second}}));
    const auto results = m_engine.GetInferResults();
    EXPECT_EQ(results.at("ya")[0], 10.f);
    // Index 3 * 64 - 1 = 191 is the last of the 3 * 8 * 8 values and belongs to the third channel,
    // hence 30. The identity model passes the values on, so they also show that pixels arrive
    // unscaled.
    EXPECT_EQ(results.at("ya")[3 * 64 - 1], 30.f);
    EXPECT_EQ(results.at("yb")[0], 40.f);
    EXPECT_EQ(results.at("yb")[3 * 64 - 1], 60.f);
}

TEST_F(OrtResultsTest, InputOfAnotherRankIsRunRawButNeverPreProcessed) {
    const TensorSpec x{"x", {int64_t{1}, int64_t{4}}};
    ASSERT_TRUE(m_engine.Init(OrtParam(WriteModel(m_dir, "flat.onnx", IdentityModel({x}, {{"y", x.dims}})), false)));

    // The frame has 4 x 1 pixels, yet pre-processing needs an input of four dimensions and this
    // one has two.
    EXPECT_FALSE(m_engine.Process(PatternFrame(4, 1)));
    EXPECT_THAT(Logged(), Contains(LogEntry{plog::error, kProcessTag, "PreProcess failed."}));
    // The next check takes the whole log, so the records of the refused frame must go first.
    TestLog().clear();
    EXPECT_FALSE(m_engine.SetPreNames({"x"}));
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::error, "InferEngineBase::SetPreNames", "preShapes's shape error."}));

    // After the refused SetPreNames, x still counts as a raw input. A negative and a fractional
    // value show that the floats pass through without an 8-bit step.
    const cv::Mat values = (cv::Mat_<float>(1, 4) << 1.f, -2.f, 3.5f, 4.f);
    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"x", values}}));
    // The pointer is kept beyond the returned map because the engine owns the buffer it points to.
    const float* y = m_engine.GetInferResults().at("y");
    EXPECT_EQ(std::vector<float>(y, y + 4), (std::vector<float>{1.f, -2.f, 3.5f, 4.f}));
}

TEST_F(OrtResultsTest, DynamicShapesAreStoredInNameOrder) {
    ASSERT_TRUE(m_engine.Init(OrtParam(lumora::standin::kConvIdentity.onnxPath, false)));
    EXPECT_FALSE(m_engine.SetDynamicInputShapes({}, {}));
    // A refused empty map leaves no input shapes behind.
    EXPECT_THAT(m_engine.m_inputShapes, IsEmpty());
    EXPECT_THAT(Logged(),
                Contains(LogEntry{plog::error, "InferEngineOrt::SetDynamicInputShapes", "dyInputShapes is empty."}));

    // The names here are not those of the model and the call still succeeds, so this checks
    // storage only and no run follows. The map sorts "first" before "second", giving {3, 4} and
    // then {1, 2}, whatever the order of the name list.
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"second", {1, 2}}, {"first", {3, 4}}}, {"second", "first"}));
    EXPECT_EQ(m_engine.m_inputShapes, (std::vector<std::vector<int64_t>>{{3, 4}, {1, 2}}));
}

struct ResizeCase {
    const char* label;
    int width;
    int height;
};

void PrintTo(const ResizeCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class OrtReshapeTest : public OrtResultsTest, public testing::WithParamInterface<ResizeCase> {};

// A dynamic model given a new size after the load runs at that size, smaller or
// larger than the one it was loaded with.
TEST_P(OrtReshapeTest, DynamicModelRunsAtTheShapeSetAfterTheLoad) {
    auto param = OrtParam(lumora::standin::kDynamicInput.onnxPath, false);
    // The load itself needs a complete shape; the size under test replaces it afterwards.
    param.modelParam.dynamicShapes = {{"images", {1, 3, 352, 640}}};
    ASSERT_TRUE(m_engine.Init(param));
    const int width = GetParam().width;
    const int height = GetParam().height;
    // The shape lists height before width, while the frame is created with width first. Swapping
    // them here would ask for another picture.
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"images", {1, 3, height, width}}}, {}));

    const cv::Mat frame = PatternFrame(width, height);
    ASSERT_TRUE(m_engine.Process(frame));
    const float* scores = m_engine.GetInferResults().at("scores");
    const auto last = frame.at<cv::Vec3b>(height - 1, width - 1);
    // Each score is the sum of one pixel's three channels. The bytes are added as int, so the sum
    // can go up to 765 without wrapping, and a float holds it exactly.
    EXPECT_EQ(scores[0], static_cast<float>(frame.at<cv::Vec3b>(0, 0)[0] + frame.at<cv::Vec3b>(0, 0)[1] +
                                            frame.at<cv::Vec3b>(0, 0)[2]));
    // The last score shows that the run covered the new size: index 320 * 176 - 1 = 56319 for the
    // smaller case and 1280 * 704 - 1 = 901119 for the larger, against 225280 values at the loaded
    // size.
    EXPECT_EQ(scores[width * height - 1], static_cast<float>(last[0] + last[1] + last[2]));
}

// The sizes are half and double the loaded 640 x 352 on each side, so buffers kept from the load
// would be four times too large or four times too small.
INSTANTIATE_TEST_SUITE_P(Sizes, OrtReshapeTest,
                         testing::Values(ResizeCase{"Smaller", 320, 176}, ResizeCase{"Larger", 1280, 704}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
