// The CPU voting: the bins of known votes, ties, skipped zeros, degenerate sizes and
// refused buffers.
#include "../../../support/log_capture.h"

#include "keystone/dht/hough/cpu_hough.h"

#include <opencv2/core.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using algo_test::Error;
using algo_test::LoggedTest;
using ::testing::Contains;

// The bins of each angle row that hold a vote, in row order.
std::vector<int> VotedBins(const std::vector<float>& map, int numAngle, int numRho) {
    // An empty row adds no entry and a row with two voted bins adds two, so entry k of the result
    // belongs to angle k just when each row holds exactly one voted bin.
    std::vector<int> bins;
    for (int k = 0; k < numAngle; ++k)
        for (int r = 0; r < numRho; ++r)
            if (map[k * numRho + r] != 0.f)
                bins.push_back(r);
    return bins;
}

// One non-zero pixel at row y and column x of a height x width plane. bins[k] is the distance bin
// expected for angle k, so its length has to equal numAngle.
struct SingleVote {
    int height, width, numAngle, numRho, y, x;
    std::vector<int> bins;
};

class CpuHoughVoteTest : public LoggedTest, public ::testing::WithParamInterface<SingleVote> {};

// A lone pixel isolates the bin arithmetic: the map starts at zero, so a non-zero cell can come
// from this pixel alone, and comparing the whole list also catches a second vote in the same row.
TEST_P(CpuHoughVoteTest, OnePixelVotesIntoTheExpectedBins) {
    const SingleVote& c = GetParam();
    std::vector<float> features(c.height * c.width, 0.f);
    features[c.y * c.width + c.x] = 1.f;
    std::vector<float> map(c.numAngle * c.numRho, 0.f);
    CpuHough hough;
    // The shape is batch, channels, height, width. cv::Size takes its width first, so distances
    // come before angles here although the map is stored with one row per angle.
    ASSERT_TRUE(hough.HoughTransformFast(features, {1, 1, c.height, c.width}, map, cv::Size(c.numRho, c.numAngle)));
    EXPECT_EQ(VotedBins(map, c.numAngle, c.numRho), c.bins);
}

// In the 3 x 4 cases the step is 5 / (6 - 1) = 1, so q is 0.5, 1.5, 2.5 and 3.5 for x = 0 to 3.
// Rounding halves to even gives bins 0, 2, 2 and 4; rounding them away from zero would give 1, 2,
// 3 and 4, which is the rule the HoughEvaluate tests expect instead.
INSTANTIATE_TEST_SUITE_P(Bins, CpuHoughVoteTest,
                         ::testing::Values(
                             // The 4 x 4 map with 4 angles and 5 distances: q = 0.586, 0, 0.586, 2 at (0, 0)
                             SingleVote{4, 4, 4, 5, 0, 0, {1, 0, 1, 2}},
                             // and q = 2.707, 3, 2.707, 2 at (3, 3).
                             SingleVote{4, 4, 4, 5, 3, 3, {3, 3, 3, 2}},
                             // D = 5 and a unit distance step: q = x - 2 + 2.5, exact halves that go to the even bin.
                             SingleVote{3, 4, 1, 6, 0, 0, {0}}, SingleVote{3, 4, 1, 6, 0, 1, {2}},
                             SingleVote{3, 4, 1, 6, 0, 2, {2}}, SingleVote{3, 4, 1, 6, 0, 3, {4}},
                             // One distance bin: an infinite step puts every vote into bin 0.
                             SingleVote{4, 4, 4, 1, 3, 0, {0, 0, 0, 0}}));

TEST_F(LoggedTest, CpuHoughValuesAreAddedAndZerosOfEitherSignSkipped) {
    // Two values are non-zero. -0.f compares equal to 0.f, so the negative zeros count as empty
    // pixels too.
    std::vector<float> features = {0.f, -0.f, 2.f, 0.5f, 0.f, -0.f, 0.f, 0.f, 0.f};
    std::vector<float> map(4 * 5, 7.f); // the voting adds to what the map holds
    CpuHough hough;
    ASSERT_TRUE(hough.HoughTransformFast(features, {1, 1, 3, 3}, map, cv::Size(5, 4)));
    float sum = 0.f;
    for (const float v : map)
        sum += v;
    // The total does not depend on which bins are hit: 20 cells of 7 make 140, and 2.5 added at
    // each of 4 angles makes 10, so 150 is expected. A map cleared before voting would give 10.
    EXPECT_FLOAT_EQ(sum, 7.f * 20 + 4 * (2.f + 0.5f)) << "each non-zero value votes once per angle";
}

TEST_F(LoggedTest, CpuHoughNanVotesNanIntoOneBinPerAngle) {
    std::vector<float> features(16, 0.f);
    // NaN compares unequal to zero, so it is not skipped as an empty pixel. Its own position is
    // finite, so the bin index stays valid and the NaN spoils one cell per angle instead of the
    // whole map.
    features[5] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> map(4 * 5, 0.f);
    CpuHough hough;
    ASSERT_TRUE(hough.HoughTransformFast(features, {1, 1, 4, 4}, map, cv::Size(5, 4)));
    for (int k = 0; k < 4; ++k) {
        int nans = 0;
        for (int r = 0; r < 5; ++r)
            nans += std::isnan(map[k * 5 + r]) ? 1 : 0;
        EXPECT_EQ(nans, 1) << "angle " << k;
    }
}

// Batches and channels vote into their own planes.
TEST_F(LoggedTest, CpuHoughKeepsEveryPlaneApart) {
    std::vector<float> features(2 * 3 * 4 * 4, 0.f);
    // Plane 1 * 3 + 2 = 5 starts at 5 * 16 = 80 in the features and at 5 * 20 = 100 in the map,
    // since a 4 x 5 vote plane has 20 cells.
    features[(1 * 3 + 2) * 16 + 0] = 1.f; // batch 1, channel 2, (0, 0)
    std::vector<float> map(2 * 3 * 4 * 5, 0.f);
    CpuHough hough;
    ASSERT_TRUE(hough.HoughTransformFast(features, {2, 3, 4, 4}, map, cv::Size(5, 4)));
    const std::vector<float> plane(map.begin() + (1 * 3 + 2) * 20, map.begin() + (1 * 3 + 3) * 20);
    EXPECT_EQ(VotedBins(plane, 4, 5), (std::vector<int>{1, 0, 1, 2}));
    // Absolute values are summed so that stray votes of opposite sign could not cancel out. The
    // cells counted are those outside 100 to 119.
    float elsewhere = 0.f;
    for (size_t i = 0; i < map.size(); ++i)
        if (i < (1 * 3 + 2) * 20u || i >= (1 * 3 + 3) * 20u)
            elsewhere += std::fabs(map[i]);
    EXPECT_EQ(elsewhere, 0.f);
}

TEST_F(LoggedTest, CpuHoughWithoutAnglesBuildsNoTablesAndCastsNoVote) {
    std::vector<float> features(16, 1.f);
    // Zero angles times five distances need zero votes, so the empty map matches the shape and the
    // call succeeds instead of being refused for its size.
    std::vector<float> map;
    CpuHough hough;
    EXPECT_TRUE(hough.HoughTransformFast(features, {1, 1, 4, 4}, map, cv::Size(5, 0)));
    EXPECT_TRUE(hough.SinTable().empty());
}

TEST_F(LoggedTest, CpuHoughBuildsItsTablesOnceFromTheFloatAngles) {
    CpuHough hough;
    std::vector<float> map(256 * 8, 0.f);
    ASSERT_TRUE(hough.HoughTransformFast(std::vector<float>(4, 1.f), {1, 1, 2, 2}, map, cv::Size(8, 256)));
    ASSERT_EQ(hough.SinTable().size(), 256u);
    // Angle k is k * pi / numAngle, computed in float. The comparisons below are exact, so working
    // out the angle in double and narrowing it afterwards could differ in the last bit and fail.
    const float step = 3.1415927f / 256.f;
    EXPECT_EQ(hough.SinTable()[77], std::sin(77.f * step));
    EXPECT_EQ(hough.CosTable()[200], std::cos(200.f * step));
    // A second call with the same angle count must leave 256 entries; appending to the tables
    // again would make 512.
    ASSERT_TRUE(hough.HoughTransformFast(std::vector<float>(4, 1.f), {1, 1, 2, 2}, map, cv::Size(8, 256)));
    EXPECT_EQ(hough.SinTable().size(), 256u);
}

// features and votes are the element counts of the two buffers, chosen independently of shape so
// that each can disagree with it.
struct Refusal {
    std::vector<int> shape;
    size_t features, votes;
    const char* message;
};

class CpuHoughRefusalTest : public LoggedTest, public ::testing::WithParamInterface<Refusal> {};

// The features are all 1, so a vote cast before the refusal would change a cell of the map from
// its fill value of 3.
TEST_P(CpuHoughRefusalTest, IsLoggedAndWritesNothing) {
    const Refusal& c = GetParam();
    std::vector<float> map(c.votes, 3.f);
    CpuHough hough;
    EXPECT_FALSE(hough.HoughTransformFast(std::vector<float>(c.features, 1.f), c.shape, map, cv::Size(5, 4)));
    EXPECT_THAT(Logged(), Contains(Error("CpuHough::HoughTransformFast", c.message)));
    EXPECT_EQ(map, std::vector<float>(c.votes, 3.f));
}

// The first two shapes have three and five dimensions instead of four. Then come one feature too
// few (15 for 16), two channels that need 2 * 20 = 40 votes but get 20, and a negative channel
// count, whose product can match no buffer size.
INSTANTIATE_TEST_SUITE_P(
    Buffers, CpuHoughRefusalTest,
    ::testing::Values(Refusal{{1, 4, 4}, 16, 20, "featureMapShape error."},
                      Refusal{{1, 1, 1, 4, 4}, 16, 20, "featureMapShape error."},
                      Refusal{{1, 1, 4, 4}, 15, 20, "featureMap or houghMap size does not match the shapes."},
                      Refusal{{1, 2, 4, 4}, 32, 20, "featureMap or houghMap size does not match the shapes."},
                      Refusal{{1, -1, 4, 4}, 16, 20, "featureMap or houghMap size does not match the shapes."}));

// The voting rule written out step by step, each intermediate forced to float.
TEST_F(LoggedTest, CpuHoughFollowsTheRuleOnADenseMap) {
    const int h = 7, w = 9, numAngle = 64, numRho = 36;
    cv::RNG rng(5);
    std::vector<float> features(h * w);
    for (float& v : features)
        v = static_cast<float>(rng.uniform(-1.0, 1.0));
    std::vector<float> map(numAngle * numRho, 0.f);
    CpuHough hough;
    // This call has to come before the loop below, which reads the sine and cosine tables it
    // fills.
    ASSERT_TRUE(hough.HoughTransformFast(features, {1, 1, h, w}, map, cv::Size(numRho, numAngle)));

    std::vector<float> expected(map.size(), 0.f);
    // volatile makes each intermediate be stored as a float, so the compiler can neither keep
    // extra precision nor fuse a multiply with an add. Either could move q across a bin boundary
    // and break the exact comparison at the end.
    const volatile float diagonal = static_cast<float>(std::sqrt(static_cast<double>(w * w + h * h)));
    const volatile float step = diagonal / static_cast<float>(numRho - 1);
    const volatile float half = diagonal * 0.5f;
    // Pixels are added in row-major order. Float addition is not associative, so another order
    // could change the last bits of a bin that collects several votes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < numAngle; ++k) {
                const volatile float dy = static_cast<float>(y) - static_cast<float>(h) * 0.5f;
                const volatile float dx = static_cast<float>(x) - static_cast<float>(w) * 0.5f;
                const volatile float along = dy * hough.SinTable()[k];
                const volatile float across = dx * hough.CosTable()[k];
                const volatile float sum = along + across;
                const volatile float shifted = sum + half;
                const volatile float q = shifted / step;
                // In the default rounding mode std::nearbyint sends exact halves to the even bin:
                // 2.5 goes to 2 and 3.5 to 4.
                expected[k * numRho + static_cast<int>(std::nearbyint(q))] += features[y * w + x];
            }
    EXPECT_EQ(map, expected);
}

} // namespace
