/*
 * Checks the conversions between Qt video frames and OpenCV matrices in both directions, their
 * failure paths and the rounding of output sides. The synthetic source supplies a frame along with
 * the BGR pattern expected from it. Pixels are compared by PSNR instead of byte for byte, since
 * YUV rounding and chroma subsampling lose a little.
 */
#include "lumora/pipeline/frame_conversion.h"
#include "lumora/pipeline/synthetic_frame_source.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using Format = QVideoFrameFormat::PixelFormat;

struct Case {
    Format format;
    QSize size;
};

std::string describe(const Case& c) {
    return std::to_string(static_cast<int>(c.format)) + " " + std::to_string(c.size.width()) + "x" +
           std::to_string(c.size.height());
}

std::vector<Case> cases() {
    std::vector<Case> all;
    // 1280 and 640 fill whole rows; 1278 and 90 are padded by Qt to its row alignment,
    // and 90 x 50 also leaves the chroma planes apart from the luma plane.
    for (Format format : SyntheticFrameSource::cameraFormats())
        for (QSize size : {QSize(1280, 720), QSize(1278, 718), QSize(90, 50)})
            all.push_back({format, size});
    return all;
}

TEST(FrameConversionTest, EveryCameraFormatMatchesThePatternIncludingPaddedRows) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        SyntheticFrameSource source(c.size, c.format);
        const QVideoFrame frame = source.frame(7);
        ASSERT_TRUE(frame.isValid());
        cv::Mat bgr;
        ASSERT_TRUE(CVMatFromQVideoFrame(frame, bgr));
        ASSERT_EQ(bgr.type(), CV_8UC3);
        ASSERT_EQ(bgr.cols, c.size.width());
        ASSERT_EQ(bgr.rows, c.size.height());
        // 40 dB allows a root mean square error of about 2.5 levels out of 255. The type and size
        // asserts come first because PSNR needs matching matrices.
        EXPECT_GE(cv::PSNR(bgr, source.pattern(7)), 40.0);
    }
}

// Guards the padded cases above: if 90-pixel rows were stored without padding, or chroma began
// right after 90 * 50 luma bytes, those cases would no longer exercise plane strides and offsets.
TEST(FrameConversionTest, TheFixtureReallyHasPaddedAndSeparatePlanes) {
    QVideoFrame frame = SyntheticFrameSource(QSize(90, 50), QVideoFrameFormat::Format_YUV420P).frame(0);
    ASSERT_TRUE(frame.map(QVideoFrame::ReadOnly));
    EXPECT_GT(frame.bytesPerLine(0), 90);
    EXPECT_NE(frame.bits(1), frame.bits(0) + 90 * 50);
    frame.unmap();
}

// Packed pixels have no subsampled planes, so the odd last column and row must survive instead of
// being cut to 100 x 50.
TEST(FrameConversionTest, OddSidesOfPackedRgbConvertWhole) {
    SyntheticFrameSource source(QSize(101, 51), QVideoFrameFormat::Format_BGRA8888);
    cv::Mat bgr;
    ASSERT_TRUE(CVMatFromQVideoFrame(source.frame(2), bgr));
    EXPECT_EQ(bgr.size(), cv::Size(101, 51));
    EXPECT_GE(cv::PSNR(bgr, source.pattern(2)), 40.0);
}

TEST(FrameConversionTest, FailuresAreLoggedAndLeaveTheOutputAlone) {
    // Drops lines logged by earlier tests, so the checks below see only this test's output.
    pipeline_test::takeLogLines();
    cv::Mat kept(4, 4, CV_8UC3, cv::Scalar(1, 2, 3));
    // An unsupported format converts nothing, so the last frame still in the output
    // must not be reported as this one.
    QVideoFrame unsupported(QVideoFrameFormat(QSize(64, 32), QVideoFrameFormat::Format_P010));
    EXPECT_FALSE(CVMatFromQVideoFrame(unsupported, kept));
    EXPECT_EQ(kept.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
    const auto lines = pipeline_test::takeLogLines();
    EXPECT_TRUE(pipeline_test::logged(lines, "Unsupport format:"));
    EXPECT_FALSE(pipeline_test::logged(lines, "planes too short"));

    cv::Mat empty;
    EXPECT_FALSE(CVMatFromQVideoFrame(unsupported, empty));
    EXPECT_TRUE(empty.empty());

    // A default-constructed frame has no buffer to map, so it fails at an earlier step than the
    // unsupported format.
    EXPECT_FALSE(CVMatFromQVideoFrame(QVideoFrame(), empty));
    EXPECT_TRUE(pipeline_test::logged(pipeline_test::takeLogLines(), "qvideoframe map failed"));
}

TEST(FrameConversionTest, PreviewFramesCarryEveryPlaneIntoQtsPaddedRows) {
    for (QSize size : {QSize(1280, 720), QSize(90, 50)}) {
        SCOPED_TRACE(size.width());
        const cv::Mat pattern = SyntheticFrameSource(size).pattern(3);
        cv::Mat i420;
        cv::cvtColor(pattern, i420, cv::COLOR_BGR2YUV_I420);
        const QVideoFrame preview = videoFrameFromI420(i420);
        ASSERT_TRUE(preview.isValid());
        EXPECT_EQ(preview.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
        // OpenCV's I420 conversion uses BT.601 coefficients, so the frame has to be labelled that
        // way for its colours to be shown correctly.
        EXPECT_EQ(preview.surfaceFormat().colorSpace(), QVideoFrameFormat::ColorSpace_BT601);
        EXPECT_EQ(preview.size(), size);
        cv::Mat back;
        ASSERT_TRUE(CVMatFromQVideoFrame(preview, back));
        EXPECT_GE(cv::PSNR(back, pattern), 40.0);
    }
}

// Rounding down has a floor of 2: a side of 1 would become 0, and the default QSize has sides of
// -1.
TEST(FrameConversionTest, OutputSidesRoundDownToEven) {
    const std::pair<QSize, QSize> table[] = {
        {QSize(1280, 720), QSize(1280, 720)},
        {QSize(1281, 721), QSize(1280, 720)},
        {QSize(1, 1), QSize(2, 2)},
        {QSize(), QSize(2, 2)},
    };
    for (const auto& [given, expected] : table)
        EXPECT_EQ(evenSize(given), expected) << given.width() << "x" << given.height();
}

} // namespace
