// Straightening a frame: where the document lands, the black bands, the untouched
// frame for other corner counts, and degenerate corners.
#include "keystone/kst_transform.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corners = std::vector<cv::Point2f>;

// A grey frame with a bright quadrilateral whose corners are marked in four colours.
cv::Mat MarkedQuad(cv::Size size, const Corners& quad) {
    cv::Mat frame(size, CV_8UC3, cv::Scalar(60, 60, 60));
    std::vector<cv::Point> points(quad.begin(), quad.end());
    cv::fillConvexPoly(frame, points, cv::Scalar(230, 230, 230));
    const cv::Scalar marks[4] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        // Each mark sits just inside its corner, towards the centre.
        const cv::Point2f centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
        const cv::Point2f inside = quad[i] + (centre - quad[i]) * 0.06f;
        cv::circle(frame, inside, 6, marks[i], cv::FILLED);
    }
    return frame;
}

TEST(KstTransform, OtherCornerCountsShareTheFrame) {
    const cv::Mat src(720, 1280, CV_8UC3, cv::Scalar(1, 2, 3));
    for (const Corners& corners : {Corners{}, Corners(3), Corners(5)}) {
        cv::Mat dst;
        KstTransform(src, corners, false, dst);
        EXPECT_EQ(dst.data, src.data);
    }
}

TEST(KstTransform, FrameCornersGiveTheFrameBack) {
    cv::Mat src(720, 1280, CV_8UC3);
    cv::randu(src, 0, 255);
    cv::Mat dst;
    KstTransform(src, {{1280, 0}, {0, 0}, {0, 720}, {1280, 720}}, false, dst);
    ASSERT_EQ(dst.size(), src.size());
    EXPECT_NE(dst.data, src.data);
    // Up to interpolation at the right and bottom edges.
    EXPECT_EQ(cv::norm(dst(cv::Rect(0, 0, 1279, 719)), src(cv::Rect(0, 0, 1279, 719)), cv::NORM_INF), 0.0);
}

// A 4:3 document seen at an angle fills the frame's height between bands 160 wide.
TEST(KstTransform, DocumentCornersLandOnTheRectangleBetweenBands) {
    const Corners quad = {{1000, 100}, {300, 150}, {250, 650}, {1050, 600}};
    const cv::Mat src = MarkedQuad(cv::Size(1280, 720), quad);
    cv::Mat dst;
    KstTransform(src, quad, false, dst);
    ASSERT_EQ(dst.size(), src.size());
    ASSERT_EQ(dst.type(), src.type());

    const double top = cv::norm(quad[0] - quad[1]);
    const double right = cv::norm(quad[0] - quad[3]);
    const double l = right / top;
    ASSERT_GT(l, 720.0 / 1280.0);
    int a = static_cast<int>(720 / l);
    if ((1280 - a) % 2)
        ++a;
    const int b = (1280 - a) / 2;
    EXPECT_EQ(cv::countNonZero(dst.reshape(1, 720).colRange(0, 3 * b)), 0) << "left band";
    EXPECT_EQ(cv::countNonZero(dst.reshape(1, 720).colRange(3 * (a + b), 3 * 1280)), 0) << "right band";

    // The marks near each source corner arrive near the matching rectangle corner.
    const cv::Point2f targets[4] = {{static_cast<float>(1280 - b), 0.f},
                                    {static_cast<float>(b), 0.f},
                                    {static_cast<float>(b), 720.f},
                                    {static_cast<float>(1280 - b), 720.f}};
    const cv::Vec3b marks[4] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    const cv::Point2f centre(640.f, 360.f);
    for (int i = 0; i < 4; ++i) {
        const cv::Point at(targets[i] + (centre - targets[i]) * 0.06f);
        const cv::Vec3b pixel = dst.at<cv::Vec3b>(at);
        EXPECT_LE(cv::norm(cv::Vec3i(pixel) - cv::Vec3i(marks[i]), cv::NORM_INF), 40) << "corner " << i;
    }
    EXPECT_EQ(dst.at<cv::Vec3b>(360, 640), cv::Vec3b(230, 230, 230));
}

struct Layout {
    cv::Size frame;
    Corners corners;
    cv::Rect blackTop, blackBottom; // empty: no band there
};

class KstTransformLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(KstTransformLayoutTest, BandsFollowTheDocumentsAspect) {
    const Layout& c = GetParam();
    const cv::Mat src(c.frame, CV_8UC1, cv::Scalar(200));
    cv::Mat dst;
    KstTransform(src, c.corners, false, dst);
    ASSERT_EQ(dst.size(), c.frame);
    for (const cv::Rect& band : {c.blackTop, c.blackBottom}) {
        EXPECT_EQ(cv::countNonZero(dst(band)), 0) << band;
        // The rows or columns just beyond the band are the document.
        const cv::Rect inner = band.y == 0 && band.height == c.frame.height
                                   ? cv::Rect(band.x == 0 ? band.width + 1 : band.x - 2, 0, 1, c.frame.height)
                                   : cv::Rect(0, band.y == 0 ? band.height + 1 : band.y - 2, c.frame.width, 1);
        EXPECT_GT(cv::countNonZero(dst(inner)), inner.area() * 9 / 10) << inner;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, KstTransformLayoutTest,
    ::testing::Values(
        // l = 0.5 on 1280 x 720: full width, o = 640, t = 40.
        Layout{{1280, 720}, {{1100, 100}, {100, 100}, {100, 600}, {1100, 600}}, {0, 0, 1280, 40}, {0, 680, 1280, 40}},
        // H - o odd: o = 641, t = 40.
        Layout{{1280, 721}, {{1100, 100}, {100, 100}, {100, 600}, {1100, 600}}, {0, 0, 1280, 40}, {0, 681, 1280, 40}},
        // l = 0.75: full height, a = 960, b = 160.
        Layout{{1280, 720}, {{500, 100}, {100, 100}, {100, 400}, {500, 400}}, {0, 0, 160, 720}, {1120, 0, 160, 720}}));

TEST(KstTransform, CoincidingCornersStillGiveAFrameOfTheInputsSize) {
    const cv::Mat src(480, 640, CV_8UC3, cv::Scalar(9, 9, 9));
    for (const Corners& corners : {Corners(4, cv::Point2f(5, 5)), Corners{{5, 5}, {5, 5}, {0, 400}, {600, 400}}}) {
        cv::Mat dst;
        KstTransform(src, corners, false, dst);
        EXPECT_EQ(dst.size(), src.size());
        EXPECT_EQ(dst.type(), src.type());
    }
}

TEST(KstTransform, EnhanceWhitensAnEvenPage) {
    cv::Mat src(720, 1280, CV_8UC3, cv::Scalar(150, 150, 150));
    cv::rectangle(src, cv::Rect(600, 300, 80, 6), cv::Scalar(60, 60, 60), cv::FILLED);
    cv::Mat dst;
    KstTransform(src, {{1280, 0}, {0, 0}, {0, 720}, {1280, 720}}, true, dst);
    ASSERT_EQ(dst.type(), CV_8UC3);
    EXPECT_EQ(dst.at<cv::Vec3b>(100, 100), cv::Vec3b(255, 255, 255));
    EXPECT_LT(dst.at<cv::Vec3b>(302, 640)[0], 100);
}

} // namespace
