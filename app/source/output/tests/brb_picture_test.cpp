#include "brb_picture.h"

#include "i420_frames.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumora::output {
namespace {

TEST(BrbPicture, ASeventhOfTheCanvasWideNearTheBottomCentre) {
    EXPECT_EQ(brbPlacement(QSize(1280, 720), QSize(700, 350)), QRect(549, 597, 182, 91));
    EXPECT_EQ(brbPlacement(QSize(1920, 1080), QSize(400, 400)), QRect(823, 765, 274, 274));
}

TEST(BrbPicture, APictureTallerThanTheCanvasIsFittedToItsHeight) {
    // 182 wide at 1:10 would be 1820 rows on a 720-row canvas.
    const QRect place = brbPlacement(QSize(1280, 720), QSize(100, 1000));
    EXPECT_EQ(place, QRect(604, 0, 72, 720));
}

TEST(BrbPicture, NoPlaceForPicturesThatShrinkToNothing) {
    EXPECT_TRUE(brbPlacement(QSize(1280, 720), QSize(5000, 2)).isEmpty());
    EXPECT_TRUE(brbPlacement(QSize(6, 4), QSize(10, 10)).isEmpty());
    EXPECT_TRUE(brbPlacement(QSize(1280, 720), QSize(0, 0)).isEmpty());
}

TEST(BrbPicture, BlendsSeventyPercentPictureIntoItsPlaceOnly) {
    const QSize canvas(1280, 720);
    cv::Mat bgrCanvas(720, 1280, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::Mat i420;
    cv::cvtColor(bgrCanvas, i420, cv::COLOR_BGR2YUV_I420);
    const cv::Mat white(350, 700, CV_8UC3, cv::Scalar(255, 255, 255));

    const cv::Mat blended = blendBrbPicture(i420, canvas, white);
    ASSERT_EQ(blended.size(), i420.size());
    EXPECT_NE(blended.data, i420.data) << "the emitted canvas is never written";
    cv::Mat back;
    cv::cvtColor(blended, back, cv::COLOR_YUV2BGR_I420);
    EXPECT_NEAR(back.at<cv::Vec3b>(640, 640)[1], 0.7 * 255, 3);
    EXPECT_LE(back.at<cv::Vec3b>(590, 640)[1], 3);
    EXPECT_LE(back.at<cv::Vec3b>(640, 540)[1], 3);

    const cv::Mat tall(3000, 200, CV_8UC3, cv::Scalar(255, 255, 255));
    EXPECT_EQ(blendBrbPicture(i420, canvas, tall).size(), i420.size()) << "a clamped picture still blends";
}

TEST(BrbPicture, AMissingPictureReadsEmpty) {
    EXPECT_TRUE(loadBrbPicture("/nonexistent-folder").empty());
}

} // namespace
} // namespace lumora::output
