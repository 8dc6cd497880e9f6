// The table blend of the CPU compositor: the fixed tables, the alpha levels and the
// region of interest, value by value.
#include "bkg_test_support.h"

#include "bkg/bkg_blend.h"

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

TEST(ProductTableTest, HoldsTheExampleValuesAndItsEdgeRows) {
    EXPECT_FLOAT_EQ(ProductTable(1, 1), 0.0039f);
    EXPECT_FLOAT_EQ(ProductTable(1, 3), 0.0118f);
    EXPECT_FLOAT_EQ(ProductTable(128, 255), 128.0f);
    EXPECT_FLOAT_EQ(ProductTable(16, 194), 12.1726f);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(ProductTable(0, c), 0.0f) << c;
        EXPECT_EQ(ProductTable(255, c), static_cast<float>(c)) << c;
    }
}

TEST(AlphaLevelTest, NearestLevelSearchesTheHalfOfTheValue) {
    struct Case {
        float t;
        int level;
    };
    const Case cases[] = {
        {0.05f, 0}, {0.1f, 0},  {0.34f, 2}, {0.5f, 4},   {0.55f, 4}, {0.5999f, 4},
        {0.6f, 5},  {0.64f, 5}, {0.86f, 8}, {0.999f, 9}, {1.0f, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestAlphaLevel(c.t), c.level) << c.t;
}

class BlendWithTableTest : public testing::Test {
protected:
    const cv::Size m_size{8, 6};
    const cv::Mat m_frame = cv::Mat(m_size, CV_8UC3, cv::Scalar(200, 200, 200));
    const cv::Mat m_background = cv::Mat(m_size, CV_8UC3, cv::Scalar(100, 100, 100));
    const cv::Rect m_whole{0, 0, 8, 6};

    cv::Mat MaskOf(float value) const { return cv::Mat(m_size, CV_32FC1, cv::Scalar(value)); }
};

TEST_F(BlendWithTableTest, SoftValuesBlendOnTheTablesOfTheirLevel) {
    struct Case {
        float t;
        int weight;
    };
    for (const Case c : {Case{0.5f, 128}, Case{0.55f, 128}, Case{0.6f, 153}, Case{0.05f, 26}}) {
        const cv::Mat out = BlendWithTable(m_frame, m_background, MaskOf(c.t), m_whole);
        const int expected = static_cast<int>(ProductTable(255 - c.weight, 100) + ProductTable(c.weight, 200));
        EXPECT_EQ(out.at<cv::Vec3b>(3, 4), cv::Vec3b::all(expected)) << c.t;
    }
}

TEST_F(BlendWithTableTest, ZeroTakesTheBackgroundAndOneTheFrame) {
    EXPECT_EQ(cv::norm(BlendWithTable(m_frame, m_background, MaskOf(0.0f), m_whole), m_background, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(BlendWithTable(m_frame, m_background, MaskOf(1.0f), m_whole), m_frame, cv::NORM_INF), 0);
}

TEST_F(BlendWithTableTest, OutsideTheRegionIsBackgroundAndItsFarEdgesCountAsInside) {
    const cv::Mat out = BlendWithTable(m_frame, m_background, MaskOf(1.0f), cv::Rect(2, 1, 3, 2));
    for (int i = 0; i < m_size.height; ++i)
        for (int j = 0; j < m_size.width; ++j) {
            const bool inside = i >= 1 && i <= 3 && j >= 2 && j <= 5;
            EXPECT_EQ(out.at<cv::Vec3b>(i, j)[0], inside ? 200 : 100) << i << "," << j;
        }
}

TEST_F(BlendWithTableTest, AnEmptyRegionKeepsOnlyTheCornerPixel) {
    const cv::Mat out = BlendWithTable(m_frame, m_background, MaskOf(1.0f), cv::Rect());
    EXPECT_EQ(out.at<cv::Vec3b>(0, 0)[0], 200);
    EXPECT_EQ(cv::countNonZero(out.reshape(1) == 200), 3);
}

TEST_F(BlendWithTableTest, AnUnfilledMaskTakesTheBackgroundEverywhere) {
    const cv::Mat out = BlendWithTable(m_frame, m_background, cv::Mat(), cv::Rect());
    EXPECT_EQ(cv::norm(out, m_background, cv::NORM_INF), 0);
}

TEST_F(BlendWithTableTest, ARegionReachingPastTheFrameStaysInside) {
    const cv::Mat out = BlendWithTable(m_frame, m_background, MaskOf(1.0f), cv::Rect(-5, -5, 100, 100));
    EXPECT_EQ(cv::norm(out, m_frame, cv::NORM_INF), 0);
    const cv::Mat none = BlendWithTable(m_frame, m_background, MaskOf(1.0f), cv::Rect(-50, 0, 10, 6));
    EXPECT_EQ(cv::norm(none, m_background, cv::NORM_INF), 0);
}

} // namespace
} // namespace bkg_test
