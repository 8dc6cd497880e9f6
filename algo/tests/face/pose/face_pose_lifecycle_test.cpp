// Initialisation, the camera matrix per frame size, and the calls that are refused.
#include "pose_test_support.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace pose_test {
namespace {

using algo_test::LoggedTest;
using algo_test::TestLog;

// Covers what TQFacePose does around the fit: what Init logs and stores, how the camera matrix
// changes with the frame, and how calls are refused. Refusal tests pass Sentinels as outputs,
// expect false, and then check that the outputs are unchanged and the error was logged.
// FacePoseInit starts with a pose that has not been initialised, while PoseTest supplies one that
// is ready to run. Several tests compare the whole log, so one additional record from the class
// makes them fail.
static_assert(!std::is_copy_constructible_v<TQFacePose>);
static_assert(!std::is_copy_assignable_v<TQFacePose>);

const cv::Size k720p(1280, 720);
const Pose kFrontal{"frontal", 90, 0, 0, {0, 0, 600}};

// Matches on severity and tag together, so records of other functions do not disturb the
// comparison. Order and repeats are kept, which lets a test count the records too.
std::vector<std::string> MessagesAt(plog::Severity severity, const std::string& tag) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : TestLog().entries())
        if (entry.severity == severity && entry.func == tag)
            messages.push_back(entry.message);
    return messages;
}

// Outputs that a refused call must leave as they are.
struct Sentinels {
    // All values differ, so a swapped or partial write shows up. The mask has a size no test frame
    // uses.
    _PoseAngles angles{1, 2, 3};
    _FaceCoord coord{4, 5, 6};
    cv::Mat mask = cv::Mat(3, 3, CV_8UC1, cv::Scalar(7));

    void ExpectUntouched() const {
        EXPECT_EQ(angles.upDown, 1);
        EXPECT_EQ(angles.turn, 2);
        EXPECT_EQ(angles.tilt, 3);
        EXPECT_EQ(coord.x, 4);
        EXPECT_EQ(coord.y, 5);
        EXPECT_EQ(coord.z, 6);
        EXPECT_EQ(mask.size(), cv::Size(3, 3));
        // The comparison yields 255 for each pixel that is not 7, so a count of zero means that
        // none was changed.
        EXPECT_EQ(cv::countNonZero(mask != 7), 0);
    }
};

class FacePoseInit : public LoggedTest {
protected:
    TQFacePose pose;
    Sentinels out;
};

TEST_F(FacePoseInit, ProcessBeforeInitIsRefused) {
    const cv::Mat frame(k720p, CV_8UC3, cv::Scalar::all(0));
    for (const size_t count : {kPoseLandmarks68, kPoseLandmarks5}) {
        EXPECT_FALSE(
            pose.Process(frame, Landmarks(count, kFrontal, FrameCamera(k720p)), out.angles, out.coord, out.mask));
    }
    out.ExpectUntouched();
    // One record per refused call, hence the same message twice for the two landmark counts.
    EXPECT_EQ(MessagesAt(plog::error, "FacePose::Process"),
              (std::vector<std::string>{"FacePose is not initialized.", "FacePose is not initialized."}));

    cv::Mat image(k720p, CV_8UC3, cv::Scalar::all(0));
    pose.DrawFacePose(image, cv::Rect(500, 200, 200, 200));
    // countNonZero accepts a single channel only; reshape(1) views the three channels as one wider
    // plane without copying.
    EXPECT_EQ(cv::countNonZero(image.reshape(1)), 0);
}

// An empty matrix is only a warning: Init still runs to its end record. The order of the three
// warnings is part of the expectation.
TEST_F(FacePoseInit, LogsStartEndAndAWarningPerEmptyMatrix) {
    pose.Init(_PoseParam{});
    const std::vector<LogEntry> expected{
        {plog::info, "FacePose::Init", "FacePose init start."},
        {plog::warning, "FacePose::Init", "interParam is empty."},
        {plog::warning, "FacePose::Init", "distCoeffs is empty."},
        {plog::warning, "FacePose::Init", "exterParam is empty."},
        {plog::info, "FacePose::Init", "FacePose init end."},
    };
    EXPECT_EQ(TestLog().entries(), expected);
}

TEST_F(FacePoseInit, GivenMatricesAreKeptAsCopies) {
    _PoseParam param;
    param.interParam = (cv::Mat_<double>(3, 3) << 900, 0, 300, 0, 900, 200, 0, 0, 1);
    param.distCoeffs = (cv::Mat_<double>(1, 4) << 0.1, 0.01, 0, 0);
    param.exterParam = cv::Mat::eye(4, 4, CV_64F) * 2;
    // Needs a clone: a plain cv::Mat copy would share the pixels that are set to zero below.
    const cv::Mat interGiven = param.interParam.clone();
    pose.Init(param);
    EXPECT_EQ(MessagesAt(plog::warning, "FacePose::Init"), std::vector<std::string>{});

    // setTo writes into the existing buffers, so if Init had only copied the matrix headers, the
    // zeros would show up in GetCamParam.
    param.interParam.setTo(0);
    param.distCoeffs.setTo(0);
    param.exterParam.setTo(0);
    _CameraParam cam;
    // Read before any Process call, because Process replaces the camera matrix with one derived
    // from the frame size.
    pose.GetCamParam(cam);
    EXPECT_EQ(MaxAbsDiff(cam.interParam, interGiven), 0.0);
    EXPECT_EQ(MaxAbsDiff(cam.distCoeffs, (cv::Mat_<double>(1, 4) << 0.1, 0.01, 0, 0)), 0.0);
    EXPECT_EQ(MaxAbsDiff(cam.exterParam, cv::Mat::eye(4, 4, CV_64F) * 2), 0.0);

    // What GetCamParam hands out is the caller's own.
    cam.interParam.setTo(0);
    _CameraParam again;
    pose.GetCamParam(again);
    EXPECT_EQ(MaxAbsDiff(again.interParam, interGiven), 0.0);
}

// A second Init must not stack a second copy of the models: both landmark forms
// still fit, and the new matrices are taken.
TEST_F(FacePoseInit, SecondInitReloadsCleanly) {
    pose.Init(_PoseParam{});
    _PoseParam second;
    // The first Init had no distortion. The landmarks below are bent by this matrix, so the fit
    // has to use the one from the second Init.
    second.distCoeffs = (cv::Mat_<double>(1, 5) << -0.2, 0.05, 0, 0, 0);
    pose.Init(second);

    const cv::Mat frame(k720p, CV_8UC3, cv::Scalar::all(0));
    const Pose truth{"turned", 100, 20, -10, {30, -20, 650}};
    for (const size_t count : {kPoseLandmarks68, kPoseLandmarks5}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(pose.Process(frame, Landmarks(count, truth, FrameCamera(k720p), second.distCoeffs), out.angles,
                                 out.coord, out.mask));
        EXPECT_NEAR(out.angles.upDown, truth.upDown, 0.5);
        EXPECT_NEAR(out.angles.turn, truth.turn, 0.5);
        EXPECT_NEAR(out.angles.tilt, truth.tilt, 0.5);
    }
}

TEST_F(PoseTest, CameraMatrixFollowsTheFrameSize) {
    _PoseParam param;
    // Differs from every expected matrix below, which shows that Process overrides even a camera
    // matrix given to Init.
    param.interParam = (cv::Mat_<double>(3, 3) << 500, 0, 10, 0, 500, 10, 0, 0, 1);
    pose.Init(param);

    struct Step {
        cv::Size size;
        cv::Mat expected;
    };
    // The focal length is the frame width, also in portrait, where 480 is used and not 640. The
    // centre is half the size in whole pixels: 641 x 481 gives 320 and 240.
    const Step steps[] = {
        {k720p, (cv::Mat_<double>(3, 3) << 1280, 0, 640, 0, 1280, 360, 0, 0, 1)},
        {{641, 481}, (cv::Mat_<double>(3, 3) << 641, 0, 320, 0, 641, 240, 0, 0, 1)},
        {{480, 640}, (cv::Mat_<double>(3, 3) << 480, 0, 240, 0, 480, 320, 0, 0, 1)},
    };
    // One object runs through all sizes, so a matrix kept from the previous frame would fail the
    // exact comparison.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        const cv::Mat frame(step.size, CV_8UC3, cv::Scalar::all(0));
        ASSERT_TRUE(Run(frame, Landmarks68(kFrontal, step.expected)));
        _CameraParam cam;
        pose.GetCamParam(cam);
        EXPECT_EQ(MaxAbsDiff(cam.interParam, step.expected), 0.0);
        EXPECT_NEAR(angles.upDown, kFrontal.upDown, 0.5);
    }
}

TEST_F(PoseTest, WrongLandmarkCountsAreRefused) {
    const cv::Mat frame(k720p, CV_8UC3, cv::Scalar::all(0));
    const std::vector<cv::Point2f> all68 = Landmarks68(kFrontal, FrameCamera(k720p));
    // A good fit first, so that there is a transform that the refused calls could damage.
    ASSERT_TRUE(Run(frame, all68));
    _CameraParam before;
    pose.GetCamParam(before);

    // Includes the direct neighbours of 5 and 68, no points at all, and 136, twice the larger
    // count.
    for (const size_t count : {0, 1, 4, 6, 49, 67, 69, 136}) {
        SCOPED_TRACE(count);
        TestLog().clear();
        std::vector<cv::Point2f> landmarks(count, cv::Point2f(600, 300));
        // Real landmarks fill as many places as there are, so the count is the only thing wrong.
        // For 136, the first 68 are real and the rest keep the filler point; for 0, nothing is
        // copied.
        std::copy_n(all68.begin(), std::min<size_t>(count, all68.size()), landmarks.begin());
        Sentinels out;
        EXPECT_FALSE(pose.Process(frame, landmarks, out.angles, out.coord, out.mask));
        out.ExpectUntouched();
        EXPECT_EQ(TestLog().entries(),
                  (std::vector<LogEntry>{{plog::error, "FacePose::Process",
                                          "Landmarks's " + std::to_string(count) + " size != 68 or 5."}}));
    }

    _CameraParam after;
    pose.GetCamParam(after);
    // The transform of the last good fit outlives all the refusals.
    EXPECT_EQ(MaxAbsDiff(after.exterParam, before.exterParam), 0.0);
}

TEST_F(PoseTest, EmptyFrameIsRefused) {
    Sentinels out;
    // The landmarks are valid, so the empty frame is the only reason to refuse.
    EXPECT_FALSE(pose.Process(cv::Mat(), Landmarks68(kFrontal, FrameCamera(k720p)), out.angles, out.coord, out.mask));
    out.ExpectUntouched();
    EXPECT_EQ(TestLog().entries(), (std::vector<LogEntry>{{plog::error, "FacePose::Process", "srcImage is empty."}}));
}

} // namespace
} // namespace pose_test
