/*
 * Checks the three pure steps behind the YOLOv7 face detector: decoding one output head,
 * suppressing overlaps and mapping boxes from the letterboxed input to the frame. Head builds a
 * synthetic output buffer in the decoder's memory layout, and tests write logits into single cells
 * of it. Because thresholds are tested at equality, the logit helpers search for floats whose
 * sigmoid hits a value exactly or falls just short of it.
 */
#include "face/detect/yolov7_face_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using testing::SizeIs;

// The form of the expression matters: the helpers below compare its rounded result bit for bit, so
// a mathematically equal variant could move a logit to the other side of a threshold.
float Sigmoid(float v) {
    return 1.f / (std::exp(-v) + 1.f);
}

// A logit whose sigmoid, in the decoder's single precision, is exactly p.
float ExactLogit(float p) {
    // The closed formula may be off by a few float steps, so the loop walks to neighbouring floats
    // in the direction of p. It stops after 200 steps, and the check below fails the test if p
    // wasn't reached.
    float v = std::log(p / (1.f - p));
    for (int step = 0; step < 200 && Sigmoid(v) != p; ++step)
        v = std::nextafter(v, Sigmoid(v) < p ? 100.f : -100.f);
    EXPECT_EQ(Sigmoid(v), p);
    return v;
}

// The largest logit whose sigmoid falls short of p.
float LogitBelow(float p) {
    float v = ExactLogit(p);
    // Several neighbouring logits can round to the same sigmoid, so one step down may not be
    // enough.
    while (Sigmoid(v) >= p)
        v = std::nextafter(v, -100.f);
    return v;
}

constexpr float kOff = -20.f; // objectness of nothing
// exp(-20) is about 2e-9, which vanishes when added to 1 in single precision.
constexpr float kSure = 20.f; // a sigmoid of exactly 1

// Three width and height pairs in pixels: 15 x 19, 23 x 30 and 39 x 52.
const std::vector<int32_t> kAnchors16 = {15, 19, 23, 30, 39, 52};

// One head of gridHeight x gridWidth cells and three anchors, all empty.
struct Head {
    Head(int gridHeight, int gridWidth, int stride)
        : values(static_cast<size_t>(YoloV7HeadSize(3, gridHeight, gridWidth)), 0.f), ny(gridHeight), nx(gridWidth),
          stride(stride) {
        // A logit of zero would mean an objectness of 0.5, so empty cells need an explicit
        // negative value.
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < ny * nx; ++c)
                Plane(a, 4, c) = kOff;
    }
    float& Plane(int anchor, int plane, int cell) {
        // Values are ordered by anchor, then plane, then row and column. With 21 planes per
        // anchor, anchor 1, plane 4, cell (3, 3) of a 20 x 20 grid is (21 + 4) * 400 + 63 = 10063.
        return values[static_cast<size_t>((anchor * kYoloV7PlanesPerAnchor + plane) * ny * nx + cell)];
    }
    // A face at (row, col) of the anchor: objectness and class logits, box planes.
    void Face(int anchor, int row, int col, float obj, float cls, std::vector<float> box = {0, 0, 0, 0}) {
        const int cell = row * nx + col;
        for (int k = 0; k < 4; ++k)
            Plane(anchor, k, cell) = box[static_cast<size_t>(k)];
        Plane(anchor, 4, cell) = obj;
        Plane(anchor, 5, cell) = cls;
    }
    // The view's data refers to this object's values, so the Head must outlive it.
    YoloV7Head View(const std::vector<int32_t>& anchors = kAnchors16) const {
        return {values, ny, nx, stride, anchors};
    }

    // Declared first and thus initialised first, which is why the constructor sizes it from its
    // parameters and not from ny and nx.
    std::vector<float> values;
    int ny, nx, stride;
};

TEST(YoloV7Decode, ThresholdsAreInclusive) {
    Head head(20, 20, 16);
    const float sixTenths = ExactLogit(0.6f);
    head.Face(0, 1, 1, sixTenths, kSure);        // objectness 0.6, score 0.6
    // With kSure as class logit the score is also just under 0.6. In the second run below that
    // passes the score threshold of 0.5, so it is the objectness threshold that keeps this face
    // out.
    head.Face(0, 2, 2, LogitBelow(0.6f), kSure); // objectness just below
    head.Face(1, 3, 3, kSure, ExactLogit(0.5f)); // score 0.5

    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloV7Head(head.View(), 0.6f, 0.6f, out));
    ASSERT_THAT(out, SizeIs(1u));
    EXPECT_FLOAT_EQ(out[0].score, 0.6f);

    // Emptied so that the count covers the second run alone.
    out.clear();
    ASSERT_TRUE(DecodeYoloV7Head(head.View(), 0.6f, 0.5f, out));
    ASSERT_THAT(out, SizeIs(2u));
    EXPECT_FLOAT_EQ(out[1].score, 0.5f); // anchor 1 after anchor 0
}

TEST(YoloV7Decode, BoxesFromCellStrideAndAnchor) {
    Head head(20, 20, 16);
    // sigmoid 0.5: centre of the cell, the anchor's own size.
    head.Face(0, 8, 5, kSure, kSure);
    // sigmoid 0.75: one stride further, 2.25 times the anchor.
    const float threeQuarters = ExactLogit(0.75f);
    // The centre is (2 * 0.75 - 0.5 + 2) * 16 = 48 in x and 32 in y. The width is (2 * 0.75)^2 *
    // 39 = 87.75, while the zero in the last plane keeps the anchor's height of 52.
    head.Face(2, 1, 2, kSure, kSure, {threeQuarters, threeQuarters, threeQuarters, 0});
    for (int l = 0; l < kYoloV7Landmarks; ++l) {
        // Each landmark takes three planes from plane 6 on, x and y first. Point 1 has x = (2 *
        // 0.25 - 0.5 + 5) * 16 = 80.
        head.Plane(0, 6 + 3 * l, 8 * 20 + 5) = 0.25f * static_cast<float>(l); // raw, no sigmoid
        head.Plane(0, 7 + 3 * l, 8 * 20 + 5) = 0.5f;
    }

    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloV7Head(head.View(), 0.6f, 0.25f, out));

    ASSERT_THAT(out, SizeIs(2u));
    EXPECT_NEAR(out[0].x1, 88 - 7.5, 1e-4);
    EXPECT_NEAR(out[0].y1, 136 - 9.5, 1e-4);
    EXPECT_NEAR(out[0].x2, 88 + 7.5, 1e-4);
    EXPECT_NEAR(out[0].y2, 136 + 9.5, 1e-4);
    ASSERT_THAT(out[0].landmarks, SizeIs(5u));
    for (int l = 0; l < kYoloV7Landmarks; ++l) {
        EXPECT_NEAR(out[0].landmarks[static_cast<size_t>(l)].x, (0.5 * l - 0.5 + 5) * 16, 1e-4);
        EXPECT_NEAR(out[0].landmarks[static_cast<size_t>(l)].y, (0.5 + 8) * 16, 1e-4);
    }
    EXPECT_NEAR(out[1].x1, (2 + 1) * 16 - 2.25 * 39 / 2, 1e-3);
    EXPECT_NEAR(out[1].x2, (2 + 1) * 16 + 2.25 * 39 / 2, 1e-3);
    EXPECT_NEAR(out[1].y1, (1 + 1) * 16 - 52 / 2.0, 1e-3);
    EXPECT_THAT(out[1].landmarks, SizeIs(5u));
}

TEST(YoloV7Decode, RefusesAShortBuffer) {
    Head head(20, 20, 16);
    std::vector<_FaceBox> out;
    YoloV7Head view = head.View();
    // One float less than the 63 * 400 = 25200 that the grid needs.
    view.data = view.data.first(view.data.size() - 1);
    EXPECT_FALSE(DecodeYoloV7Head(view, 0.6f, 0.25f, out));
    EXPECT_THAT(out, SizeIs(0u));
}

_FaceBox Box(float x1, float y1, float x2, float y2, float score) {
    return {x1, y1, x2, y2, score, {}};
}

struct NmsCase {
    const char* name;
    std::vector<_FaceBox> boxes;
    std::vector<float> survivors;

    // Lets googletest print a failing case by its name.
    friend void PrintTo(const NmsCase& c, std::ostream* os) { *os << c.name; }
};

class YoloV7NmsTest : public testing::TestWithParam<NmsCase> {};

TEST_P(YoloV7NmsTest, RemovesOverlapsFromHalfUp) {
    std::vector<_FaceBox> boxes = GetParam().boxes;
    YoloV7Nms(boxes, 0.5f);
    std::vector<float> scores;
    // Scores differ within each case and so identify the boxes; comparing the whole list also
    // fixes the order, highest score first, whatever the input order was.
    for (const _FaceBox& box : boxes)
        scores.push_back(box.score);
    EXPECT_EQ(scores, GetParam().survivors);
}

// In "chain" neighbours share 7 x 10 pixels, 70 / 130 = 0.54, while the outer two share 40 / 160 =
// 0.25. The middle box falls to the first one and so can't remove the third. The names also become
// test name suffixes, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, YoloV7NmsTest,
    testing::Values(
        // Areas count both edges: 10 x 10 and 5 x 10 pixels, overlap 50 / 100.
        NmsCase{"overlap_exactly_half", {Box(0, 0, 4, 9, 0.8f), Box(0, 0, 9, 9, 0.9f)}, {0.9f}},
        NmsCase{"overlap_below_half", {Box(0, 0, 3, 9, 0.8f), Box(0, 0, 9, 9, 0.9f)}, {0.9f, 0.8f}},
        NmsCase{"apart", {Box(20, 0, 29, 9, 0.7f), Box(0, 0, 9, 9, 0.9f)}, {0.9f, 0.7f}},
        // A removed box removes nothing itself.
        NmsCase{"chain", {Box(0, 0, 9, 9, 0.9f), Box(3, 0, 12, 9, 0.8f), Box(6, 0, 15, 9, 0.7f)}, {0.9f, 0.7f}},
        NmsCase{"empty", {}, {}}),
    [](const testing::TestParamInfo<NmsCase>& info) { return std::string(info.param.name); });

// A 1280 x 720 frame letterboxed into 320 x 320: scale 0.25, picture rows 70 to 249.
TEST(YoloV7Map, CentredLetterboxBackToTheFrameUnclipped) {
    std::vector<_FaceBox> boxes = {Box(160, 128, 176, 144, 0.9f), Box(-4, 60, 330, 70, 0.8f)};
    boxes[0].landmarks = {{152, 120}, {168, 136}, {160, 128}, {152, 136}, {168, 136}};
    // The offset comes off before the division by the scale: y1 is (128 - 70) / 0.25 = 232, while
    // x has no offset, so x1 is 160 / 0.25 = 640.
    MapYoloV7Boxes(boxes, {0.25f, 0.25f, 0, 70});

    EXPECT_FLOAT_EQ(boxes[0].x1, 640);
    EXPECT_FLOAT_EQ(boxes[0].y1, 232);
    EXPECT_FLOAT_EQ(boxes[0].x2, 704);
    EXPECT_FLOAT_EQ(boxes[0].y2, 296);
    EXPECT_EQ(boxes[0].landmarks[0], cv::Point2f(608, 200));
    EXPECT_EQ(boxes[0].landmarks[4], cv::Point2f(672, 264));
    EXPECT_FLOAT_EQ(boxes[1].x1, -16); // nothing is clipped
    EXPECT_FLOAT_EQ(boxes[1].y1, -40);
    EXPECT_FLOAT_EQ(boxes[1].x2, 1320);
    EXPECT_FLOAT_EQ(boxes[1].y2, 0); // the picture's top edge
}

TEST(YoloV7Decode, NonFiniteCandidatesAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (size_t plane = 0; plane < 4; ++plane) {
        SCOPED_TRACE(plane);
        Head head(20, 20, 16);
        head.Face(0, 8, 5, kSure, kSure);
        std::vector<float> box = {0, 0, 0, 0};
        // One box plane at a time, so each of the four has to be caught by itself. The call still
        // succeeds, and the finite face on anchor 0 must survive.
        box[plane] = nan;
        head.Face(1, 2, 2, kSure, kSure, box);
        std::vector<_FaceBox> out;
        ASSERT_TRUE(DecodeYoloV7Head(head.View(), 0.6f, 0.25f, out));
        ASSERT_THAT(out, SizeIs(1u));
        EXPECT_NEAR(out[0].x1, 88 - 7.5, 1e-4);
    }
}

} // namespace
