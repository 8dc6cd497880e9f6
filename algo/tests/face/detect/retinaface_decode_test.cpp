/*
 * Checks the way from raw Retinaface outputs to faces in frame pixels. Anchors are generated for
 * an input size, DecodeRetinaCandidates turns the rows that reach the threshold into boxes, and
 * RetinaFacesFromCandidates suppresses overlaps, clamps corners and limits the count. Anchors and
 * output rows correspond by index, so the order of the anchors is as binding as their values. Most
 * tests fill zeroed buffers with one or two faces at chosen anchors and compare against positions
 * worked out by hand.
 */
#include "face/detect/retinaface_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using testing::SizeIs;

// Output buffers for every anchor: background everywhere until a test sets a face.
struct Outputs {
    // In the initialisers landmarkValues means the parameter, not the member, which is declared
    // last and not yet set when the vectors are sized.
    explicit Outputs(size_t anchors, size_t landmarkValues = 10)
        : bbox(4 * anchors, 0.f), conf(2 * anchors, 0.f), landmarks(landmarkValues * anchors, 0.f),
          landmarkValues(landmarkValues) {}

    // Each anchor owns two scores, background then face, so anchor 100 has its face score at
    // conf[201]. Shorter lists leave the rest of the row at zero. Longer ones would spill into the
    // next anchor's row, as nothing checks their length.
    void Face(size_t anchor, float score, std::vector<float> offsets = {0, 0, 0, 0}, std::vector<float> points = {}) {
        conf[2 * anchor + 1] = score;
        std::copy(offsets.begin(), offsets.end(), bbox.begin() + 4 * anchor);
        std::copy(points.begin(), points.end(), landmarks.begin() + landmarkValues * anchor);
    }
    RetinaOutputs View() const { return {bbox, conf, landmarks, landmarkValues}; }

    std::vector<float> bbox, conf, landmarks;
    size_t landmarkValues;
};

// The offsets that shrink the 64-pixel prior of step 16 onto its 16-pixel cell.
const float kShrink = 5.f * std::log(0.25f);
// Anchor of step 16, minimum size 64, at (row, column) for a 352 x 640 input.
size_t Step16Anchor(int row, int col) {
    // Skips the 44 * 80 * 2 = 7040 priors of step 8, then counts 40 cells per row with two priors
    // each, the smaller first. Cell (10, 20) gives 7040 + 2 * 420 = 7880.
    return 44 * 80 * 2 + 2 * (40 * row + col);
}

std::vector<_FaceBox> Faces(const std::vector<RetinaAnchor>& anchors, const Outputs& outputs, float threshold,
                            int width, int height) {
    std::vector<DetBox> candidates;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(DecodeRetinaCandidates(anchors, outputs.View(), threshold, width, height, candidates));
    std::vector<_FaceBox> faces;
    RetinaFacesFromCandidates(candidates, {}, width, height, faces);
    return faces;
}

// A 352 x 640 input has 44 * 80 cells at step 8, 22 * 40 at step 16 and 11 * 20 at step 32. That
// makes 4620 cells, and with two sizes each 9240 anchors.
TEST(RetinaAnchors, ThreeLevelsOfTwoSizesInRowOrder) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    ASSERT_THAT(anchors, SizeIs(9240u));
    const auto expect = [&](size_t i, float cx, float cy, float w, float h) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(anchors[i].cx, cx);
        EXPECT_FLOAT_EQ(anchors[i].cy, cy);
        EXPECT_FLOAT_EQ(anchors[i].w, w);
        EXPECT_FLOAT_EQ(anchors[i].h, h);
    };
    // Centres lie in the middle of a cell and everything is divided by the input size: half of
    // step 8 is 4. The size index runs fastest, then the column, then the row, then the level.
    expect(0, 4.f / 640, 4.f / 352, 16.f / 640, 16.f / 352);
    expect(1, 4.f / 640, 4.f / 352, 32.f / 640, 32.f / 352);
    expect(2, 12.f / 640, 4.f / 352, 16.f / 640, 16.f / 352);
    expect(2 * 80, 4.f / 640, 12.f / 352, 16.f / 640, 16.f / 352);
    expect(7040, 8.f / 640, 8.f / 352, 64.f / 640, 64.f / 352);
    // The last cell of step 32 is row 10, column 19, so its centre is 19.5 * 32 = 624 and 10.5 *
    // 32 = 336.
    expect(9239, 624.f / 640, 336.f / 352, 512.f / 640, 512.f / 352);
}

TEST(RetinaAnchors, PartialCellsRoundUp) {
    // 360 / 16 = 22.5 becomes 23 rows and 360 / 32 = 11.25 becomes 12. Rounding down would leave
    // fewer anchors than the expected 9520.
    EXPECT_THAT(GenerateRetinaAnchors(360, 640), SizeIs(45u * 80 * 2 + 23 * 40 * 2 + 12 * 20 * 2));
}

TEST(RetinaDecode, VarianceOffsetsOnTheAnchor) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size());
    const size_t i = Step16Anchor(10, 20); // centre (328, 168), prior 64 x 64
    // Distinct values with mixed signs, so swapped axes or a mix-up of centre and size offsets
    // would show.
    outputs.Face(i, 0.9f, {1.f, -2.f, 0.5f, -0.5f}, {1, 1, -1, 0, 0, 0, 2, -3, 0.5f, 0.5f});

    std::vector<DetBox> candidates;
    ASSERT_TRUE(DecodeRetinaCandidates(anchors, outputs.View(), 0.5f, 640, 352, candidates));

    ASSERT_THAT(candidates, SizeIs(1u));
    const DetBox& box = candidates[0];
    // Centre offsets count in tenths of the prior's size, which moves the centre to (334.4,
    // 155.2). Size offsets pass through exp(0.2 * offset), so zero leaves the prior's size
    // unchanged.
    const double cx = 328 + 0.1 * 1 * 64, cy = 168 + 0.1 * -2 * 64;
    const double w = std::exp(0.2 * 0.5) * 64, h = std::exp(0.2 * -0.5) * 64;
    EXPECT_NEAR(box.x1, cx - w / 2, 1e-3);
    EXPECT_NEAR(box.y1, cy - h / 2, 1e-3);
    EXPECT_NEAR(box.x2, cx + w / 2, 1e-3);
    EXPECT_NEAR(box.y2, cy + h / 2, 1e-3);
    EXPECT_FLOAT_EQ(box.score, 0.9f);
    ASSERT_THAT(box.landmarks, SizeIs(5u));
    // Points use the same factor 0.1 and the prior's centre, not the decoded box's centre: 328 +
    // 0.1 * 1 * 64 = 334.4.
    EXPECT_NEAR(box.landmarks[0].x, 328 + 6.4, 1e-3);
    EXPECT_NEAR(box.landmarks[0].y, 168 + 6.4, 1e-3);
    EXPECT_NEAR(box.landmarks[3].x, 328 + 12.8, 1e-3);
    EXPECT_NEAR(box.landmarks[3].y, 168 - 19.2, 1e-3);
    EXPECT_STREQ(box.label, "face");
    EXPECT_EQ(box.classId, 1);
    EXPECT_TRUE(box.valid);
}

TEST(RetinaDecode, ScoreEqualToTheThresholdIsKept) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size());
    outputs.Face(100, 0.5f);
    // The closest float below the threshold, which shows that the comparison has no tolerance.
    outputs.Face(5000, std::nextafter(0.5f, 0.f));
    // A NaN score must not get through either, so the test cannot be written as "skip when below",
    // which is false for NaN.
    outputs.Face(6000, std::numeric_limits<float>::quiet_NaN());

    std::vector<DetBox> candidates;
    ASSERT_TRUE(DecodeRetinaCandidates(anchors, outputs.View(), 0.5f, 640, 352, candidates));
    ASSERT_THAT(candidates, SizeIs(1u));
    EXPECT_FLOAT_EQ(candidates[0].score, 0.5f);
}

// The frame is stretched onto the input, so normalised boxes scale by the frame's size.
TEST(RetinaDecode, BoxesFollowTheFrameSize) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size());
    // kShrink undoes the factor 0.2, so the scale is 0.25 and 64 pixels become 16: the box spans
    // 320 to 336 and 160 to 176. The point offset -1.25 * 0.1 * 64 = -8 puts the point on the
    // box's top left corner.
    outputs.Face(Step16Anchor(10, 20), 0.95f, {0, 0, kShrink, kShrink}, {-1.25f, -1.25f});

    const std::vector<_FaceBox> small = Faces(anchors, outputs, 0.8f, 640, 352);
    const std::vector<_FaceBox> large = Faces(anchors, outputs, 0.8f, 1280, 704);
    const std::vector<_FaceBox> hd = Faces(anchors, outputs, 0.8f, 1280, 720);

    ASSERT_THAT(small, SizeIs(1u));
    ASSERT_THAT(large, SizeIs(1u));
    ASSERT_THAT(hd, SizeIs(1u));
    EXPECT_NEAR(small[0].x1, 320, 1e-3);
    EXPECT_NEAR(small[0].y1, 160, 1e-3);
    EXPECT_NEAR(small[0].x2, 336, 1e-3);
    EXPECT_NEAR(small[0].y2, 176, 1e-3);
    EXPECT_NEAR(large[0].x1, 2 * small[0].x1, 1e-3);
    EXPECT_NEAR(large[0].y2, 2 * small[0].y2, 1e-3);
    EXPECT_NEAR(large[0].landmarks[0].x, 2 * small[0].landmarks[0].x, 1e-3);
    // 1280 x 720 stretched onto 640 x 352: x by 2, y by 720 / 352.
    EXPECT_NEAR(hd[0].x1, 640, 1e-3);
    EXPECT_NEAR(hd[0].y1, 160.0 * 720 / 352, 1e-3);
    EXPECT_NEAR(hd[0].x2, 672, 1e-3);
    EXPECT_NEAR(hd[0].y2, 176.0 * 720 / 352, 1e-3);
    // The prior's centre scales from 328 to 656 and the point's shift from -8 to -16.
    EXPECT_NEAR(hd[0].landmarks[0].x, 656 - 16, 1e-3);
    EXPECT_NEAR(hd[0].landmarks[0].y, 160.0 * 720 / 352, 1e-3);
}

TEST(RetinaDecode, CornersAreClampedIntoTheFramePointsAreNot) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size());
    // The last prior of step 32 (512 pixels, centre (624, 336)) reaches past every edge but the left.
    outputs.Face(anchors.size() - 1, 0.9f, {0, 0, 0, 0}, {5.f, 5.f});
    // A prior of step 8 in the top left corner, shifted up and left beyond the frame.
    outputs.Face(0, 0.8f, {-10.f, -10.f, 0, 0}, {-10.f, -10.f});

    const std::vector<_FaceBox> faces = Faces(anchors, outputs, 0.5f, 640, 352);

    ASSERT_THAT(faces, SizeIs(2u));
    // The prior covers 368 to 880 by 80 to 592. Left and top lie inside the frame and stay; right
    // and bottom are cut to the last pixel, 639 and 351, not to the frame's size.
    EXPECT_NEAR(faces[0].x1, 624 - 256, 1e-3);
    EXPECT_NEAR(faces[0].y1, 80, 1e-3);
    EXPECT_FLOAT_EQ(faces[0].x2, 639);
    EXPECT_FLOAT_EQ(faces[0].y2, 351);
    // 5 * 0.1 * 512 = 256 pixels beyond the centre. The point stays outside the frame, at (880,
    // 592).
    EXPECT_NEAR(faces[0].landmarks[0].x, 624 + 256, 1e-3);
    EXPECT_NEAR(faces[0].landmarks[0].y, 336 + 256, 1e-3);
    // The centre moves to 4 - 10 * 0.1 * 16 = -12, so the box spans -20 to -4. All corners clamp
    // to 0, and the face is still reported, with no extent.
    EXPECT_FLOAT_EQ(faces[1].x1, 0);
    EXPECT_FLOAT_EQ(faces[1].y1, 0);
    EXPECT_FLOAT_EQ(faces[1].x2, 0); // 4 - 16 + 8 = -4
    EXPECT_FLOAT_EQ(faces[1].y2, 0);
    EXPECT_NEAR(faces[1].landmarks[0].x, -12, 1e-3);
    EXPECT_NEAR(faces[1].landmarks[0].y, -12, 1e-3);
}

TEST(RetinaDecode, CandidatesStopAfterTheCapAndFacesAtTopK) {
    // 704 x 1280 makes 36960 priors, more than the cap.
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(704, 1280);
    ASSERT_GT(anchors.size(), kRetinaMaxCandidates + 1);
    Outputs outputs(anchors.size());
    // Scores rise with the index, so the best anchors come last. This makes visible that the cap
    // cuts by position, not by score.
    for (size_t i = 0; i < anchors.size(); ++i)
        outputs.conf[2 * i + 1] = static_cast<float>(i) / static_cast<float>(anchors.size());

    std::vector<DetBox> candidates;
    ASSERT_TRUE(DecodeRetinaCandidates(anchors, outputs.View(), 0.f, 1280, 704, candidates));
    // The cap is tested after a candidate has been added, hence one more than the constant. The
    // last one is anchor 30000, and the higher-scoring anchors behind it are never looked at.
    ASSERT_THAT(candidates, SizeIs(kRetinaMaxCandidates + 1));
    EXPECT_FLOAT_EQ(candidates.back().score, 30000.f / static_cast<float>(anchors.size()));

    std::vector<_FaceBox> faces;
    RetinaFacesFromCandidates(candidates, {}, 1280, 704, faces);
    EXPECT_THAT(faces, SizeIs(400u));
    EXPECT_FLOAT_EQ(faces[0].score, 30000.f / static_cast<float>(anchors.size()));
}

TEST(RetinaDecode, SuppressesOverlappingFacesAbove0Point4) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size());
    // With zero offsets each box is its 64-pixel prior. A shift of 16 leaves 48 of 80 columns in
    // common, 0.6, and a shift of 48 leaves 16 of 112, about 0.14.
    outputs.Face(Step16Anchor(10, 20), 0.9f);
    outputs.Face(Step16Anchor(10, 21), 0.85f); // 16 pixels to the right: IoU 0.6
    outputs.Face(Step16Anchor(10, 23), 0.8f);  // 48 pixels: IoU 0.14

    const std::vector<_FaceBox> faces = Faces(anchors, outputs, 0.5f, 640, 352);

    ASSERT_THAT(faces, SizeIs(2u));
    EXPECT_FLOAT_EQ(faces[0].score, 0.9f);
    EXPECT_FLOAT_EQ(faces[1].score, 0.8f);
}

TEST(RetinaDecode, RefusesOutputsShorterThanTheAnchors) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    const Outputs full(anchors.size());
    // Starts with one element, so the final check can tell that a refusal neither clears the list
    // nor adds to it.
    std::vector<DetBox> candidates{DetBox{}};
    const std::span<const float> bbox(full.bbox), conf(full.conf), lm(full.landmarks);

    // One missing value is enough for a refusal, even with all other buffers complete. The
    // threshold of 0 would accept every anchor, including the one whose row is cut short.
    EXPECT_FALSE(
        DecodeRetinaCandidates(anchors, {bbox.first(bbox.size() - 1), conf, lm, 10}, 0.f, 640, 352, candidates));
    EXPECT_FALSE(
        DecodeRetinaCandidates(anchors, {bbox, conf.first(conf.size() - 2), lm, 10}, 0.f, 640, 352, candidates));
    EXPECT_FALSE(DecodeRetinaCandidates(anchors, {bbox, conf, lm.first(lm.size() - 1), 10}, 0.f, 640, 352, candidates));
    EXPECT_THAT(candidates, SizeIs(1u)); // untouched
}

// An odd value count per row gives whole points only.
TEST(RetinaDecode, OddLandmarkValuesGiveWholePoints) {
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    Outputs outputs(anchors.size(), 3);
    // Uses the last anchor on purpose: its row ends the buffer, so reading a partner for the third
    // value would go past the end.
    outputs.Face(anchors.size() - 1, 0.9f, {0, 0, 0, 0}, {0, 0, 7});

    std::vector<DetBox> candidates;
    ASSERT_TRUE(DecodeRetinaCandidates(anchors, outputs.View(), 0.5f, 640, 352, candidates));
    ASSERT_THAT(candidates, SizeIs(1u));
    EXPECT_THAT(candidates[0].landmarks, SizeIs(1u));
}

// Non-finite candidates are dropped before suppression: NaN would pass the clamping,
// and an infinite score would blend its cluster into NaN.
TEST(RetinaDecode, NonFiniteCandidatesAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    struct Case {
        const char* what;
        float score;
        std::vector<float> offsets;
    };
    // A size offset of 1000 means exp(200), far beyond the float range. The bad scores all outrank
    // the good face's 0.8, so a candidate that slipped through would come first in the result.
    for (const Case& c :
         {Case{"NaN centre", 0.9f, {nan, 0, 0, 0}}, Case{"NaN size", 0.9f, {0, 0, 0, nan}},
          Case{"overflowing size", 0.9f, {0, 0, 1000.f, 0}}, Case{"infinite score", inf, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        Outputs outputs(anchors.size());
        outputs.Face(Step16Anchor(10, 20), 0.8f, {0, 0, kShrink, kShrink});
        // This prior covers 456 to 520 horizontally, clear of the good face, so a bad candidate
        // could not vanish through ordinary suppression.
        outputs.Face(Step16Anchor(5, 30), c.score, c.offsets);
        const std::vector<_FaceBox> faces = Faces(anchors, outputs, 0.5f, 640, 352);
        ASSERT_THAT(faces, SizeIs(1u));
        EXPECT_FLOAT_EQ(faces[0].score, 0.8f);
        EXPECT_NEAR(faces[0].x1, 320, 1e-3);
        EXPECT_NEAR(faces[0].y2, 176, 1e-3);
    }
}

} // namespace
