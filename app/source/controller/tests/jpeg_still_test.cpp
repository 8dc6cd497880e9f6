/*
 * Follows a picture through the JPEG path: an I420 frame is converted to BGR, written, and read
 * back with OpenCV for comparison. JPEG loses detail, so colours are compared within a bound and
 * sizes exactly. The other tests cover replacing a larger file and failures that must leave the
 * folder empty.
 */
#include "lumora/controller/still_capture.h"

#include "still_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

namespace {

using namespace lumora::controller;
using namespace lumora::controller::test;

// Mean colour difference per channel, so JPEG losses stay below a small bound.
double meanDifference(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat diff;
    // Absolute differences keep errors of opposite sign from cancelling out. Channel means of 3, 6
    // and 9 give a result of 6.
    cv::absdiff(a, b, diff);
    const cv::Scalar mean = cv::mean(diff);
    return (mean[0] + mean[1] + mean[2]) / 3;
}

TEST(JpegStillTest, TheFrozenFrameDecodesBackWithItsSizeAndColours) {
    QTemporaryDir dir;
    const cv::Mat picture = quarterPicture(320, 180);
    const cv::Mat bgr = stillToBgr(i420Frame(picture));
    // The sizes must match before pixels are compared, since absdiff throws on matrices of
    // different size.
    ASSERT_EQ(bgr.size(), picture.size());

    const QString path = dir.filePath("still.jpg");
    ASSERT_TRUE(writeJpegStill(bgr, path));

    const cv::Mat decoded = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
    ASSERT_EQ(decoded.size(), picture.size());
    EXPECT_LT(meanDifference(decoded, picture), 6.0);
    // The quarters stay in their places.
    EXPECT_GT(decoded.at<cv::Vec3b>(150, 60)[0], 150);
    // at() takes the row first: in a 320x180 picture (150, 60) lies in the lower left quarter and
    // (30, 260) in the upper right. Channel 0 is blue and 1 is green.
    EXPECT_GT(decoded.at<cv::Vec3b>(30, 260)[1], 150);
}

TEST(JpegStillTest, AnExistingFileIsReplacedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("still.jpeg");
    // One MiB is far more than a 64x36 JPEG needs, so an overwrite that kept the old tail would
    // show in the size.
    writeFile(path, QByteArray(1 << 20, 'x'));

    ASSERT_TRUE(writeJpegStill(stillToBgr(i420Frame(quarterPicture(64, 36))), path));
    EXPECT_LT(QFile(path).size(), 1 << 20);
    EXPECT_EQ(cv::imread(path.toStdString()).size(), cv::Size(64, 36));
}

TEST(JpegStillTest, AnUnwritableTargetOrNoPictureIsAFailure) {
    QTemporaryDir dir;
    EXPECT_FALSE(writeJpegStill(quarterPicture(64, 36), dir.filePath("missing/still.jpg")));
    EXPECT_FALSE(writeJpegStill(cv::Mat(), dir.filePath("still.jpg")));
    EXPECT_TRUE(stillToBgr(FrameData()).empty());
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
}

} // namespace
