// From the line head's outputs to corners: peak lines, regressed lines, the choice
// between them, intersections and outputs whose edge counts disagree.
#include "keystone/dht/dht_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 256;
constexpr int kCols = 64;

struct Peak {
    int row, col;
    float value = 0.99f;
};

// The heatmap planes of a line head, one peak each, in a buffer of exactly that size.
std::vector<float> Heatmaps(const std::vector<Peak>& peaks) {
    std::vector<float> planes(peaks.size() * kRows * kCols, 0.1f);
    for (size_t e = 0; e < peaks.size(); ++e)
        planes[e * kRows * kCols + peaks[e].row * kCols + peaks[e].col] = peaks[e].value;
    return planes;
}

DHTData Square256(int srcWidth, int srcHeight) {
    DHTData data;
    data.netWidth = 256;
    data.netHeight = 256;
    data.srcWidth = srcWidth;
    data.srcHeight = srcHeight;
    return data;
}

// Uncertain regressions throughout, so the peaks decide.
LineHeadOutputs Outputs(const std::vector<float>& heatmaps, size_t edges, const std::vector<float>& coords,
                        const std::vector<float>& coordsVar) {
    LineHeadOutputs out;
    out.heatmaps = heatmaps.data();
    out.heatmapShape = {1, static_cast<int32_t>(edges), kRows, kCols};
    out.coords = coords.data();
    out.coordsCount = static_cast<int64_t>(coords.size());
    out.coordsVar = coordsVar.data();
    out.coordsVarCount = static_cast<int64_t>(coordsVar.size());
    return out;
}

const HoughGeometry kSpace(256.f, 256.f);

TEST(DhtLines, RowZeroPeakIsAVerticalLine) {
    const std::vector<float> planes = Heatmaps({{0, 40}});
    const cv::Mat heatmap(kRows, kCols, CV_32F, const_cast<float*>(planes.data()));
    const DHTLine line = LineFromPeak(heatmap, kSpace, 0.98f);
    EXPECT_TRUE(line.vertical);
    EXPECT_TRUE(line.valid);
    EXPECT_FLOAT_EQ(line.theta, -kHalfPi);
    EXPECT_FLOAT_EQ(line.rho, kSpace.diagonal / 63.f * 40.f - kSpace.diagonal * 0.5f);

    // A horizontal partner meets it at x = width / 2 + rho.
    const DHTLine horizontal = LineFromPolar(0.f, 10.f, kSpace);
    const cv::Point2f at = IntersectLines(line, horizontal);
    EXPECT_FLOAT_EQ(at.x, 128.f + line.rho);
    EXPECT_FLOAT_EQ(at.y, 138.f);
}

TEST(DhtLines, PeakOfExactlyTheThresholdIsValid) {
    for (const auto& [value, valid] : std::vector<std::pair<float, bool>>{{0.98f, true}, {0.9799999f, false}}) {
        const std::vector<float> planes = Heatmaps({{100, 20, value}});
        const cv::Mat heatmap(kRows, kCols, CV_32F, const_cast<float*>(planes.data()));
        EXPECT_EQ(LineFromPeak(heatmap, kSpace, 0.98f).valid, valid) << value;
    }
}

TEST(DhtLines, HeatmapsWithoutADistanceStepGiveNoLine) {
    std::vector<float> values(kRows, 1.f);
    for (const cv::Mat& heatmap : {cv::Mat(kRows, 1, CV_32F, values.data()), cv::Mat()}) {
        const DHTLine line = LineFromPeak(heatmap, kSpace, 0.5f);
        EXPECT_FALSE(line.valid);
        EXPECT_TRUE(std::isfinite(line.rho));
    }
}

TEST(DhtLines, LinesOfEqualAngleMeetAtMinusOne) {
    EXPECT_EQ(IntersectLines(LineFromPolar(-kHalfPi, 3.f, kSpace), LineFromPolar(-kHalfPi, 9.f, kSpace)),
              cv::Point2f(-1.f, -1.f));
    EXPECT_EQ(IntersectLines(LineFromPolar(0.3f, 3.f, kSpace), LineFromPolar(0.3f, 9.f, kSpace)),
              cv::Point2f(-1.f, -1.f));
}

// Top and bottom edges horizontal (row 128), left and right vertical (row 0): their
// intersections come back in the order (3, 0), (0, 1), (1, 2), (2, 3), scaled from the
// 256 x 256 line space into a 640 x 480 picture.
TEST(DhtLines, FourEdgesGiveTheirIntersectionsInThePicture) {
    const std::vector<float> planes = Heatmaps({{128, 20}, {0, 20}, {128, 43}, {0, 43}});
    DHTData data = Square256(640, 480);
    LinesToCorners(Outputs(planes, 4, std::vector<float>(8, 0.f), std::vector<float>(8, 1.f)), 0.98f, data);
    ASSERT_EQ(data.chosenLines.size(), 4u);
    ASSERT_EQ(data.corners.size(), 4u);
    const float diagonal = kSpace.diagonal;
    const float low = diagonal / 63.f * 20.f - diagonal * 0.5f;
    const float high = diagonal / 63.f * 43.f - diagonal * 0.5f;
    const float sx = 640.f / 256.f, sy = 480.f / 256.f;
    const std::vector<cv::Point2f> expected = {{(128 + high) * sx, (128 + low) * sy},
                                               {(128 + low) * sx, (128 + low) * sy},
                                               {(128 + low) * sx, (128 + high) * sy},
                                               {(128 + high) * sx, (128 + high) * sy}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(data.corners[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(data.corners[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST(DhtLines, IntersectionAtTheCentreScalesToThePictureCentre) {
    // Vertical through x = 128 and horizontal through y = 128, both regressed.
    const std::vector<float> planes = Heatmaps({{5, 5}, {5, 5}});
    DHTData data = Square256(640, 480);
    const std::vector<float> coords = {0.f, 0.f, 0.f, -1.f};
    LinesToCorners(Outputs(planes, 2, coords, std::vector<float>(4, 0.f)), 0.98f, data);
    ASSERT_EQ(data.corners.size(), 2u);
    EXPECT_EQ(data.corners[0], cv::Point2f(320.f, 240.f));
}

struct Variances {
    float distance, angle;
    bool regression;
};

class DhtLinesChoiceTest : public ::testing::TestWithParam<Variances> {};

TEST_P(DhtLinesChoiceTest, ConfidentRegressionWinsOverThePeak) {
    const Variances& v = GetParam();
    const std::vector<float> planes = Heatmaps({{64, 10}});
    DHTData data = Square256(256, 256);
    const std::vector<float> coords = {0.25f, 0.5f};
    const std::vector<float> coordsVar = {v.distance, v.angle};
    LinesToCorners(Outputs(planes, 1, coords, coordsVar), 0.98f, data);
    ASSERT_EQ(data.chosenLines.size(), 1u);
    const DHTLine& expected = v.regression ? data.regressionLines[0] : data.peakLines[0];
    EXPECT_EQ(data.chosenLines[0].theta, expected.theta);
    EXPECT_EQ(data.chosenLines[0].rho, expected.rho);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, DhtLinesChoiceTest,
    ::testing::Values(Variances{0.0005f, 0.5f, true}, Variances{0.002f, 0.5f, false}, Variances{0.0005f, 0.9f, false},
                      Variances{0.001f, 0.8f, false}, // as doubles, 0.001f and 0.8f lie above the bounds

                      Variances{NAN, NAN, true}));

TEST(DhtLines, OneWeakPeakRejectsTheFrame) {
    const std::vector<float> planes = Heatmaps({{128, 20}, {0, 20, 0.5f}, {128, 43}, {0, 43}});
    DHTData data = Square256(640, 480);
    LinesToCorners(Outputs(planes, 4, std::vector<float>(8, 0.f), std::vector<float>(8, 1.f)), 0.98f, data);
    EXPECT_TRUE(data.chosenLines.empty());
    EXPECT_TRUE(data.corners.empty());
}

// The variances speak of four edges, the heatmaps of three and the regressions of two:
// only two edges exist, and no output is read past its end.
TEST(DhtLines, DisagreeingEdgeCountsTakeTheSmallest) {
    const auto planes = std::make_unique<std::vector<float>>(Heatmaps({{128, 20}, {0, 20}, {128, 43}}));
    const auto coords = std::make_unique<std::vector<float>>(4, 0.f);
    const auto coordsVar = std::make_unique<std::vector<float>>(8, 1.f);
    DHTData data = Square256(640, 480);
    LinesToCorners(Outputs(*planes, 3, *coords, *coordsVar), 0.98f, data);
    EXPECT_EQ(data.peakLines.size(), 3u);
    EXPECT_EQ(data.regressionLines.size(), 2u);
    EXPECT_EQ(data.chosenLines.size(), 2u);
    EXPECT_EQ(data.corners.size(), 2u);
}

} // namespace
