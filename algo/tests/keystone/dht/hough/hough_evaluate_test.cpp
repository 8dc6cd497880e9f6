// The voting operation's evaluation: its own tie rule, its independence of the
// thread count, and its agreement with the CPU voting.
#include "keystone/dht/hough/cpu_hough.h"
#include "keystone/dht/hough/hough_evaluate.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Owns the buffers behind a HoughTensors. Resizing or reassigning a vector may move its storage,
// so Tensors() has to be called again after such a change, and the Planes must outlive the call
// that uses the result.
struct Planes {
    std::vector<float> features;
    std::vector<int32_t> featureShape;
    std::vector<float> sinTable, cosTable;
    std::vector<float> output;
    std::vector<int32_t> outputShape;

    HoughTensors Tensors() {
        return {features.data(), featureShape, sinTable.data(), cosTable.data(), output.data(), outputShape};
    }
};

Planes DensePlanes(int n, int c, int h, int w, int numAngle, int numRho, uint64_t seed) {
    Planes p;
    p.featureShape = {n, c, h, w};
    p.features.resize(static_cast<size_t>(n) * c * h * w);
    cv::RNG rng(seed);
    // The integer draw gives 0, 1 or 2, so about a third of the pixels are zero and the skipping
    // of empty pixels is exercised along with the voting.
    for (float& v : p.features)
        v = rng.uniform(0, 3) == 0 ? 0.f : static_cast<float>(rng.uniform(-1.0, 1.0));
    MakeHoughTables(numAngle, p.sinTable, p.cosTable);
    p.outputShape = {n, c, numAngle, numRho};
    // The fill of 9 shows whether the evaluation clears its output: a cell that were merely added
    // to would end up 9 too high.
    p.output.assign(static_cast<size_t>(n) * c * numAngle * numRho, 9.f);
    return p;
}

TEST(HoughEvaluate, HalvesGoAwayFromZero) {
    // D = 5, unit distance step, one angle: q = 0.5, 1.5, 2.5, 3.5 along the row.
    for (const auto& [x, bin] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}) {
        // The single angle is 0, with sine 0 and cosine 1, so the row has no influence and q = x -
        // 2 + 2.5. For x = 2 that is 2.5, which must go to bin 3; rounding to even would give 2.
        Planes p;
        p.featureShape = {1, 1, 3, 4};
        p.features.assign(12, 0.f);
        p.features[x] = 1.f;
        MakeHoughTables(1, p.sinTable, p.cosTable);
        p.outputShape = {1, 1, 1, 6};
        p.output.assign(6, 0.f);
        ASSERT_TRUE(HoughEvaluate(p.Tensors()));
        std::vector<float> expected(6, 0.f);
        expected[bin] = 1.f;
        EXPECT_EQ(p.output, expected) << "x = " << x;
    }
}

TEST(HoughEvaluate, OneThreadAndManyGiveIdenticalMaps) {
    Planes one = DensePlanes(2, 13, 16, 16, 256, 64, 11);
    // The copy has its own vectors, so the two runs write to separate outputs. 2 * 13 = 26 planes
    // do not divide evenly among 8 threads.
    Planes many = one;
    ASSERT_TRUE(HoughEvaluate(one.Tensors(), 1));
    ASSERT_TRUE(HoughEvaluate(many.Tensors(), 8));
    EXPECT_EQ(one.output, many.output);
}

TEST(HoughEvaluate, AgreesWithTheCpuVotingOnTheSameTables) {
    Planes p = DensePlanes(1, 4, 16, 16, 256, 64, 3);
    ASSERT_TRUE(HoughEvaluate(p.Tensors()));
    std::vector<float> cpu(p.output.size(), 0.f);
    CpuHough hough;
    // CpuHough adds to the map, hence the zeros in cpu, while HoughEvaluate replaces the 9s in
    // p.output. The tie rules differ, yet the centre pixel (8, 8) does not separate them: its q is
    // 63 / 2 = 31.5, which both rules round to 32.
    ASSERT_TRUE(hough.HoughTransformFast(p.features, {1, 4, 16, 16}, cpu, cv::Size(64, 256)));
    EXPECT_EQ(p.output, cpu);
}

TEST(HoughEvaluate, WithoutChannelsOrBatchesTheOutputIsOnlyCleared) {
    for (const std::vector<int32_t>& shape : {std::vector<int32_t>{0, 3, 4, 4}, std::vector<int32_t>{2, 0, 4, 4}}) {
        Planes p = DensePlanes(shape[0], shape[1], 4, 4, 4, 5, 1);
        // The shape describes zero cells, but the buffer gets 40, so a write made in spite of the
        // empty shape would show up as a changed 9.
        p.output.assign(40, 9.f);
        ASSERT_TRUE(HoughEvaluate(p.Tensors()));
        EXPECT_EQ(p.output, std::vector<float>(40, 9.f)) << "nothing beyond the empty output is touched";
    }
    // The counterpart with real planes: 1 * 2 * 4 * 5 = 40 cells and no vote to cast, so the 9s
    // must become 0.
    Planes p = DensePlanes(1, 2, 4, 4, 4, 5, 1);
    std::fill(p.features.begin(), p.features.end(), 0.f);
    ASSERT_TRUE(HoughEvaluate(p.Tensors()));
    EXPECT_EQ(p.output, std::vector<float>(40, 0.f));
}

TEST(HoughEvaluate, RefusesMismatchedShapes) {
    Planes p = DensePlanes(1, 2, 4, 4, 4, 5, 1);
    // Three output channels against two feature channels. The buffer still holds 40 cells while
    // this shape describes 60, so the mismatch has to be found before anything is written.
    p.outputShape = {1, 3, 4, 5};
    EXPECT_FALSE(HoughEvaluate(p.Tensors()));
    p.outputShape = {1, 2, 4};
    EXPECT_FALSE(HoughEvaluate(p.Tensors()));
}

} // namespace
