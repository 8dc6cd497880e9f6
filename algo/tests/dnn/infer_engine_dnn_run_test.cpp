#include "../support/log_capture.h"
#include "dnn_log_matchers.h"
#include "dnn_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using dnn_test::InspectableDnn;
using dnn_test::kTolerance;
using dnn_test::MaxDifference;
using dnn_test::Record;
using dnn_test::RecordMatcher;
using lumora::standin::kConvIdentity;
using lumora::standin::kDynamicInput;
using lumora::standin::kTwoInputs;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kProcessTag = "InferEngineDnn::Process";
constexpr const char* kMultiTag = "InferEngineDnn::ProcessMultiInputs";
constexpr const char* kDnnMultiTag = "InferEngineDnn::DnnProcessMultiInputs";

class DnnRunTest : public algo_test::LoggedTest {
protected:
    // The base SetUp runs first. The archive password is set for every test, although just the
    // Archive case below loads an archive record.
    void SetUp() override {
        LoggedTest::SetUp();
        dnn_test::UseStandinArchivePassword();
    }

    // A failed ASSERT leaves this helper alone: the failure is recorded, but the test that called
    // it carries on with its next line.
    void Load(const _InferenceParam& param, const std::string& modelName = "") {
        m_engine.SetModelName(modelName);
        ASSERT_TRUE(m_engine.Init(param));
    }

    // two_inputs with both inputs known and the picture input pre-processed.
    void LoadTwoInputs() {
        // Bias is one value per channel (1x3x1x1), which the network spreads over the 64x64 image.
        // The log is emptied last, so a test that reads it afterwards sees the records of its own
        // calls.
        Load(dnn_test::PlainRecord(kTwoInputs));
        ASSERT_TRUE(
            m_engine.SetDynamicInputShapes({{"image", {1, 3, 64, 64}}, {"bias", {1, 3, 1, 1}}}, {"image", "bias"}));
        ASSERT_TRUE(m_engine.SetPreNames({"image"}));
        algo_test::TestLog().clear();
    }

    InspectableDnn m_engine;
};

// The parameter picks the source of the model: false for the plain file, true for the archive.
// Both must give the same known outputs.
class DnnModelSourceTest : public DnnRunTest, public testing::WithParamInterface<bool> {};

TEST_P(DnnModelSourceTest, ConvIdentityGivesItsKnownOutputs) {
    const bool fromArchive = GetParam();
    Load(fromArchive ? dnn_test::ArchiveRecord(kConvIdentity) : dnn_test::PlainRecord(kConvIdentity),
         kConvIdentity.name);
    // Shapes are batch, channels, height, width, while TestPicture takes width before height. So
    // {1, 3, 352, 640} goes with TestPicture(640, 352); swapping either pair would no longer match
    // the other.
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"input", {1, 3, 352, 640}}}, {"input"}));

    // Each run replaces the results of the one before.
    for (const uint64_t seed : {1, 2}) {
        // The seed changes the picture, so results left over from seed 1 would miss the expected
        // values of seed 2.
        const cv::Mat picture = dnn_test::TestPicture(640, 352, seed);
        ASSERT_TRUE(m_engine.Process(picture));
        const auto results = m_engine.GetInferResults();
        ASSERT_EQ(results.size(), 2u);
        const cv::Mat blob = dnn_test::PictureBlob(picture);
        EXPECT_LT(MaxDifference(results.at("output"), dnn_test::ConvIdentityOutput(blob)), kTolerance);
        EXPECT_LT(MaxDifference(results.at("mean"), dnn_test::ConvIdentityMean(blob)), kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, DnnModelSourceTest, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Archive" : "PlainFile"); });

TEST_F(DnnRunTest, DynamicInputRunsAtTheCallersSize) {
    Load(dnn_test::PlainRecord(kDynamicInput));
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"images", {1, 3, 48, 80}}}, {"images"}));
    const cv::Mat picture = dnn_test::TestPicture(80, 48);
    ASSERT_TRUE(m_engine.Process(picture));
    // The expected scores are computed from the 80 by 48 picture itself, so a run at some other
    // fixed size could not match them.
    EXPECT_LT(MaxDifference(m_engine.GetInferResults().at("scores"),
                            dnn_test::DynamicInputScores(dnn_test::PictureBlob(picture))),
              kTolerance);
}

TEST_F(DnnRunTest, PreNamedPictureAndPreparedBlobRunTogether) {
    LoadTwoInputs();
    const cv::Mat picture = dnn_test::TestPicture(64, 64);
    // The values go one to a channel: 1 for the first, -2 for the second, 0.5 for the third. Bias
    // is not in the pre-names, so it must arrive as a finished blob.
    const cv::Mat bias = dnn_test::FilledBlob({1, 3, 1, 1}, {1.f, -2.f, 0.5f});
    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"image", picture}, {"bias", bias}}));
    EXPECT_THAT(Logged(), IsEmpty());

    const cv::Mat blob = dnn_test::PictureBlob(picture);
    const auto results = m_engine.GetInferResults();
    cv::Mat product;
    blob.convertTo(product, CV_32F, 2.0);
    // The network's outputs are image + bias and image * 2. Adding two cv::Mat needs equal sizes,
    // so the bias is written out here to the full 64x64 instead of relying on broadcasting.
    cv::Mat sum = blob + dnn_test::FilledBlob({1, 3, 64, 64}, {1.f, -2.f, 0.5f});
    EXPECT_LT(MaxDifference(results.at("sum"), sum), kTolerance);
    EXPECT_LT(MaxDifference(results.at("product"), product), kTolerance);
}

TEST_F(DnnRunTest, WithoutPreNamesEveryInputIsTakenAsGiven) {
    LoadTwoInputs();
    // Replaces the list set by LoadTwoInputs, so image is no longer pre-processed and has to be a
    // float blob already.
    ASSERT_TRUE(m_engine.SetPreNames({}));
    const cv::Mat image = dnn_test::FilledBlob({1, 3, 64, 64}, {0.25f, 0.5f, 0.75f});
    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"image", image}, {"bias", dnn_test::FilledBlob({1, 3, 1, 1}, {1.f})}}));
    const auto results = m_engine.GetInferResults();
    // A single fill value covers all three channels, so bias is 1 everywhere: 0.25 + 1 = 1.25 in
    // the first channel, and the product there is 0.25 * 2 = 0.5.
    EXPECT_LT(MaxDifference(results.at("sum"), dnn_test::FilledBlob({1, 3, 64, 64}, {1.25f, 1.5f, 1.75f})), kTolerance);
    EXPECT_LT(MaxDifference(results.at("product"), dnn_test::FilledBlob({1, 3, 64, 64}, {0.5f, 1.f, 1.5f})),
              kTolerance);
}

// Both inputs prepared from pictures of one size: each must keep its own data.
TEST_F(DnnRunTest, InputsPreparedToOneSizeKeepTheirOwnData) {
    Load(dnn_test::PlainRecord(kTwoInputs));
    // The addition takes a full-size second operand as well as a per-channel one.
    ASSERT_TRUE(
        m_engine.SetDynamicInputShapes({{"image", {1, 3, 64, 64}}, {"bias", {1, 3, 64, 64}}}, {"image", "bias"}));
    // Both inputs now go through pre-processing at the same size. If they shared one buffer, the
    // sum would come out as twice one picture instead of first plus second.
    ASSERT_TRUE(m_engine.SetPreNames({"image", "bias"}));
    const cv::Mat first = dnn_test::TestPicture(64, 64, 1);
    const cv::Mat second = dnn_test::TestPicture(64, 64, 2);
    ASSERT_TRUE(m_engine.ProcessMultiInputs({{"image", first}, {"bias", second}}));
    const cv::Mat sum = dnn_test::PictureBlob(first) + dnn_test::PictureBlob(second);
    EXPECT_LT(MaxDifference(m_engine.GetInferResults().at("sum"), sum), kTolerance);
}

struct MultiInputFailure {
    const char* name;
    // A function rather than a ready map, so the pictures and the UMat are made when the test
    // runs, not when the cases are registered.
    std::function<InferImageMap()> inputs;
    std::vector<RecordMatcher> records;
};

void PrintTo(const MultiInputFailure& c, std::ostream* out) {
    *out << c.name;
}

class DnnMultiInputFailureTest : public DnnRunTest, public testing::WithParamInterface<MultiInputFailure> {};

TEST_P(DnnMultiInputFailureTest, FailsNamingTheInput) {
    LoadTwoInputs();
    EXPECT_FALSE(m_engine.ProcessMultiInputs(GetParam().inputs()));
    // The match is exact in count and order: the inner step's record comes before the caller's.
    EXPECT_THAT(Logged(), ElementsAreArray(GetParam().records));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DnnMultiInputFailureTest,
    testing::Values(MultiInputFailure{"PreNameMissing",
                                      [] {
                                          // A missing pre-named input is caught by
                                          // ProcessMultiInputs itself, hence one record and none
                                          // from the inner step.
                                          return InferImageMap{{"bias", dnn_test::FilledBlob({1, 3, 1, 1}, {1.f})}};
                                      },
                                      {Record(plog::error, kMultiTag, "image's input image not found.")}},
                    MultiInputFailure{"OtherInputMissing",
                                      [] {
                                          // Bias is not pre-named, so its absence is noticed one
                                          // level down, and both levels log.
                                          return InferImageMap{{"image", dnn_test::TestPicture(64, 64)}};
                                      },
                                      {Record(plog::error, kDnnMultiTag, "bias's input image not found."),
                                       Record(plog::error, kMultiTag, "DnnProcessMultiInputs failed.")}},
                    MultiInputFailure{
                        "OtherInputOnOpenCL",
                        [] {
                            // The map accepts a UMat, but an input that skips pre-processing has
                            // to be a cv::Mat; this one is reported as empty.
                            cv::UMat bias;
                            dnn_test::FilledBlob({1, 3, 1, 1}, {1.f}).copyTo(bias);
                            return InferImageMap{{"image", dnn_test::TestPicture(64, 64)}, {"bias", bias}};
                        },
                        {Record(plog::error, kDnnMultiTag, "inImage empty."),
                         Record(plog::error, kMultiTag, "DnnProcessMultiInputs failed.")}},
                    MultiInputFailure{"OtherInputOfAnotherShape",
                                      [] {
                                          // A 2x2 bias neither equals the 64x64 image nor spreads
                                          // over it as 1x1 does. The text after the prefix is left
                                          // open.
                                          return InferImageMap{{"image", dnn_test::TestPicture(64, 64)},
                                                               {"bias", dnn_test::FilledBlob({1, 3, 2, 2}, {1.f})}};
                                      },
                                      {Record(plog::error, kDnnMultiTag, StartsWith("DnnProcessMultiInputs failed: ")),
                                       Record(plog::error, kMultiTag, "DnnProcessMultiInputs failed.")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DnnRunTest, RunsBeforeTheInputShapesAreSetAreRefused) {
    Load(dnn_test::PlainRecord(kConvIdentity));
    algo_test::TestLog().clear();
    EXPECT_FALSE(m_engine.Process(dnn_test::TestPicture(640, 352)));
    EXPECT_FALSE(m_engine.ProcessMultiInputs({{"input", dnn_test::TestPicture(640, 352)}}));
    // Both entry points refuse with the same text under their own tags, and neither adds a second
    // record.
    const char* refusal = "The input shapes are not set: call SetDynamicInputShapes first.";
    EXPECT_THAT(Logged(),
                ElementsAre(Record(plog::error, kProcessTag, refusal), Record(plog::error, kMultiTag, refusal)));
    EXPECT_THAT(m_engine.GetInferResults(), IsEmpty());
}

TEST_F(DnnRunTest, PictureThatCannotBePreparedFails) {
    Load(dnn_test::PlainRecord(kConvIdentity));
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"input", {1, 3, 352, 640}}}, {"input"}));
    algo_test::TestLog().clear();
    EXPECT_FALSE(m_engine.Process(cv::Mat()));
    const auto logged = Logged();
    // Guards the back() below, which is undefined on an empty vector. Earlier records are not
    // pinned, just the closing one.
    ASSERT_FALSE(logged.empty());
    EXPECT_THAT(logged.back(), Record(plog::error, kProcessTag, "PreProcess failed."));
}

// A single-input run on a network with two inputs leaves one unset: OpenCV's
// exception becomes a failed run.
TEST_F(DnnRunTest, ForwardPassThatThrowsFails) {
    LoadTwoInputs();
    EXPECT_FALSE(m_engine.Process(dnn_test::TestPicture(64, 64)));
    EXPECT_THAT(Logged(),
                ElementsAre(Record(plog::error, "InferEngineDnn::DnnProcess", StartsWith("DnnProcess failed: ")),
                            Record(plog::error, kProcessTag, "DnnProcess failed.")));
}

} // namespace
