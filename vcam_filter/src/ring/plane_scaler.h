// Bilinear stretch of an I420 ring frame into a YUY2 picture, plane by plane: each
// source row is scaled along the row once (eight values at a time take their two
// neighbours from one 16-byte load by byte shuffles) into 16-bit values that keep
// the fraction; the two chroma planes go as one row of alternating U and V, so that
// the scaled chroma already lies in YUY2's order. Each output row then mixes two such
// rows of luma and of chroma and joins them word by word into the YUY2 row, with no
// shuffle and one rounding. Made only where the processor has the shuffles and each
// axis shrinks by at most half (eight values then reach no further than 16 source
// bytes); elsewhere the converter keeps its general scaler.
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
    // the (left, right) bytes of `weights`. A row of `channels` interleaved planes
    // gives their values in the same interleaved order. Where the row grows, a block
    // and the next one take their values from the same 16 bytes.
    struct Blocks {
        std::vector<int> start;
        std::vector<std::uint8_t> pairs;   // 16 per block
        std::vector<std::uint8_t> weights; // 16 per block
        int whole = 0;                     // blocks whose 16 bytes lie inside the row
        // The last blocks, whose 16 bytes would pass the row's end: their starts count
        // from `tailFrom`, and they load a copy of the row from there.
        int tail = 0;
        int tailFrom = 0;
        bool paired = false; // every odd block starts where the even one before it does
    };

private:
    struct Plane {
        int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0, channels = 1;
        Taps rows, columns;
        Blocks blocks;
    };
    // Source rows already scaled along the row (the last three, by source row): 128
    // times the value, plus 64 so that one shift rounds it.
    static constexpr int kCachedRows = 3;
    struct RowCache {
        int row[kCachedRows] = {-1, -1, -1};
        std::vector<std::int16_t> scaled[kCachedRows];
    };
    // An output row of one plane as two scaled rows and the weight of the second
    // (0 to 127 of 128).
    struct RowPair {
        const std::int16_t* top;
        const std::int16_t* bottom;
        int weight;
    };
    // The rows of the two chroma planes, one at a time.
    struct ChromaRows {
        const std::uint8_t* u;
        const std::uint8_t* v;
        int linesize[2];
    };
    static Plane plane(int sourceWidth, int sourceHeight, int width, int height, int channels);
    RowPair pairOf(const Plane& plane, int row, RowCache& cache, const std::uint8_t* luma, int lumaLinesize,
                   const ChromaRows* chromaRows) const;
    // `count` (one or two) rows along the row at once.
    void scaleRows(const Plane& plane, const std::uint8_t* const* lines, std::int16_t* const* outs, int count) const;
    // Source row `row` scaled along the row (with the next one), kept beside row `keep`.
    const std::int16_t* scaledRow(const Plane& plane, int row, int keep, RowCache& cache, const std::uint8_t* luma,
                                  int lumaLinesize, const ChromaRows* chromaRows) const;
    // From pixel `from` on; the wide form returns how far it got.
    static void mixAndJoin(const RowPair& y, const RowPair& c, int width, std::uint8_t* out, int from);
    static int mixAndJoinWide(const RowPair& y, const RowPair& c, int width, std::uint8_t* out);

    Plane luma, chroma;
    int width = 0, height = 0;
    bool wide = false; // 256-bit kernels
    mutable RowCache caches[2];
    mutable std::vector<std::uint8_t> chromaLines[2]; // a U row and a V row interleaved
};

} // namespace lumora::vcam
