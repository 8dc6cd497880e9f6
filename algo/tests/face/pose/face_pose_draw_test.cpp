// The debug overlay: angle and position panels around the face box and the head
// direction from the nose tip.
#include "pose_test_support.h"

#include <gtest/gtest.h>

namespace pose_test {
namespace {

using algo_test::TestLog;

const cv::Size k720p(1280, 720);
const cv::Vec3b kWhite(255, 255, 255);
const cv::Vec3b kMagenta(255, 0, 255);
const cv::Vec3b kBlue(255, 0, 0);
const cv::Vec3b kYellow(0, 255, 255);

int CountColour(const cv::Mat& image, const cv::Rect& area, const cv::Vec3b& colour) {
    int count = 0;
    const cv::Rect inside = area & cv::Rect(0, 0, image.cols, image.rows);
    for (int y = inside.y; y < inside.br().y; ++y)
        for (int x = inside.x; x < inside.br().x; ++x)
            count += image.at<cv::Vec3b>(y, x) == colour;
    return count;
}

class DrawPose : public PoseTest {
protected:
    // A head turned to its left, so the direction line points sideways.
    const Pose truth{"turned", 90, 40, 0, {0, 0, 700}};
    const cv::Rect face{540, 260, 200, 200};
    cv::Mat image = cv::Mat(k720p, CV_8UC3, cv::Scalar::all(0));
};

TEST_F(DrawPose, PanelsTextAndDirectionGoWhereTheyBelong) {
    ASSERT_TRUE(Run(image, Landmarks68(truth, FrameCamera(k720p))));
    pose.DrawFacePose(image, face);

    const cv::Rect anglesPanel(face.x, face.br().y, 221, 93);
    const cv::Rect positionPanel(face.x, face.y - 130, 221, 101);
    // Panels: white with magenta (angles) and blue (position) writing.
    EXPECT_GT(CountColour(image, anglesPanel, kWhite), anglesPanel.area() / 2);
    EXPECT_GT(CountColour(image, anglesPanel, kMagenta), 200);
    EXPECT_EQ(CountColour(image, anglesPanel, kBlue), 0);
    EXPECT_GT(CountColour(image, positionPanel, kWhite), positionPanel.area() / 2);
    EXPECT_GT(CountColour(image, positionPanel, kBlue), 200);
    EXPECT_EQ(CountColour(image, positionPanel, kMagenta), 0);
    // Nothing white outside the two panels.
    EXPECT_EQ(CountColour(image, cv::Rect(0, 0, k720p.width, k720p.height), kWhite),
              CountColour(image, anglesPanel, kWhite) + CountColour(image, positionPanel, kWhite));

    // The direction starts at the projected nose tip and runs 80 mm forward.
    std::vector<cv::Point3d> ends{PoseModelPoints49()[kPoseNoseTip]};
    ends.push_back(ends[0] + cv::Point3d(0, -80, 0));
    const std::vector<cv::Point2f> line = Project(ends, truth, FrameCamera(k720p));
    EXPECT_GT(cv::norm(line[1] - line[0]), 30.0);
    for (const cv::Point2f& end : line) {
        const cv::Rect around(cvRound(end.x) - 2, cvRound(end.y) - 2, 5, 5);
        EXPECT_GT(CountColour(image, around, kYellow), 0) << end;
    }
    EXPECT_GT(CountColour(image, cv::Rect(0, 0, k720p.width, k720p.height), kYellow), cv::norm(line[1] - line[0]));
}

// The figures are whole numbers: the panels look the same for angles that round
// alike and differ for ones that do not.
TEST_F(DrawPose, FiguresAreWrittenWithoutDecimals) {
    auto drawn = [this](const Pose& p) {
        cv::Mat canvas(k720p, CV_8UC3, cv::Scalar::all(0));
        EXPECT_TRUE(Run(canvas, Landmarks68(p, FrameCamera(k720p))));
        pose.DrawFacePose(canvas, face);
        return canvas(cv::Rect(face.x, face.br().y, 221, 93)).clone();
    };
    const cv::Mat a = drawn({"a", 90.1, 20.2, 5.1, {0, 0, 700}});
    const cv::Mat b = drawn({"b", 89.9, 19.8, 4.9, {0, 0, 700}});
    const cv::Mat c = drawn({"c", 93, 20, 5, {0, 0, 700}});
    EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0.0);
    EXPECT_GT(cv::norm(a, c, cv::NORM_INF), 0.0);
}

TEST_F(DrawPose, EmptyImageOrNoPoseDrawsNothing) {
    cv::Mat empty;
    pose.DrawFacePose(empty, face);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(TestLog().entries(),
              (std::vector<LogEntry>{{plog::error, "FacePose::DrawFacePose", "srcImage is empty."}}));

    TestLog().clear();
    pose.DrawFacePose(image, face);
    EXPECT_EQ(cv::countNonZero(image.reshape(1)), 0);
    EXPECT_EQ(TestLog().entries(),
              (std::vector<LogEntry>{{plog::error, "FacePose::DrawFacePose", "No pose to draw."}}));
}

// A face box at the corner puts the panels partly outside; they are clipped.
TEST_F(DrawPose, PanelsOutsideTheImageAreClipped) {
    ASSERT_TRUE(Run(image, Landmarks5(truth, FrameCamera(k720p))));
    pose.DrawFacePose(image, cv::Rect(1200, 20, 100, 690));
    EXPECT_GT(CountColour(image, cv::Rect(1200, 0, 80, 720), kWhite), 0);
}

} // namespace
} // namespace pose_test
