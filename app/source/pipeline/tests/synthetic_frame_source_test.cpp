#include "lumora/pipeline/synthetic_frame_source.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The waves straight from their definition, in double precision.
cv::Vec3b wavesAt(int row, int col, int index) {
    const double x = col / 97.0 + index * 0.15;
    const double y = row / 71.0;
    return {cv::saturate_cast<uchar>(128 + 90 * std::sin(x + y)),
            cv::saturate_cast<uchar>(128 + 90 * std::cos(x * 0.7 - y)),
            cv::saturate_cast<uchar>(128 + 90 * std::sin(0.5 * x + 1.3 * y + 1))};
}

bool darkSquare(int row, int col, int index) {
    const int offset = (index * 2) % 80;
    return (row / 40 + (col + offset) / 40) % 2 == 0;
}

// The largest difference of any value from the definition, over the whole picture.
int worstLevel(const cv::Mat& picture, int index, bool checkered) {
    int worst = 0;
    for (int row = 0; row < picture.rows; ++row) {
        for (int col = 0; col < picture.cols; ++col) {
            cv::Vec3b expected = wavesAt(row, col, index);
            if (checkered && darkSquare(row, col, index))
                expected = expected / 5;
            const cv::Vec3b seen = picture.at<cv::Vec3b>(row, col);
            for (int channel = 0; channel < 3; ++channel)
                worst = std::max(worst, std::abs(int(seen[channel]) - int(expected[channel])));
        }
    }
    return worst;
}

// Whole blocks and a ragged end (333 columns), early and late frames: every value
// within one level of the waves, the dark squares a fifth of them.
TEST(SyntheticFrameSource, PicturesFollowTheWavesWithinOneLevel) {
    for (const QSize size : {QSize(1280, 720), QSize(333, 187)}) {
        const SyntheticFrameSource source(size);
        for (const int index : {0, 7, 419, 5000}) {
            const cv::Mat plain = source.pattern(index);
            ASSERT_EQ(plain.size(), cv::Size(size.width(), size.height()));
            ASSERT_EQ(plain.type(), CV_8UC3);
            EXPECT_LE(worstLevel(plain, index, false), 1) << size.width() << " index " << index;
            EXPECT_LE(worstLevel(source.checkeredPattern(index), index, true), 1) << size.width() << " index " << index;
        }
    }
}

} // namespace
