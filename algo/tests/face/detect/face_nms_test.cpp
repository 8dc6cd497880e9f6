/*
 * Pins down the overlap measure and the suppression that turns raw detections into final faces.
 * Small hand-made boxes go through FaceBoxNms in hard, blending or class-aware mode, and the
 * survivors are compared in order, best score first. Corners are inclusive pixels, so a box from 0
 * to 9 is 10 pixels wide, and every overlap figure here rests on that. The later tests feed in NaN
 * and huge scores, where sorting and exponential weights would break down if handled naively.
 */
#include "face/detect/face_nms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The landmarks repeat the two corners, and label and class are set to non-default values, so a
// test can tell whether a mode carries them over or drops them.
DetBox Box(float x1, float y1, float x2, float y2, float score, int32_t classId = 1) {
    DetBox box;
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    box.score = score;
    box.landmarks = {{x1, y1}, {x2, y2}};
    box.label = "face";
    box.classId = classId;
    box.valid = true;
    return box;
}

// Reduces a result to its scores in order. This identifies the survivors because overlapping
// candidates in a table row have different scores.
std::vector<float> Scores(const std::vector<DetBox>& boxes) {
    std::vector<float> scores;
    for (const DetBox& box : boxes)
        scores.push_back(box.score);
    return scores;
}

struct IoUCase {
    std::string name;
    DetBox a;
    DetBox b;
    float expected;

    friend void PrintTo(const IoUCase& c, std::ostream* os) { *os << c.name; }
};

class BoxIoUPlusOneTest : public testing::TestWithParam<IoUCase> {};

// Evaluates each pair in both orders, since the overlap must not depend on which box comes first.
TEST_P(BoxIoUPlusOneTest, CountsPixelEdgesInclusively) {
    const IoUCase& c = GetParam();
    EXPECT_FLOAT_EQ(BoxIoUPlusOne(c.a, c.b), c.expected);
    EXPECT_FLOAT_EQ(BoxIoUPlusOne(c.b, c.a), c.expected);
}

// Each 0 to 9 box covers 10 * 10 = 100 pixels. Sharing column 9 gives 10 common pixels and a union
// of 100 + 100 - 10 = 190. The contained box covers 4 * 10 = 40 of the 100 pixels, hence 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxIoUPlusOneTest,
    testing::Values(
        // Adjacent boxes share no pixel: the smallest positive float, not 0.
        IoUCase{"adjacent", Box(0, 0, 9, 9, 1), Box(10, 0, 19, 9, 1), std::numeric_limits<float>::min()},
        IoUCase{"far_apart", Box(0, 0, 9, 9, 1), Box(50, 50, 60, 60, 1), std::numeric_limits<float>::min()},
        IoUCase{"one_shared_column", Box(0, 0, 9, 9, 1), Box(9, 0, 18, 9, 1), 10.f / 190.f},
        IoUCase{"identical", Box(0, 0, 9, 9, 1), Box(0, 0, 9, 9, 1), 1.f},
        IoUCase{"contained", Box(0, 0, 9, 9, 1), Box(0, 0, 3, 9, 1), 0.4f}),
    [](const testing::TestParamInfo<IoUCase>& info) { return info.param.name; });

// One run of hard suppression. A candidate is dropped when its overlap with a kept box is strictly
// above the threshold, and limit caps the number of kept boxes.
struct NmsCase {
    std::string name;
    std::vector<DetBox> candidates;
    float threshold;
    uint32_t limit;
    std::vector<float> keptScores; // best first

    friend void PrintTo(const NmsCase& c, std::ostream* os) { *os << c.name; }
};

class HardNmsTest : public testing::TestWithParam<NmsCase> {};

TEST_P(HardNmsTest, KeepsTheBestOfEachCluster) {
    // A copy, because GetParam returns a const reference and the candidates are handed over as a
    // modifiable list.
    NmsCase c = GetParam();
    std::vector<DetBox> kept;
    FaceBoxNms(c.candidates, kept, c.threshold, c.limit, kNmsHard);
    // Exact comparison is fine here, as hard suppression passes scores through without arithmetic.
    EXPECT_EQ(Scores(kept), c.keptScores);
}

// In the cluster-head row, neighbours 5 pixels apart share 50 of 150 pixels, about 0.33, which is
// above 0.3. The 0.9 box removes the 0.8 box, and the 0.7 box merely touches the 0.9 box, so it
// stays. Limits 0 and 1 give the same single result.
INSTANTIATE_TEST_SUITE_P(
    Cases, HardNmsTest,
    testing::Values(
        NmsCase{"empty", {}, 0.4f, 400, {}},
        NmsCase{"identical_boxes", {Box(0, 0, 9, 9, 0.8f), Box(0, 0, 9, 9, 0.9f)}, 0.4f, 400, {0.9f}},
        // Not overlapping at all still exceeds a threshold of 0.
        NmsCase{"threshold_zero", {Box(0, 0, 9, 9, 0.5f), Box(100, 100, 109, 109, 0.7f)}, 0.f, 400, {0.7f}},
        // An overlap equal to the threshold does not suppress.
        NmsCase{"overlap_at_threshold", {Box(0, 0, 9, 9, 0.9f), Box(0, 0, 3, 9, 0.8f)}, 0.4f, 400, {0.9f, 0.8f}},
        NmsCase{"overlap_above_threshold", {Box(0, 0, 9, 9, 0.9f), Box(0, 0, 3, 9, 0.8f)}, 0.39f, 400, {0.9f}},
        // The middle box overlaps both; it is taken by the first, and the last one
        // (which only it overlapped) survives.
        NmsCase{"measured_against_the_cluster_head",
                {Box(10, 0, 19, 9, 0.7f), Box(0, 0, 9, 9, 0.9f), Box(5, 0, 14, 9, 0.8f)},
                0.3f,
                400,
                {0.9f, 0.7f}},
        NmsCase{"limit_one", {Box(0, 0, 9, 9, 0.5f), Box(100, 0, 109, 9, 0.7f)}, 0.4f, 1, {0.7f}},
        // The limit is tested after a box has been kept.
        NmsCase{"limit_zero", {Box(0, 0, 9, 9, 0.5f), Box(100, 0, 109, 9, 0.7f)}, 0.4f, 0, {0.7f}},
        NmsCase{"limit_two_of_three",
                {Box(0, 0, 9, 9, 0.5f), Box(100, 0, 109, 9, 0.7f), Box(200, 0, 209, 9, 0.6f)},
                0.4f,
                2,
                {0.7f, 0.6f}}),
    [](const testing::TestParamInfo<NmsCase>& info) { return info.param.name; });

// The boxes share 9 * 9 = 81 of 119 pixels, about 0.68, so one goes. The better one is listed
// second, which shows that the choice follows the score and not the position.
TEST(FaceBoxNms, HardSuppressionKeepsTheSurvivorWhole) {
    std::vector<DetBox> candidates = {Box(0, 0, 9, 9, 0.6f), Box(1, 1, 10, 10, 0.9f)};
    std::vector<DetBox> kept;
    FaceBoxNms(candidates, kept, 0.4f, 400, kNmsHard);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].x1, 1.f);
    EXPECT_EQ(kept[0].y2, 10.f);
    EXPECT_THAT(kept[0].landmarks, ElementsAre(cv::Point2f(1, 1), cv::Point2f(10, 10)));
    EXPECT_STREQ(kept[0].label, "face");
    EXPECT_EQ(kept[0].classId, 1);
    EXPECT_TRUE(kept[0].valid);
}

// Each member of a cluster counts with exp(score) divided by the cluster's total, for corners and
// score alike. Here the score comes to about 0.709, below the best member's 0.9, and x2 to about
// 9.38.
TEST(FaceBoxNms, BlendingWeighsTheClusterByExpScore) {
    std::vector<DetBox> candidates = {Box(0, 0, 9, 9, 0.8f), Box(0, 0, 9, 9, 0.9f), Box(2, 0, 11, 9, 0.1f),
                                      Box(100, 0, 109, 9, 0.5f)};
    // Widens the box to 12 x 10 pixels. It shares 100 of 120 with the best box, about 0.83, and so
    // joins that cluster despite its low score.
    candidates[2].x1 = 0; // third box: (0, 0, 11, 9), inside the cluster of the first two
    std::vector<DetBox> kept;
    FaceBoxNms(candidates, kept, 0.4f, 400, kNmsBlend);

    ASSERT_EQ(kept.size(), 2u);
    const double e9 = std::exp(0.9), e8 = std::exp(0.8), e1 = std::exp(0.1);
    const double total = e9 + e8 + e1;
    EXPECT_NEAR(kept[0].score, (0.9 * e9 + 0.8 * e8 + 0.1 * e1) / total, 1e-6);
    EXPECT_NEAR(kept[0].x2, (9 * e9 + 9 * e8 + 11 * e1) / total, 1e-5);
    EXPECT_NEAR(kept[0].x1, 0.0, 1e-6);
    // A blended box is no single candidate: points, label and class are left at their defaults,
    // and only valid is set.
    EXPECT_THAT(kept[0].landmarks, IsEmpty());
    EXPECT_EQ(kept[0].label, nullptr);
    EXPECT_EQ(kept[0].classId, 0);
    EXPECT_TRUE(kept[0].valid);
    // A cluster of one keeps its corners and score but loses its points and label.
    EXPECT_FLOAT_EQ(kept[1].score, 0.5f);
    EXPECT_FLOAT_EQ(kept[1].x1, 100.f);
    EXPECT_FLOAT_EQ(kept[1].x2, 109.f);
    EXPECT_THAT(kept[1].landmarks, IsEmpty());
    EXPECT_EQ(kept[1].label, nullptr);
}

// All three boxes coincide, so suppression that ignores classes would leave one. The 0.7 box still
// falls to the 0.8 box of its own class.
TEST(FaceBoxNms, ClassAwareSuppressionKeepsClassesApart) {
    std::vector<DetBox> candidates = {Box(0, 0, 9, 9, 0.9f, 1), Box(0, 0, 9, 9, 0.8f, 2), Box(0, 0, 9, 9, 0.7f, 2)};
    std::vector<DetBox> kept;
    FaceBoxNms(candidates, kept, 0.4f, 400, kNmsClassAware);

    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].classId, 1);
    EXPECT_EQ(kept[1].classId, 2);
    EXPECT_FLOAT_EQ(kept[1].score, 0.8f);
    for (const DetBox& box : kept) { // the class offset is taken off again
        EXPECT_FLOAT_EQ(box.x1, 0.f);
        EXPECT_FLOAT_EQ(box.y1, 0.f);
        EXPECT_FLOAT_EQ(box.x2, 9.f);
        EXPECT_FLOAT_EQ(box.y2, 9.f);
    }
}

// Whatever the network delivers, the sort must stay well defined.
TEST(FaceBoxNms, NaNScoresRankLast) {
    // NaN compares false with everything, which breaks the strict ordering std::sort relies on, so
    // the comparison has to place it explicitly.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<DetBox> candidates;
    // Every third score is NaN, beginning with the first. Boxes 10 pixels wide at a spacing of 20
    // never overlap, so all 64 survive and only their order is tested. The best finite score
    // belongs to i = 62, because 63 is divisible by 3.
    for (int i = 0; i < 64; ++i)
        candidates.push_back(Box(20.f * i, 0, 20.f * i + 9, 9, i % 3 ? 0.5f + 0.001f * i : nan));
    std::vector<DetBox> kept;
    FaceBoxNms(candidates, kept, 0.4f, 400, kNmsHard);
    ASSERT_EQ(kept.size(), 64u);
    EXPECT_FLOAT_EQ(kept[0].score, 0.5f + 0.001f * 62);
    EXPECT_TRUE(std::isnan(kept.back().score));
}

// Scores beyond exp()'s range blend as ordinary ones: the weights depend only on the
// differences between the scores of a cluster.
TEST(FaceBoxNms, BlendingLargeScoresStaysFinite) {
    // exp(800) overflows even a double. At 3e38, adding 1 is lost to rounding, and the sum of two
    // such scores would exceed the float range.
    for (const float offset : {0.f, 800.f, 3e38f}) {
        SCOPED_TRACE(offset);
        std::vector<DetBox> candidates = {Box(0, 0, 9, 9, offset + 1.f), Box(0, 0, 11, 9, offset)};
        std::vector<DetBox> kept;
        FaceBoxNms(candidates, kept, 0.4f, 400, kNmsBlend);
        ASSERT_EQ(kept.size(), 1u);
        const double first = candidates[0].score - candidates[1].score; // 1, or 0 where the float cannot tell
        // For a difference of 1 the better box weighs about 0.731, giving x2 near 9.54. For a
        // difference of 0 both weigh one half and x2 is 10.
        const double weight = std::exp(first) / (std::exp(first) + 1.0);
        EXPECT_NEAR(kept[0].x2, 9 * weight + 11 * (1 - weight), 1e-5);
        EXPECT_TRUE(std::isfinite(kept[0].score));
    }
}

} // namespace
