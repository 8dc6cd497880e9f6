#include "i420_canvas.h"

#include "i420_frames.h"

#include <gtest/gtest.h>

namespace lumora::output {
namespace {

using test::flatFrame;
using test::sampleAt;
using test::Yuv;

constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kBlue{41, 240, 110};
constexpr Yuv kGreen{145, 54, 34};
constexpr Yuv kBlack{16, 128, 128};
const QSize kCanvas(1920, 1080);

CameraEntry placed(QRect rect, int order, const FrameData& frame) {
    return CameraEntry{nullptr, rect, order, frame, {}};
}

Yuv at(const cv::Mat& canvas, int x, int y) {
    return sampleAt(canvas, kCanvas.width(), kCanvas.height(), QPoint(x, y));
}

TEST(I420Canvas, LaterEntriesAreDrawnOverEarlierOnesAndAFullCanvasCopyReplacesAll) {
    const CameraEntry full = placed(QRect(0, 0, 1920, 1080), 0, flatFrame(1920, 1080, kRed));
    const CameraEntry corner = placed(QRect(1280, 720, 640, 360), 1, flatFrame(640, 360, kBlue));

    const cv::Mat overCorner = composeCanvas({full, corner}, kCanvas);
    ASSERT_EQ(overCorner.size(), cv::Size(1920, 1620));
    EXPECT_EQ(at(overCorner, 100, 100), kRed);
    EXPECT_EQ(at(overCorner, 1280, 720), kBlue);
    EXPECT_EQ(at(overCorner, 1919, 1079), kBlue);
    EXPECT_EQ(at(overCorner, 1279, 719), kRed);
    EXPECT_NE(overCorner.data, full.lastFrame.image.data) << "the canvas is a buffer of its own";

    const cv::Mat fullOnTop = composeCanvas({corner, full}, kCanvas);
    EXPECT_EQ(at(fullOnTop, 1500, 900), kRed);
}

TEST(I420Canvas, CamerasWithoutFramesAreSkippedOnABlackCanvas) {
    const CameraEntry waiting = placed(QRect(0, 0, 640, 360), 0, FrameData());
    const CameraEntry corner = placed(QRect(640, 360, 640, 360), 1, flatFrame(640, 360, kGreen));

    const cv::Mat canvas = composeCanvas({waiting, corner}, kCanvas);
    EXPECT_EQ(at(canvas, 10, 10), kBlack);
    EXPECT_EQ(at(canvas, 700, 400), kGreen);

    EXPECT_TRUE(composeCanvas({waiting, placed(QRect(10, 10, 64, 36), 1, FrameData())}, kCanvas).empty())
        << "nothing drawn, nothing to show";
}

TEST(I420Canvas, OneMisfitAbandonsTheWholeCanvas) {
    const CameraEntry good = placed(QRect(0, 0, 640, 360), 0, flatFrame(640, 360, kGreen));
    FrameData lying = flatFrame(640, 360, kBlue);
    lying.image = lying.image.rowRange(0, 300).clone();
    struct Case {
        const char* what;
        CameraEntry misfit;
    };
    const Case cases[] = {
        {"frame larger than its place", placed(QRect(640, 0, 640, 360), 1, flatFrame(1280, 720, kBlue))},
        {"place outside the canvas", placed(QRect(1600, 0, 640, 360), 1, flatFrame(640, 360, kBlue))},
        {"empty place", placed(QRect(0, 0, 0, 0), 1, flatFrame(640, 360, kBlue))},
        {"picture shorter than its size says", placed(QRect(640, 0, 640, 360), 1, lying)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(composeCanvas({good, c.misfit}, kCanvas).empty()) << c.what;
    }
}

TEST(I420Canvas, AnOddRowStartsItsChromaOnTheNextChromaRow) {
    cv::Mat canvas = blackI420(QSize(320, 240));
    const FrameData patch = flatFrame(64, 36, kBlue);
    copyI420(patch.image, 64, 36, canvas, QSize(320, 240), 10, 101);

    const uchar* u = canvas.data + 320 * 240;
    const int chromaRow = 320 / 2;
    EXPECT_EQ(canvas.at<uchar>(100, 10), kBlack.y);
    EXPECT_EQ(canvas.at<uchar>(101, 10), kBlue.y);
    EXPECT_EQ(u[50 * chromaRow + 5], kBlack.u);
    EXPECT_EQ(u[51 * chromaRow + 5], kBlue.u);
    EXPECT_EQ(u[(51 + 17) * chromaRow + 5], kBlue.u);
    EXPECT_EQ(u[(51 + 18) * chromaRow + 5], kBlack.u);
}

TEST(I420Canvas, PicturesThatStickOutOrHaveShortPlanesAreNotCopied) {
    const QSize size(64, 36);
    const cv::Mat untouched = blackI420(size);
    cv::Mat canvas = untouched.clone();
    copyI420(flatFrame(32, 18, kRed).image, 32, 18, canvas, size, 40, 0);
    EXPECT_EQ(cv::countNonZero(canvas != untouched), 0) << "wider than the room left";

    // An odd canvas height leaves the V plane short of the rows the placement asks for.
    const QSize odd(64, 5);
    cv::Mat oddCanvas = blackI420(odd);
    const cv::Mat oddUntouched = oddCanvas.clone();
    copyI420(flatFrame(32, 4, kRed).image, 32, 4, oddCanvas, odd, 0, 1);
    EXPECT_EQ(cv::countNonZero(oddCanvas != oddUntouched), 0);
}

} // namespace
} // namespace lumora::output
