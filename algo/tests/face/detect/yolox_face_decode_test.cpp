#include "face/detect/yolox_face_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

using testing::SizeIs;

constexpr size_t kCells = 4620;       // 80 x 44 + 40 x 22 + 20 x 11
constexpr size_t kStride16 = 80 * 44; // first cell of stride 16
size_t Cell16(int row, int col) {
    return kStride16 + static_cast<size_t>(40 * row + col);
}

// The network's output for a 352 x 640 input: nothing anywhere.
struct Output {
    Output() : values(kCells * kYoloXRowValues, 0.f) {}
    void Face(size_t cell, std::vector<float> row) {
        std::copy(row.begin(), row.end(), values.begin() + static_cast<std::ptrdiff_t>(kYoloXRowValues * cell));
    }
    std::vector<float> values;
};

YoloXDecodeParam Frame(int width, int height) {
    YoloXDecodeParam param;
    param.scale = static_cast<float>(std::min(352.0 / height, 640.0 / width));
    param.frameWidth = width;
    param.frameHeight = height;
    return param;
}

TEST(YoloXGrid, StrideByStrideRowByRow) {
    const std::vector<GridCell> cells = GenerateGridCells(640, 352);
    ASSERT_THAT(cells, SizeIs(kCells));
    const auto expect = [&](size_t i, int x, int y, int stride) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].x, x);
        EXPECT_EQ(cells[i].y, y);
        EXPECT_EQ(cells[i].stride, stride);
    };
    expect(0, 0, 0, 8);
    expect(1, 1, 0, 8);
    expect(80, 0, 1, 8);
    expect(kStride16, 0, 0, 16);
    expect(kCells - 1, 19, 10, 32);
    EXPECT_THAT(GenerateGridCells(650, 360), SizeIs(81u * 45 + 40 * 22 + 20 * 11)); // partial cells are dropped
}

TEST(YoloXDecode, BoxFromCellAndStride) {
    Output output;
    output.Face(Cell16(10, 20), {0.5f, 0.25f, std::log(2.f), 0.f, 0.9f, 0.5f});

    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloXOutputs(output.values, Frame(640, 352), out));

    ASSERT_THAT(out, SizeIs(1u));
    EXPECT_NEAR(out[0].x1, 20.5 * 16 - 16, 1e-3); // width exp(log 2) * 16
    EXPECT_NEAR(out[0].y1, 10.25 * 16 - 8, 1e-3);
    EXPECT_NEAR(out[0].x2, 20.5 * 16 + 16, 1e-3);
    EXPECT_NEAR(out[0].y2, 10.25 * 16 + 8, 1e-3);
    EXPECT_FLOAT_EQ(out[0].score, 0.45f);
    EXPECT_TRUE(out[0].landmarks.empty());
}

TEST(YoloXDecode, ScoreMustExceedTheThreshold) {
    Output output;
    output.Face(Cell16(2, 2), {0.5f, 0.5f, 0, 0, 1.f, 0.3f});
    output.Face(Cell16(6, 6), {0.5f, 0.5f, 0, 0, 1.f, std::nextafter(0.3f, 1.f)});

    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloXOutputs(output.values, Frame(640, 352), out));
    ASSERT_THAT(out, SizeIs(1u));
    EXPECT_GT(out[0].score, 0.3f);
}

// 1280 x 720 at the top left of 640 x 352: scale min(352 / 720, 640 / 1280).
TEST(YoloXDecode, TopLeftLetterboxBackToTheFrameClipped) {
    Output output;
    // Centre (616, 168), 28 x 16: right edge at 630 in the input, beyond the frame's 1279.
    output.Face(Cell16(10, 38), {0.5f, 0.5f, std::log(28.f / 16.f), 0.f, 1.f, 1.f});
    // Far beyond the right and bottom edges: collapses onto the corner.
    output.Face(Cell16(0, 0), {100.f, 100.f, 0.f, 0.f, 0.9f, 1.f});

    const YoloXDecodeParam frame = Frame(1280, 720);
    EXPECT_FLOAT_EQ(frame.scale, 0.48888889f);
    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloXOutputs(output.values, frame, out));

    ASSERT_THAT(out, SizeIs(2u));
    EXPECT_NEAR(out[0].x1, 602 / frame.scale, 1e-2);
    EXPECT_NEAR(out[0].y1, 160 / frame.scale, 1e-2);
    EXPECT_FLOAT_EQ(out[0].x2, 1279);
    EXPECT_NEAR(out[0].y2, 360, 1e-2);
    EXPECT_FLOAT_EQ(out[1].x1, 1279);
    EXPECT_FLOAT_EQ(out[1].x2, 1279);
    EXPECT_FLOAT_EQ(out[1].y1, 719);
    EXPECT_FLOAT_EQ(out[1].y2, 719);
}

TEST(YoloXDecode, AtInputSizeOnlyClipped) {
    Output output;
    output.Face(kCells - 1, {0.5f, 0.5f, 0.f, 0.f, 1.f, 1.f}); // stride 32 cell (19, 10): 608..640
    output.Face(0, {-1.f, -1.f, 0.f, 0.f, 0.9f, 1.f});         // stride 8 cell (0, 0) moved out: -12..-4

    std::vector<_FaceBox> out;
    ASSERT_TRUE(DecodeYoloXOutputs(output.values, Frame(640, 352), out));

    ASSERT_THAT(out, SizeIs(2u));
    EXPECT_FLOAT_EQ(out[0].x1, 608);
    EXPECT_FLOAT_EQ(out[0].y1, 320);
    EXPECT_FLOAT_EQ(out[0].x2, 639);
    EXPECT_FLOAT_EQ(out[0].y2, 351);
    EXPECT_FLOAT_EQ(out[1].x1, 0);
    EXPECT_FLOAT_EQ(out[1].x2, 0);
}

TEST(YoloXDecode, NoFacesGivesAnEmptyList) {
    Output output;
    std::vector<_FaceBox> out = {_FaceBox{}};
    ASSERT_TRUE(DecodeYoloXOutputs(output.values, Frame(640, 352), out));
    EXPECT_TRUE(out.empty());
}

TEST(YoloXDecode, RefusesAnOutputShorterThanTheGrid) {
    Output output;
    std::vector<_FaceBox> out = {_FaceBox{}};
    const std::span<const float> values(output.values);
    EXPECT_FALSE(DecodeYoloXOutputs(values.first(values.size() - 1), Frame(640, 352), out));
    EXPECT_THAT(out, SizeIs(1u));
}

_FaceBox Box(float x1, float y1, float x2, float y2, float score) {
    return {x1, y1, x2, y2, score, {}};
}

struct NmsCase {
    const char* name;
    std::vector<_FaceBox> sorted;
    std::vector<size_t> survivors;

    friend void PrintTo(const NmsCase& c, std::ostream* os) { *os << c.name; }
};

class YoloXNmsTest : public testing::TestWithParam<NmsCase> {};

TEST_P(YoloXNmsTest, OnTruncatedIntegerRectangles) {
    EXPECT_EQ(NmsSortedBoxes(GetParam().sorted, 0.45f), GetParam().survivors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YoloXNmsTest,
    testing::Values(
        // 29 x 1 rectangles sharing 18 columns: 18 / 40 = 0.45 exactly.
        NmsCase{"overlap_at_threshold", {Box(0, 0, 29, 1, 0.9f), Box(11, 0, 40, 1, 0.8f)}, {0, 1}},
        NmsCase{"overlap_above_threshold", {Box(0, 0, 29, 1, 0.9f), Box(10, 0, 39, 1, 0.8f)}, {0}},
        // In floats 6.9 of 10 columns overlap (above 0.45); truncated at most 6 of 10 do.
        NmsCase{"truncated_widths", {Box(0.9f, 0, 10.9f, 10, 0.9f), Box(4.f, 0, 14.f, 10, 0.8f)}, {0, 1}},
        // Less than a pixel wide: no area, suppresses nothing and is suppressed by nothing.
        NmsCase{
            "narrow_box", {Box(0, 0, 0.5f, 10, 0.9f), Box(0, 0, 10, 10, 0.8f), Box(0, 0, 0.5f, 10, 0.7f)}, {0, 1, 2}},
        // Compared with every earlier survivor, not only the first.
        NmsCase{"every_survivor",
                {Box(0, 0, 10, 10, 0.9f), Box(100, 0, 110, 10, 0.8f), Box(101, 0, 111, 10, 0.7f)},
                {0, 1}},
        NmsCase{"empty", {}, {}}),
    [](const testing::TestParamInfo<NmsCase>& info) { return std::string(info.param.name); });

TEST(YoloXSort, QuicksortOrdersByFallingScore) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(0, 9);
    std::vector<_FaceBox> boxes;
    for (int i = 0; i < 500; ++i)
        boxes.push_back(Box(static_cast<float>(i), 0, 0, 0, 0.1f * static_cast<float>(tenths(random))));
    std::vector<float> expected;
    for (const _FaceBox& box : boxes)
        expected.push_back(box.score);
    std::sort(expected.rbegin(), expected.rend());

    SortByScore(boxes, 0, static_cast<int>(boxes.size()) - 1);

    std::vector<float> scores;
    for (const _FaceBox& box : boxes)
        scores.push_back(box.score);
    EXPECT_EQ(scores, expected);
}

// Non-finite candidates are dropped before suppression: NaN would pass the clipping.
TEST(YoloXDecode, NonFiniteCandidatesAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> row;
    };
    for (const Case& c :
         {Case{"NaN centre", {nan, 0, 0, 0, 0.9f, 0.9f}}, Case{"NaN size", {0, 0, 0, nan, 0.9f, 0.9f}},
          Case{"overflowing size", {0, 0, 100.f, 0, 0.9f, 0.9f}}, Case{"infinite score", {0, 0, 0, 0, inf, 0.9f}}}) {
        SCOPED_TRACE(c.what);
        Output output;
        output.Face(Cell16(10, 20), {0.5f, 0.25f, std::log(2.f), 0.f, 0.9f, 0.5f});
        output.Face(Cell16(2, 2), c.row);
        std::vector<_FaceBox> out;
        ASSERT_TRUE(DecodeYoloXOutputs(output.values, Frame(640, 352), out));
        ASSERT_THAT(out, SizeIs(1u));
        EXPECT_FLOAT_EQ(out[0].score, 0.45f);
        EXPECT_NEAR(out[0].x1, 20.5 * 16 - 16, 1e-3);
    }
}

} // namespace
