// Bilinear stretch of an I420 ring frame into a YUY2 picture, plane by plane: source
// rows are scaled along the row once each (eight output values at a time take their
// two neighbours from one 16-byte load by byte shuffles), then each output row mixes
// two of them per plane and interleaves the three planes into the YUY2 row. Made only where the processor has the
// shuffles and each axis shrinks by at most half (eight values then reach no further than 16 source bytes); elsewhere
// the converter keeps its general scaler.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lumora::vcam {

class PlaneScaler {
public:
    // `wideAllowed` false keeps to the 128-bit kernels where 256-bit ones exist (tests).
    static std::unique_ptr<PlaneScaler> create(int sourceWidth, int sourceHeight, int width, int height,
                                               bool wideAllowed = true);

    // `planes` and `linesize` as the ring lays out I420; `output` rows `outputLinesize` apart.
    void scale(const std::uint8_t* const planes[3], const int linesize[3], std::uint8_t* output,
               int outputLinesize) const;

    // Where one axis samples: for each output position the first source position and the
    // weight of the second, in 1/128.
    struct Taps {
        std::vector<int> first;
        std::vector<std::uint16_t> weight;
    };
    // Centre-aligned (down the picture) or stepped from the first pixel as the general
    // scaler steps (along the row), clamped to the source.
    static Taps taps(int sourceLength, int length, bool fromEdge);

    // One axis of eight-value blocks for the shuffles: each block loads 16 bytes at
    // `start` and picks each value's (left, right) neighbours by `pairs`, weighted by
    // the (left, right) bytes of `weights`.
    struct Blocks {
        std::vector<int> start;
        std::vector<std::uint8_t> pairs;   // 16 per block
        std::vector<std::uint8_t> weights; // 16 per block
        int whole = 0;                     // blocks whose 16 bytes lie inside the row
    };

private:
    struct Plane {
        int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
        Taps rows, columns;
        Blocks blocks;
    };
    // Source rows already scaled along the row (the last two, by source row).
    struct RowCache {
        int row[2] = {-1, -1};
        std::vector<std::uint8_t> scaled[2];
    };
    // An output row of one plane as two rows of its width and the weight of the
    // second (1 to 127 of 128; equal rows at 64 for a row taken whole).
    struct RowPair {
        const std::uint8_t* top;
        const std::uint8_t* bottom;
        int weight;
    };
    static Plane plane(int sourceWidth, int sourceHeight, int width, int height);
    RowPair scalePlane(const Plane& plane, const std::uint8_t* source, int linesize, int row, RowCache& cache) const;
    void scaleRow(const Plane& plane, const std::uint8_t* line, std::uint8_t* out) const;
    // Source row `row` scaled along the row, kept beside row `keep`.
    const std::uint8_t* scaledRow(const Plane& plane, const std::uint8_t* source, int linesize, int row, int keep,
                                  RowCache& cache) const;
    // From pixel `from` on; the wide form returns how far it got.
    static void blendAndInterleave(const RowPair& y, const RowPair& u, const RowPair& v, int width, std::uint8_t* out,
                                   int from);
    static int blendAndInterleaveWide(const RowPair& y, const RowPair& u, const RowPair& v, int width,
                                      std::uint8_t* out);

    Plane luma, chroma;
    int width = 0, height = 0;
    bool wide = false; // 256-bit kernels
    mutable RowCache caches[3];
};

} // namespace lumora::vcam
