// The aligner's run on a crop: the points read from the network's output in the
// crop's pixels, and the refusals of a run.
#include "face_align_test_support.h"

#include "face/align/face_align.h"

#include <gmock/gmock.h>

#include <ostream>

namespace facealign_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Runs the aligner on an engine the test can still reach: m_engine is the very object the aligner
// holds, so output values or faults set after InitWith take effect at the next Process.
class AlignProcessTest : public AlignModuleTest {
protected:
    // An aligner initialised on a scripted engine whose output has this shape.
    void InitWith(std::vector<int64_t> outputShape) {
        // Has to be in place before Init, which is when the aligner asks for its engine.
        m_backEnd = std::make_unique<RecordingBackEnd>(AlignerTensors(std::move(outputShape)));
        m_aligner = std::make_unique<FaceAlign>();
        ASSERT_TRUE(m_aligner->Init(Param()));
        m_engine = m_backEnd->Last();
        // Drops what Init logged, so that AlignErrors later returns only the records of the run.
        algo_test::TestLog().clear();
    }
    // Value i of the output is i / 1000, the unused tail 99.
    void FillOutput(size_t used) {
        // The tail value of 99 makes a wrongly read element obvious: on a crop 10 pixels wide it
        // would put a point at x = 990.
        std::vector<float>& values = m_engine->Buffer("output0");
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = i < used ? static_cast<float>(i) / 1000.f : 99.f;
    }

    // Members are destroyed in reverse order, so the aligner goes before the back end that
    // supplied its engine.
    std::unique_ptr<RecordingBackEnd> m_backEnd;
    std::unique_ptr<FaceAlign> m_aligner;
    std::shared_ptr<ScriptedFaceEngine> m_engine;
};

TEST_F(AlignProcessTest, FractionsAreScaledByTheCropNotTheNetworkInput) {
    InitWith({1, 143});
    // On a crop 100 wide and 80 high, 0.5 becomes x = 50 and 0.25 becomes y = 20. Scaling by the
    // 128-pixel network input would give 64 and 32 instead.
    m_engine->Buffer("output0")[0] = 0.5f;
    m_engine->Buffer("output0")[1] = 0.25f;
    std::vector<cv::Point2f> points{{-1.f, -1.f}};

    ASSERT_TRUE(m_aligner->Process(cv::Mat(80, 100, CV_8UC3, cv::Scalar::all(0)), points));

    // (143 - 7) / 2 = 68, and the point passed in beforehand is gone, so results replace the
    // vector's content and are not appended.
    ASSERT_THAT(points, SizeIs(68u));
    EXPECT_EQ(points[0], cv::Point2f(50.f, 20.f));
    EXPECT_EQ(points[1], cv::Point2f(0.f, 0.f));

    // The same from a cv::UMat crop.
    std::vector<cv::Point2f> fromUMat;
    ASSERT_TRUE(m_aligner->Process(cv::UMat(80, 100, CV_8UC3, cv::Scalar::all(0)), fromUMat));
    EXPECT_EQ(fromUMat, points);
    EXPECT_EQ(m_engine->runs, 2);
}

// An output length and the number of points expected from it: the values before the last seven,
// halved and rounded up, or none for seven values or fewer. 17 gives 10 / 2 = 5. 8 leaves a single
// value, yet still gives one point, whose y is value 1.
struct OutputCase {
    int64_t length;
    size_t points;

    friend void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.length << " values"; }
};

class AlignOutputLengthTest : public AlignProcessTest, public ::testing::WithParamInterface<OutputCase> {};

// The last seven values are never points; every pair before them is one.
TEST_P(AlignOutputLengthTest, ReadsOnePointPerPairBeforeTheUnusedTail) {
    const OutputCase c = GetParam();
    InitWith({1, c.length});
    // Fills exactly the values the expected points use; for length 8 these are values 0 and 1, and
    // the other six are 99.
    FillOutput(c.points * 2);
    std::vector<cv::Point2f> points;

    ASSERT_TRUE(m_aligner->Process(cv::Mat(20, 10, CV_8UC3), points));

    ASSERT_THAT(points, SizeIs(c.points));
    for (size_t k = 0; k < points.size(); ++k) {
        // Point k takes value 2k for x and 2k + 1 for y. For k = 3 on this crop of 10 by 20 that
        // is 0.006 * 10 = 0.06 and 0.007 * 20 = 0.14.
        EXPECT_FLOAT_EQ(points[k].x, 10.f * static_cast<float>(2 * k) / 1000.f) << "point " << k;
        EXPECT_FLOAT_EQ(points[k].y, 20.f * static_cast<float>(2 * k + 1) / 1000.f) << "point " << k;
    }
    EXPECT_THAT(AlignErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, AlignOutputLengthTest,
                         ::testing::Values(OutputCase{143, 68}, OutputCase{17, 5}, OutputCase{7, 0}, OutputCase{3, 0},
                                           OutputCase{8, 1}));

TEST_F(AlignProcessTest, OutputMissingFromTheResultsFailsTheRun) {
    InitWith({1, 143});
    // Set after Init, so the shape checks have already passed and only the run's results lack the
    // tensor.
    m_engine->omitted = {"output0"};
    std::vector<cv::Point2f> points{{1.f, 1.f}};

    EXPECT_FALSE(m_aligner->Process(cv::Mat(8, 8, CV_8UC3), points));

    EXPECT_TRUE(points.empty());
    EXPECT_THAT(AlignErrors(), ElementsAre(Error("FaceAlign::GetOutData", "output0's out not found."),
                                           Error("FaceAlign::AlignProcess", "GetOutData failed.")));
}

TEST_F(AlignProcessTest, OutputWithoutDataFailsTheRun) {
    InitWith({1, 143});
    // The tensor is still listed but carries no data, so the lookup succeeds and the refusal comes
    // one step later, from PostProcess.
    m_engine->nulled = {"output0"};
    std::vector<cv::Point2f> points{{1.f, 1.f}};

    EXPECT_FALSE(m_aligner->Process(cv::Mat(8, 8, CV_8UC3), points));

    EXPECT_TRUE(points.empty());
    EXPECT_THAT(AlignErrors(), ElementsAre(Error("FaceAlign::PostProcess", "output0's out holds too few values."),
                                           Error("FaceAlign::AlignProcess", "PostProcess failed.")));
}

TEST_F(AlignProcessTest, EmptyCropFailsInTheEngine) {
    InitWith({1, 143});
    std::vector<cv::Point2f> points{{1.f, 1.f}};

    EXPECT_FALSE(m_aligner->Process(cv::Mat(), points));

    EXPECT_TRUE(points.empty());
    // The aligner does not turn an empty crop away itself; the single record shows that it relies
    // on the engine's failure.
    EXPECT_THAT(AlignErrors(), ElementsAre(Error("FaceAlign::AlignProcess", "faceAlign->Process failed.")));
}

TEST_F(AlignModuleTest, ProcessBeforeAnyInitIsRefused) {
    FaceAlign aligner;
    std::vector<cv::Point2f> points{{1.f, 1.f}};

    EXPECT_FALSE(aligner.Process(cv::Mat(8, 8, CV_8UC3), points));

    EXPECT_TRUE(points.empty());
    EXPECT_THAT(AlignErrors(), ElementsAre(Error("FaceAlign::AlignProcess", "FaceAlign is not initialized.")));
}

TEST_F(AlignModuleTest, SecondInitReplacesTheEngineAndUninitChangesNothing) {
    RecordingBackEnd backEnd;
    TQFaceAlign aligner;
    ASSERT_TRUE(aligner.Init(Param()));
    ASSERT_TRUE(aligner.Init(Param(kInferOpenCVDnn)));
    // Holds shared pointers to both engines, so the first one's run count can still be read after
    // the aligner has replaced it.
    const auto made = backEnd.Made();
    ASSERT_EQ(made.size(), 2u);

    // Process must still succeed after this call, so Uninit does not release the engine.
    aligner.Uninit();
    std::vector<cv::Point2f> points;
    ASSERT_TRUE(aligner.Process(cv::Mat(8, 8, CV_8UC3), points));

    EXPECT_THAT(points, SizeIs(68u));
    EXPECT_EQ(made[0]->runs, 0);
    EXPECT_EQ(made[1]->runs, 1);
}

// A failed Init leaves no engine to run, not even the one that worked before.
TEST_F(AlignModuleTest, FailedInitStopsTheRunsOfTheEngineBefore) {
    RecordingBackEnd backEnd;
    FaceAlign aligner;
    ASSERT_TRUE(aligner.Init(Param()));

    EXPECT_FALSE(aligner.Init(Param(kInferOpenVino)));
    std::vector<cv::Point2f> points;
    EXPECT_FALSE(aligner.Process(cv::Mat(8, 8, CV_8UC3), points));

    // The failed Init has logged errors too, so only the last record belongs to the run.
    EXPECT_EQ(AlignErrors().back(), Error("FaceAlign::AlignProcess", "FaceAlign is not initialized."));
    EXPECT_EQ(backEnd.Made()[0]->runs, 0);
}

} // namespace
} // namespace facealign_test
