/*
 * Checks scaleToOutput() by the size of its result and by the address of its pixels, which tells a
 * shared window from a fresh copy. The pictures come from numberedRows().
 */
#include "lumora/pipeline/scale_to_output.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

// Rows numbered by their value, so a crop shows where it was taken.
cv::Mat numberedRows(int width, int height) {
    cv::Mat picture(height, width, CV_8UC3);
    // A channel holds 0 to 255, so row 300 gets 44 and rows 256 apart look alike.
    for (int row = 0; row < height; ++row)
        picture.row(row).setTo(cv::Scalar::all(row % 256));
    return picture;
}

TEST(ScaleToOutputTest, CoversTheOutputAndCropsTheCentre) {
    struct Case {
        cv::Size in;
        QSize out;
    } table[] = {
        {{1920, 1080}, QSize(1280, 720)}, {{1280, 960}, QSize(1280, 720)}, {{640, 480}, QSize(1280, 720)},
        {{1280, 720}, QSize(720, 720)},   {{720, 1280}, QSize(1280, 720)}, {{333, 201}, QSize(64, 36)},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.in.width) + "x" + std::to_string(c.in.height));
        cv::Mat out;
        scaleToOutput(numberedRows(c.in.width, c.in.height), out, c.out);
        EXPECT_EQ(out.size(), cv::Size(c.out.width(), c.out.height()));
    }
}

TEST(ScaleToOutputTest, ATallerPictureIsCutInTheMiddleWithoutScaling) {
    const cv::Mat picture = numberedRows(1280, 960);
    cv::Mat out;
    // The widths match, so 240 rows are surplus and half of them, 120, lie above the window.
    scaleToOutput(picture, out, QSize(1280, 720));
    ASSERT_EQ(out.size(), cv::Size(1280, 720));
    // The window at y = 120 of the unscaled picture, shared rather than copied.
    EXPECT_EQ(out.data, picture.ptr(120));
}

TEST(ScaleToOutputTest, EqualSizesShareAndEmptyPicturesLeaveTheOutput) {
    const cv::Mat picture = numberedRows(64, 36);
    cv::Mat out;
    scaleToOutput(picture, out, QSize(64, 36));
    EXPECT_EQ(out.data, picture.data);

    cv::Mat kept = numberedRows(4, 4);
    const uchar* before = kept.data;
    // An empty input must leave the output untouched, so kept still points at its old 4x4 buffer.
    scaleToOutput(cv::Mat(), kept, QSize(64, 36));
    EXPECT_EQ(kept.data, before);
}

} // namespace
