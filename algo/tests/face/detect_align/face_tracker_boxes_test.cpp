// The boxes carried to the next frame: their smoothing against the boxes that
// entered the frame, and the limit on the number of faces.
#include "faceda_test_support.h"

#include "face/detect_align/face_tracker.h"

#include <gmock/gmock.h>

namespace faceda_test {
namespace {

TEST(SmoothBoxes, OverlappingBoxMovesSevenTenthsBack) {
    _FaceBox moved = Box(0, 0, 100, 100, 0.4f);
    moved.landmarks = {{1, 2}};
    std::vector<_FaceBox> boxes{moved};
    SmoothBoxes({Box(10, 0, 110, 100, 0.9f)}, boxes, 0.5f, 0.3f);
    EXPECT_BOX(boxes[0], 7, 0, 107, 100);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.4f);
    EXPECT_EQ(boxes[0].landmarks, moved.landmarks);
}

TEST(SmoothBoxes, OnlyBoxesOverlappingMoreThanTheThresholdMove) {
    std::vector<_FaceBox> boxes{Box(0, 0, 100, 100), Box(200, 0, 300, 100), Box(500, 500, 510, 510)};
    // The first old box overlapping enough serves, and serves more than one new box;
    // touching boxes do not overlap.
    const std::vector<_FaceBox> old{Box(100, 0, 200, 100), Box(10, 0, 110, 100), Box(0, 0, 100, 100),
                                    Box(210, 0, 310, 100)};
    std::vector<_FaceBox> twice{boxes[0], boxes[0]};
    SmoothBoxes(old, boxes, 0.5f, 0.3f);
    EXPECT_BOX(boxes[0], 7, 0, 107, 100);
    EXPECT_BOX(boxes[1], 207, 0, 307, 100);
    EXPECT_BOX(boxes[2], 500, 500, 510, 510);

    SmoothBoxes(old, twice, 0.5f, 0.3f);
    EXPECT_BOX(twice[0], 7, 0, 107, 100);
    EXPECT_BOX(twice[1], 7, 0, 107, 100);
}

TEST(SmoothBoxes, NothingHappensWithoutOldBoxes) {
    std::vector<_FaceBox> boxes{Box(1, 2, 3, 4)};
    SmoothBoxes({}, boxes, 0.5f, 0.3f);
    EXPECT_BOX(boxes[0], 1, 2, 3, 4);
}

// Twelve boxes of distinct sizes; the two smallest are the fourth and the ninth.
std::vector<_FaceBox> TwelveBoxes() {
    const float sides[] = {30, 40, 50, 5, 60, 70, 80, 90, 6, 100, 110, 120};
    std::vector<_FaceBox> boxes;
    for (size_t i = 0; i < 12; ++i)
        boxes.push_back(Box(10.f * i, 0, 10.f * i + sides[i], sides[i], 0.01f * i));
    return boxes;
}

std::vector<float> Scores(const std::vector<_FaceBox>& boxes) {
    std::vector<float> scores;
    for (const _FaceBox& box : boxes)
        scores.push_back(box.score);
    return scores;
}

TEST(KeepLargestFaces, DropsTheSmallestAndKeepsTheOrder) {
    std::vector<_FaceBox> boxes = TwelveBoxes();
    KeepLargestFaces(boxes, 10);
    std::vector<float> expected = Scores(TwelveBoxes());
    expected.erase(expected.begin() + 8);
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(Scores(boxes), expected);
}

TEST(KeepLargestFaces, OfEqualSmallestTheFirstGoes) {
    std::vector<_FaceBox> boxes{Box(0, 0, 10, 10, 0.1f), Box(0, 0, 20, 20, 0.2f), Box(0, 0, 10, 10, 0.3f)};
    KeepLargestFaces(boxes, 2);
    EXPECT_EQ(Scores(boxes), (std::vector<float>{0.2f, 0.3f}));
}

TEST(KeepLargestFaces, LimitAboveHundredKeepsAll) {
    std::vector<_FaceBox> boxes;
    for (int i = 0; i < 120; ++i)
        boxes.push_back(Box(0, 0, 1.f + i, 1.f + i, 0.001f * i));
    const std::vector<float> all = Scores(boxes);
    KeepLargestFaces(boxes, 101);
    EXPECT_EQ(Scores(boxes), all);
    KeepLargestFaces(boxes, 100);
    EXPECT_EQ(boxes.size(), 100u);
    EXPECT_FLOAT_EQ(boxes.front().score, 0.001f * 20);
}

} // namespace
} // namespace faceda_test
