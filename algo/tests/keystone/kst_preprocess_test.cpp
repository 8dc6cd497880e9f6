// The picture the pipeline sees: the centred crop, its scale and offset, for the
// frame shapes the cameras deliver and for frames nearer to square than 4:3.
#include "../support/log_capture.h"

#include "keystone/kst_corners.h"
#include "keystone/kst_preprocess.h"

#include <gmock/gmock.h>
#include <opencv2/core.hpp>

namespace {

using algo_test::Error;
using algo_test::LoggedTest;
using ::testing::Contains;

struct Geometry {
    cv::Size frame;
    cv::Size picture;
    float scale;
    int offset;
    bool offsetOnRows;
};

class KstPreProcessTest : public LoggedTest, public ::testing::WithParamInterface<Geometry> {};

// A frame whose every pixel holds its own column (blue) and row (green) / 4, so the
// picture's corners tell which part of the frame was taken.
cv::Mat CoordinateFrame(cv::Size size) {
    cv::Mat frame(size, CV_16UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            frame.at<cv::Vec3w>(y, x) = cv::Vec3w(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
    return frame;
}

TEST_P(KstPreProcessTest, TakesTheCentredPartWithinTheFrame) {
    const Geometry& g = GetParam();
    const cv::Mat frame = CoordinateFrame(g.frame);
    cv::Mat picture;
    KstPreInfo info;
    ASSERT_TRUE(BaseKstPreProcess(frame, cv::Size(640, 480), picture, info));
    EXPECT_EQ(picture.size(), g.picture);
    EXPECT_EQ(info.srcWidth, g.frame.width);
    EXPECT_EQ(info.srcHeight, g.frame.height);
    EXPECT_FLOAT_EQ(info.scale, g.scale);
    EXPECT_EQ(info.offset, g.offset);
    EXPECT_EQ(info.offsetOnRows, g.offsetOnRows);

    // The picture's centre maps back onto the frame's centre, its corner onto the crop's.
    const std::vector<cv::Point2f> mapped =
        MapCornersToFrame({{picture.cols * 0.5f, picture.rows * 0.5f}, {0.f, 0.f}}, info);
    EXPECT_NEAR(mapped[0].x, g.frame.width * 0.5f, 1.0);
    EXPECT_NEAR(mapped[0].y, g.frame.height * 0.5f, 1.0);
    const cv::Vec3w origin = picture.at<cv::Vec3w>(0, 0);
    EXPECT_NEAR(origin[0], mapped[1].x, 1.0);
    EXPECT_NEAR(origin[1], mapped[1].y, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Frames, KstPreProcessTest,
                         ::testing::Values(Geometry{{1280, 720}, {640, 480}, 1.5f, 160, false},
                                           Geometry{{1920, 1080}, {640, 480}, 2.25f, 240, false},
                                           Geometry{{640, 480}, {640, 480}, 1.0f, 0, false},
                                           Geometry{{480, 640}, {480, 640}, 1.0f, 0, true},
                                           Geometry{{720, 1280}, {480, 640}, 1.5f, 160, true},
                                           // Nearer to square than 4:3: cut along the other side.
                                           Geometry{{1000, 900}, {640, 480}, 1000.f / 640.f, 75, true},
                                           Geometry{{800, 800}, {480, 640}, 800.f / 640.f, 100, false},
                                           Geometry{{900, 1000}, {480, 640}, 1000.f / 640.f, 75, false}));

TEST_F(LoggedTest, KstPreProcessRefusesAnEmptyFrame) {
    cv::Mat picture;
    KstPreInfo info;
    EXPECT_FALSE(BaseKstPreProcess(cv::Mat(), cv::Size(640, 480), picture, info));
    EXPECT_THAT(Logged(), Contains(Error("Keystone::BaseKstPreProcess", "srcImage is empty.")));
}

TEST_F(LoggedTest, KstPreProcessOnUMatMatchesMat) {
    cv::Mat frame(720, 1280, CV_8UC3);
    cv::randu(frame, 0, 255);
    cv::Mat picture;
    cv::UMat upicture;
    KstPreInfo info, uinfo;
    ASSERT_TRUE(BaseKstPreProcess(frame, cv::Size(640, 480), picture, info));
    ASSERT_TRUE(BaseKstPreProcess(frame.getUMat(cv::ACCESS_READ), cv::Size(640, 480), upicture, uinfo));
    EXPECT_LE(cv::norm(upicture.getMat(cv::ACCESS_READ), picture, cv::NORM_INF), 1.0);
    EXPECT_EQ(uinfo.offset, info.offset);
}

} // namespace
