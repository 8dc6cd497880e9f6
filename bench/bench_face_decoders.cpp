// The three face detectors' decoding with its suppression, on outputs of the networks'
// full sizes for a 1280x720 frame (prior boxes 640x352, anchor heads 320x320, grid
// 640x352). "Faces" runs a clutter of candidates around each of n faces, as trained
// networks answer; "Worst" makes every anchor or cell a candidate.
#include "face/detect/retinaface_decode.h"
#include "face/detect/yolov7_face_decode.h"
#include "face/detect/yolox_face_decode.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Times how three face detectors' raw outputs become face boxes, with hand-filled buffers in place
// of a network run. The builders invert each decoder's box formula, so a cluster of cells lands on
// the same 48 pixel face and suppression has duplicates to remove. Buffers are filled once before
// the loop, from fixed seeds, and decoded again on every pass. The "faces" counter reports the
// boxes left after the last pass, which shows whether the planted faces came out as intended.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// Scores of a cluster: 0.8 to 0.99.
float ClusterScore(std::mt19937& random) {
    // The generator is taken by reference so that it advances; a copy would give every candidate
    // the same score.
    return std::uniform_real_distribution<float>(0.8f, 0.99f)(random);
}

// Inverse of the sigmoid: 0.5 gives 0 and 0.75 gives about 1.1. p must lie strictly between 0 and
// 1, or the result is infinite or not a number.
float Logit(float p) {
    return std::log(p / (1.f - p));
}

// ---- prior boxes ----------------------------------------------------------------

struct RetinaBuffers {
    // Must stay the first member: the buffers below take their sizes from it, and members are
    // initialised in declaration order. The height comes first in the call.
    std::vector<RetinaAnchor> anchors = GenerateRetinaAnchors(352, 640);
    std::vector<float> bbox = std::vector<float>(4 * anchors.size(), 0.f);
    std::vector<float> conf = std::vector<float>(2 * anchors.size(), 0.f);
    std::vector<float> landmarks = std::vector<float>(10 * anchors.size(), 0.f);
};

// Each face (48 pixels, centred on a cell of step 16) lights the 3x3 cells around
// it, both prior sizes, every prior regressed onto the face.
RetinaBuffers RetinaFaces(int faces) {
    RetinaBuffers buffers;
    std::mt19937 random(1);
    for (int f = 0; f < faces; ++f) {
        // Faces sit four cells (64 pixels) apart, eight to a row: face 9 is at row 6, column 6.
        // Rows stay within 2 to 18 and columns within 2 to 30, so the 3x3 neighbours never leave
        // the 22x40 grid.
        const int row = 2 + (f / 8) * 4 % 18;
        const int col = 2 + (f % 8) * 4;
        // Centres are fractions of the network input: column 2 gives 16 * 2.5 / 640 = 0.0625.
        const float cx = 16.f * (static_cast<float>(col) + 0.5f) / 640.f;
        const float cy = 16.f * (static_cast<float>(row) + 0.5f) / 352.f;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                for (int size = 0; size < 2; ++size) {
                    // Skips the 7040 priors of the 44x80 grid, then counts two per cell, row by
                    // row. Row 2, column 2, first size: 7040 + 2 * 82 = 7204.
                    const size_t i = 44 * 80 * 2 + 2 * (40 * (row + dr) + col + dc) + size;
                    const RetinaAnchor& a = buffers.anchors[i];
                    // The second value of each pair is the face score; the first stays 0.
                    buffers.conf[2 * i + 1] = ClusterScore(random);
                    // Inverts centre = prior centre + 0.1 * value * prior size, so a prior already
                    // centred on the face gets 0.
                    buffers.bbox[4 * i] = (cx - a.cx) / (0.1f * a.w);
                    buffers.bbox[4 * i + 1] = (cy - a.cy) / (0.1f * a.h);
                    // Inverts size = prior size * exp(0.2 * value): a prior half as wide as the
                    // face gets ln(2) / 0.2, about 3.47.
                    buffers.bbox[4 * i + 2] = std::log(48.f / 640.f / a.w) / 0.2f;
                    buffers.bbox[4 * i + 3] = std::log(48.f / 352.f / a.h) / 0.2f;
                }
    }
    return buffers;
}

void RunRetina(benchmark::State& state, RetinaBuffers& buffers, float threshold) {
    std::vector<DetBox> candidates;
    std::vector<_FaceBox> faces;
    // The 10 is the number of landmark values per anchor and must match the sizing in
    // RetinaBuffers.
    const RetinaOutputs outputs{buffers.bbox, buffers.conf, buffers.landmarks, 10};
    for (auto _ : state) {
        DecodeRetinaCandidates(buffers.anchors, outputs, threshold, kFrameWidth, kFrameHeight, candidates);
        RetinaFacesFromCandidates(candidates, {}, kFrameWidth, kFrameHeight, faces);
        benchmark::DoNotOptimize(faces.data());
    }
    state.counters["faces"] = static_cast<double>(faces.size());
}

void BM_RetinaFaceDecode_Faces(benchmark::State& state) {
    RetinaBuffers buffers = RetinaFaces(static_cast<int>(state.range(0)));
    // Cluster scores start at 0.8, so the 18 priors lit per face (3 x 3 cells, two sizes) reach
    // the threshold and the untouched ones at 0 do not.
    RunRetina(state, buffers, 0.8f);
}
// With 0 faces the run measures the bare scan over the anchors.
BENCHMARK(BM_RetinaFaceDecode_Faces)->Arg(0)->Arg(1)->Arg(10);

void BM_RetinaFaceDecode_Worst(benchmark::State& state) {
    // Zero offsets leave every prior at its own place and size. All scores equal the threshold of
    // 0, so this case relies on the decoder accepting a score at the threshold.
    RetinaBuffers buffers;
    RunRetina(state, buffers, 0.f);
}
BENCHMARK(BM_RetinaFaceDecode_Worst);

// ---- anchor heads -----------------------------------------------------------------

struct YoloV7Buffers {
    // One list per head, as width and height pairs for three anchors. Heads, grids and the strides
    // in RunYoloV7 share the same order.
    const std::vector<std::vector<int32_t>> anchors{
        {4, 5, 6, 8, 10, 12}, {15, 19, 23, 30, 39, 52}, {72, 97, 123, 164, 209, 297}};
    const int grids[3] = {40, 20, 10};
    std::vector<std::vector<float>> heads;

    // The value fills every plane, box and class values included, not only the objectness.
    explicit YoloV7Buffers(float objectness) {
        for (const int grid : grids)
            heads.emplace_back(static_cast<size_t>(YoloV7HeadSize(3, grid, grid)), objectness);
    }
    // The layout is anchor, plane, row, column: on the 20x20 head, plane 4 of anchor 0 at row 2,
    // column 3 is 4 * 400 + 43 = 1643. Indices are not checked.
    float& At(int head, int anchor, int plane, int row, int col) {
        const int grid = grids[head];
        return heads[static_cast<size_t>(head)]
                    [static_cast<size_t>((anchor * kYoloV7PlanesPerAnchor + plane) * grid * grid + row * grid + col)];
    }
};

// Each face (48 pixels, centred on a cell corner of stride 16): the 2x2 cells around
// the corner, all three anchors, every anchor regressed onto the face.
YoloV7Buffers YoloV7Faces(int faces) {
    // The sigmoid of -20 is about 2e-9, so cells not lit below are never candidates.
    YoloV7Buffers buffers(-20.f);
    std::mt19937 random(2);
    for (int f = 0; f < faces; ++f) {
        const int row = 2 + (f / 5) * 4 % 16;
        const int col = 2 + (f % 5) * 4;
        for (int dr = -1; dr <= 0; ++dr)
            for (int dc = -1; dc <= 0; ++dc)
                for (int a = 0; a < 3; ++a) {
                    const int r = row + dr, c = col + dc;
                    // (2 * sigmoid(t) - 0.5 + cell) * 16 = the corner
                    buffers.At(1, a, 0, r, c) = Logit((0.5f - static_cast<float>(dc)) / 2.f);
                    // For dr = -1 the sigmoid is 0.75, and 2 * 0.75 - 0.5 = 1 moves down one cell
                    // to the corner; for dr = 0 it is 0.25, which gives 0.
                    buffers.At(1, a, 1, r, c) = Logit((0.5f - static_cast<float>(dr)) / 2.f);
                    // (2 * sigmoid(t))^2 * anchor = 48
                    const auto width = static_cast<float>(buffers.anchors[1][static_cast<size_t>(2 * a)]);
                    const auto height = static_cast<float>(buffers.anchors[1][static_cast<size_t>(2 * a + 1)]);
                    // The formula reaches at most four times the anchor. The smallest side on this
                    // head is 15, and 48 / 15 = 3.2 gives a sigmoid of about 0.89; the 4 pixel
                    // anchor of the first head could not reach 48.
                    buffers.At(1, a, 2, r, c) = Logit(std::sqrt(48.f / width) / 2.f);
                    buffers.At(1, a, 3, r, c) = Logit(std::sqrt(48.f / height) / 2.f);
                    buffers.At(1, a, 4, r, c) = 10.f;
                    buffers.At(1, a, 5, r, c) = Logit(ClusterScore(random));
                }
    }
    return buffers;
}

void RunYoloV7(benchmark::State& state, YoloV7Buffers& buffers, float threshold) {
    // The frame shrinks by 0.25 to 320x180 and is centred in the 320x320 input, leaving (320 -
    // 180) / 2 = 70 rows above it.
    const ScaleParam scale{0.25f, 0.25f, 0, 70};
    const int strides[3] = {8, 16, 32};
    std::vector<_FaceBox> faces;
    for (auto _ : state) {
        // The heads add to one shared list, so it is emptied once per pass, before the first head.
        faces.clear();
        for (int h = 0; h < 3; ++h) {
            const YoloV7Head head{buffers.heads[static_cast<size_t>(h)], buffers.grids[h], buffers.grids[h], strides[h],
                                  buffers.anchors[static_cast<size_t>(h)]};
            DecodeYoloV7Head(head, 0.6f, threshold, faces);
        }
        // Runs after all heads so that boxes from different heads compete. Mapping afterwards
        // touches only the survivors.
        YoloV7Nms(faces, 0.5f);
        MapYoloV7Boxes(faces, scale);
        benchmark::DoNotOptimize(faces.data());
    }
    state.counters["faces"] = static_cast<double>(faces.size());
}

void BM_YoloV7FaceDecode_Faces(benchmark::State& state) {
    YoloV7Buffers buffers = YoloV7Faces(static_cast<int>(state.range(0)));
    RunYoloV7(state, buffers, 0.8f);
}
BENCHMARK(BM_YoloV7FaceDecode_Faces)->Arg(0)->Arg(1)->Arg(10);

// With 10 in the box planes as well, each box grows to nearly four times its anchor, so neighbours
// overlap heavily and scores tie.
void BM_YoloV7FaceDecode_Worst(benchmark::State& state) {
    YoloV7Buffers buffers(10.f); // every anchor of every cell passes both thresholds
    RunYoloV7(state, buffers, 0.f);
}
BENCHMARK(BM_YoloV7FaceDecode_Worst);

// ---- anchor-free grid -------------------------------------------------------------

constexpr size_t kYoloXCells = 80 * 44 + 40 * 22 + 20 * 11;

// Each face (48 pixels, centred on a cell of stride 16): the 3x3 cells around it,
// every cell regressed onto the face.
std::vector<float> YoloXFaces(int faces) {
    std::vector<float> output(kYoloXCells * kYoloXRowValues, 0.f);
    std::mt19937 random(3);
    for (int f = 0; f < faces; ++f) {
        const int row = 2 + (f / 8) * 4 % 18;
        const int col = 2 + (f % 8) * 4;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // Skips the 3520 cells of the 80x44 grid: row 2, column 2 is cell 3520 + 82 =
                // 3602.
                float* cell = output.data() + kYoloXRowValues * (80 * 44 + 40 * (row + dr) + col + dc);
                // The centre is (cell + value) * 16: the left neighbour, dc = -1, gets 1.5 and so
                // points at the middle of the face's cell.
                cell[0] = 0.5f - static_cast<float>(dc);
                cell[1] = 0.5f - static_cast<float>(dr);
                // Sizes are stride * exp(value), so ln(3) gives 16 * 3 = 48.
                cell[2] = cell[3] = std::log(3.f);
                cell[4] = ClusterScore(random);
                cell[5] = 1.f;
            }
    }
    return output;
}

void RunYoloX(benchmark::State& state, const std::vector<float>& output) {
    YoloXDecodeParam param;
    // The height limits the fit: 352 / 720 is about 0.489, below 640 / 1280 = 0.5, so the frame
    // fills about 626 of the 640 columns.
    param.scale = 352.f / 720.f;
    param.frameWidth = kFrameWidth;
    param.frameHeight = kFrameHeight;
    std::vector<_FaceBox> faces;
    for (auto _ : state) {
        DecodeYoloXOutputs(output, param, faces);
        benchmark::DoNotOptimize(faces.data());
    }
    state.counters["faces"] = static_cast<double>(faces.size());
}

void BM_YoloXFaceDecode_Faces(benchmark::State& state) {
    RunYoloX(state, YoloXFaces(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_YoloXFaceDecode_Faces)->Arg(0)->Arg(1)->Arg(10);

void BM_YoloXFaceDecode_Worst(benchmark::State& state) {
    std::vector<float> output(kYoloXCells * kYoloXRowValues, 0.f);
    for (size_t r = 0; r < kYoloXCells; ++r) {
        // Scores run from 0.5 to just under 0.9 and repeat every 97 cells. The box values stay 0,
        // which gives boxes one stride wide that touch their neighbours on the same grid without
        // overlapping.
        output[kYoloXRowValues * r + 4] = 0.5f + 0.4f * static_cast<float>(r % 97) / 97.f;
        output[kYoloXRowValues * r + 5] = 1.f;
    }
    RunYoloX(state, output);
}
BENCHMARK(BM_YoloXFaceDecode_Worst);

} // namespace
