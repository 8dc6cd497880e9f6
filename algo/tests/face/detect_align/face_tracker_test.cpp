// The landmark tracker: matching faces to the previous frame's, steadying matched
// landmarks, and the overlap measure it matches by.
#include "faceda_test_support.h"

#include "face/detect_align/face_tracker.h"

#include <gmock/gmock.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace faceda_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SmoothCase {
    const char* name;
    cv::Point2f previous;
    cv::Point2f current;
    cv::Point2f expected;
};

class SmoothLandmarksTest : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothLandmarksTest, KeepsSmallMovesAndHalvesLargeOnes) {
    const SmoothCase& c = GetParam();
    std::vector<cv::Point2f> current{c.current};
    SmoothLandmarks(current, {c.previous}, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(current[0].x, c.expected.x);
    EXPECT_FLOAT_EQ(current[0].y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Moves, SmoothLandmarksTest,
                         ::testing::Values(SmoothCase{"Still", {50, 60}, {50, 60}, {50, 60}},
                                           SmoothCase{"Jitter", {50, 60}, {51.2f, 58.9f}, {50, 60}},
                                           SmoothCase{"JustBelowThreshold", {50, 60}, {51.99f, 60}, {50, 60}},
                                           // Not below the threshold: moved half way.
                                           SmoothCase{"AtThreshold", {50, 60}, {52, 60}, {51, 60}},
                                           SmoothCase{"FourAlongX", {50, 60}, {54, 60}, {52, 60}},
                                           SmoothCase{"Diagonal", {10, 10}, {13, 14}, {11.5f, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothLandmarksSizes, SetsOfDifferentSizesStayAsAligned) {
    algo_test::TestLog().clear();
    std::vector<cv::Point2f> current{{10, 10}, {20, 20}, {30, 30}};
    const std::vector<cv::Point2f> aligned = current;
    SmoothLandmarks(current, {{10.5f, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}, 0.5f, 2.0f);
    EXPECT_EQ(current, aligned);
    EXPECT_EQ(Records(plog::warning).size(), 1u);

    SmoothLandmarks(current, {}, 0.5f, 2.0f);
    EXPECT_EQ(current, aligned);
}

struct IoUCase {
    const char* name;
    cv::Rect a;
    cv::Rect b;
    float expected;
};

class RectIoUTest : public ::testing::TestWithParam<IoUCase> {};

TEST_P(RectIoUTest, IsIntersectionOverUnionWithoutTheExtraPixel) {
    const IoUCase& c = GetParam();
    const float iou = RectIoU(c.a, c.b);
    EXPECT_FALSE(std::isnan(iou));
    EXPECT_FLOAT_EQ(iou, c.expected);
    // The same box corners as float boxes give the same overlap.
    const _FaceBox a = Box(c.a.x, c.a.y, c.a.x + c.a.width, c.a.y + c.a.height);
    const _FaceBox b = Box(c.b.x, c.b.y, c.b.x + c.b.width, c.b.y + c.b.height);
    EXPECT_FLOAT_EQ(BoxIoU(a, b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rects, RectIoUTest,
                         ::testing::Values(IoUCase{"HalfShifted", {0, 0, 10, 10}, {5, 0, 10, 10}, 1.f / 3.f},
                                           IoUCase{"Same", {3, 4, 10, 20}, {3, 4, 10, 20}, 1.f},
                                           IoUCase{"Inside", {0, 0, 10, 10}, {0, 0, 5, 10}, 0.5f},
                                           IoUCase{"Touching", {0, 0, 10, 10}, {10, 0, 10, 10}, 0.f},
                                           IoUCase{"TouchingCorner", {0, 0, 10, 10}, {10, 10, 10, 10}, 0.f},
                                           IoUCase{"Apart", {0, 0, 10, 10}, {50, 50, 10, 10}, 0.f},
                                           IoUCase{"BothEmpty", {5, 5, 0, 0}, {5, 5, 0, 0}, 0.f},
                                           IoUCase{"OneEmpty", {5, 5, 0, 0}, {0, 0, 10, 10}, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxIoU, BoxesThatAreNotNumbersOverlapNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(BoxIoU(Box(nan, 0, 10, 10), Box(0, 0, 10, 10)), 0.f);
    EXPECT_EQ(BoxIoU(Box(0, 0, 0, 0), Box(0, 0, 0, 0)), 0.f);
    EXPECT_NEAR(BoxIoU(Box(0, 0, 100, 100), Box(10, 0, 110, 100)), 90.f / 110.f, 1e-6f);
}

class FaceTrackerTest : public algo_test::LoggedTest {
protected:
    FaceTracker m_tracker{2.0f, 0.5f, 0.5f};
};

TEST_F(FaceTrackerTest, FirstCallGivesTheLandmarkRectanglesWithTheDetectionScores) {
    const std::vector<_FaceInfo> faces{FaceWith(FivePoints({200, 100, 100, 60}), 0.75f),
                                       FaceWith(FivePoints({10.5f, 20.5f, 30, 30}), 0.5f)};
    std::vector<_FaceBox> boxes{Box(1, 1, 2, 2)};
    m_tracker.Track(faces, boxes);

    ASSERT_EQ(boxes.size(), 2u);
    // cv::boundingRect of points: floor of the extremes, plus one pixel.
    EXPECT_BOX(boxes[0], 200, 100, 301, 161);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.75f);
    EXPECT_THAT(boxes[0].landmarks, IsEmpty());
    EXPECT_BOX(boxes[1], 10, 20, 41, 51);
    EXPECT_FLOAT_EQ(boxes[1].score, 0.5f);
    EXPECT_THAT(m_tracker.PrevRects(), ElementsAre(cv::Rect(200, 100, 101, 61), cv::Rect(10, 20, 31, 31)));
}

TEST_F(FaceTrackerTest, MatchedFaceKeepsJitteredPointsAndHalvesRealMoves) {
    std::vector<_FaceBox> boxes;
    const std::vector<cv::Point2f> before = FivePoints({200, 100, 100, 100});
    m_tracker.Track({FaceWith(before)}, boxes);

    // Every point jitters by one pixel, except the last, which moves 4 pixels along x.
    std::vector<cv::Point2f> now = before;
    for (cv::Point2f& point : now)
        point += cv::Point2f(1, -1);
    now[4] = before[4] + cv::Point2f(4, 0);
    const std::vector<_FaceInfo> faces{FaceWith(now, 0.6f)};
    m_tracker.Track(faces, boxes);

    std::vector<cv::Point2f> expected = before;
    expected[4] = before[4] + cv::Point2f(2, 0);
    EXPECT_EQ(m_tracker.PrevFaces().at(0).landmarks, expected);
    // The caller's faces stay as aligned; the rectangle is recorded before smoothing.
    EXPECT_EQ(faces[0].landmarks, now);
    EXPECT_THAT(m_tracker.PrevRects(), ElementsAre(cv::boundingRect(now)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_BOX(boxes[0], 200, 100, 303, 201);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.6f);
}

TEST_F(FaceTrackerTest, FaceOverlappingTooLittleKeepsItsLandmarks) {
    std::vector<_FaceBox> boxes;
    m_tracker.Track({FaceWith(FivePoints({0, 0, 9, 9}))}, boxes);
    // Rectangles (0, 0, 10, 10) and (5, 0, 10, 10): one third, not above a half.
    const std::vector<cv::Point2f> shifted = FivePoints({5, 0, 9, 9});
    m_tracker.Track({FaceWith(shifted)}, boxes);
    EXPECT_EQ(m_tracker.PrevFaces().at(0).landmarks, shifted);
    EXPECT_BOX(boxes[0], 5, 0, 15, 10);
}

TEST_F(FaceTrackerTest, EachPreviousFaceServesOneFaceOnly) {
    std::vector<_FaceBox> boxes;
    const std::vector<cv::Point2f> before = FivePoints({100, 100, 50, 50});
    m_tracker.Track({FaceWith(before)}, boxes);

    // Two faces close to the one before: only the first is steadied; the previous
    // face matched by nothing else is dropped.
    std::vector<cv::Point2f> first = before;
    std::vector<cv::Point2f> second = before;
    for (cv::Point2f& point : first)
        point += cv::Point2f(1, 0);
    for (cv::Point2f& point : second)
        point += cv::Point2f(0, 1);
    m_tracker.Track({FaceWith(first), FaceWith(second)}, boxes);
    ASSERT_EQ(m_tracker.PrevFaces().size(), 2u);
    EXPECT_EQ(m_tracker.PrevFaces()[0].landmarks, before);
    EXPECT_EQ(m_tracker.PrevFaces()[1].landmarks, second);

    // One face now: the state keeps one face.
    m_tracker.Track({FaceWith(second)}, boxes);
    EXPECT_EQ(m_tracker.PrevFaces().size(), 1u);
    EXPECT_EQ(boxes.size(), 1u);
}

// A face that matches nothing still uses up previous face #0, so a face near that
// one later in the list is not steadied, while one near previous face #1 is.
TEST_F(FaceTrackerTest, UnmatchedFaceUsesUpTheFirstPreviousFace) {
    std::vector<_FaceBox> boxes;
    const std::vector<cv::Point2f> a = FivePoints({100, 100, 50, 50});
    const std::vector<cv::Point2f> b = FivePoints({400, 100, 50, 50});
    m_tracker.Track({FaceWith(a), FaceWith(b)}, boxes);

    const auto jittered = [](std::vector<cv::Point2f> points) {
        for (cv::Point2f& point : points)
            point += cv::Point2f(1, 0);
        return points;
    };
    const std::vector<cv::Point2f> newcomer = FivePoints({700, 300, 50, 50});
    m_tracker.Track({FaceWith(newcomer), FaceWith(jittered(a)), FaceWith(jittered(b))}, boxes);
    ASSERT_EQ(m_tracker.PrevFaces().size(), 3u);
    EXPECT_EQ(m_tracker.PrevFaces()[0].landmarks, newcomer);
    EXPECT_EQ(m_tracker.PrevFaces()[1].landmarks, jittered(a));
    EXPECT_EQ(m_tracker.PrevFaces()[2].landmarks, b);
}

TEST_F(FaceTrackerTest, ChangedLandmarkCountIsNotSmoothed) {
    std::vector<_FaceBox> boxes;
    m_tracker.Track({FaceWith(FivePoints({100, 100, 50, 50}))}, boxes);
    std::vector<cv::Point2f> many = FivePoints({100.5f, 100.5f, 50, 50});
    many.insert(many.end(), {{110.5f, 110.5f}, {120.5f, 120.5f}});
    m_tracker.Track({FaceWith(many)}, boxes);
    EXPECT_EQ(m_tracker.PrevFaces().at(0).landmarks, many);
    EXPECT_BOX(boxes[0], 100, 100, 151, 151);
}

TEST_F(FaceTrackerTest, NoFacesForgetsThePreviousOnes) {
    std::vector<_FaceBox> boxes;
    m_tracker.Track({FaceWith(FivePoints({100, 100, 50, 50}))}, boxes);
    m_tracker.Track({}, boxes);
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_THAT(m_tracker.PrevFaces(), IsEmpty());
    // Nothing to match against: the next face's box is its own rectangle.
    const std::vector<cv::Point2f> moved = FivePoints({100.5f, 100, 50, 50});
    m_tracker.Track({FaceWith(moved)}, boxes);
    EXPECT_EQ(m_tracker.PrevFaces().at(0).landmarks, moved);
}

} // namespace
} // namespace faceda_test
