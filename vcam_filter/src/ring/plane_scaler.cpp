#include "ring/plane_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMORA_PLANE_SCALER 1
#endif

namespace lumora::vcam {

namespace {

constexpr int kBlock = 8;

constexpr int kUnit = 128; // weights in 1/128, as signed bytes for the multiply-add

int blend(int first, int second, int weight) {
    return (first * (kUnit - weight) + second * weight + kUnit / 2) >> 7;
}

#if LUMORA_PLANE_SCALER
// Block `b` of a row: one 16-byte load, one shuffle into (left, right) pairs, one
// multiply-add with the pairs' weights.
__attribute__((target("ssse3"))) inline __m128i blockOf(const std::uint8_t* row, const PlaneScaler::Blocks& blocks,
                                                        int b) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + blocks.start[b]));
    const __m128i pairs =
        _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&blocks.pairs[16 * b])));
    const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&blocks.weights[16 * b]));
    return _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(pairs, weights), _mm_set1_epi16(kUnit / 2)), 7);
}

// One row along its blocks; two blocks make one store.
__attribute__((target("ssse3"))) void blendColumns(const std::uint8_t* row, const PlaneScaler::Blocks& blocks,
                                                   std::uint8_t* out, int b) {
    for (; b + 2 <= blocks.whole; b += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kBlock * b),
                         _mm_packus_epi16(blockOf(row, blocks, b), blockOf(row, blocks, b + 1)));
    for (; b < blocks.whole; ++b) {
        const __m128i mixed = blockOf(row, blocks, b);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kBlock * b), _mm_packus_epi16(mixed, mixed));
    }
}

// Two rows mixed by `weight` (1 to 127 of 128), sixteen values.
__attribute__((target("ssse3"))) inline __m128i mixed16(const std::uint8_t* top, const std::uint8_t* bottom,
                                                        __m128i weights) {
    const __m128i half = _mm_set1_epi16(kUnit / 2);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), weights), half), 7);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(a, b), weights), half), 7);
    return _mm_packus_epi16(low, high);
}

__attribute__((target("ssse3"))) inline __m128i weightPairs(int weight) {
    return _mm_set1_epi16(static_cast<short>(((weight & 0xff) << 8) | (kUnit - weight)));
}

// The same in 256 bits, where the processor has them: two blocks per register, one
// in each half (the shuffles stay within halves).
__attribute__((target("avx2"))) inline __m256i twoBlocks(const std::uint8_t* row, const PlaneScaler::Blocks& blocks,
                                                         int b) {
    const __m256i bytes = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + blocks.start[b]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + blocks.start[b + 1])), 1);
    const __m256i pairs =
        _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&blocks.pairs[16 * b])));
    const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&blocks.weights[16 * b]));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(pairs, weights), _mm256_set1_epi16(kUnit / 2)), 7);
}

// Four blocks per store; returns the blocks done.
__attribute__((target("avx2"))) int blendColumnsWide(const std::uint8_t* row, const PlaneScaler::Blocks& blocks,
                                                     std::uint8_t* out) {
    int b = 0;
    for (; b + 4 <= blocks.whole; b += 4) {
        // Halves hold blocks (b, b + 2) and (b + 1, b + 3) after the pack.
        const __m256i packed = _mm256_packus_epi16(twoBlocks(row, blocks, b), twoBlocks(row, blocks, b + 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + kBlock * b),
                            _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return b;
}

__attribute__((target("avx2"))) inline __m256i mixed32(const std::uint8_t* top, const std::uint8_t* bottom,
                                                       __m256i weights) {
    const __m256i half = _mm256_set1_epi16(kUnit / 2);
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    const __m256i low =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), weights), half), 7);
    const __m256i high =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), weights), half), 7);
    return _mm256_packus_epi16(low, high);
}

// Bytes of `a` and `b` alternating, in order across the halves: 32 of each make 64.
__attribute__((target("avx2"))) inline void alternate(__m256i a, __m256i b, __m256i& first, __m256i& second) {
    const __m256i spreadA = _mm256_permute4x64_epi64(a, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i spreadB = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(3, 1, 2, 0));
    first = _mm256_unpacklo_epi8(spreadA, spreadB);
    second = _mm256_unpackhi_epi8(spreadA, spreadB);
}

#endif

} // namespace

#if LUMORA_PLANE_SCALER
// The output row of each plane mixed from its two rows and the three interleaved
// into one YUY2 row, 32 pixels at a time.
__attribute__((target("ssse3"))) void PlaneScaler::blendAndInterleave(const RowPair& y, const RowPair& u,
                                                                      const RowPair& v, int width, std::uint8_t* out,
                                                                      int x) {
    const __m128i wy = weightPairs(y.weight), wu = weightPairs(u.weight), wv = weightPairs(v.weight);
    for (; x + 32 <= width; x += 32) {
        const __m128i cb = mixed16(u.top + x / 2, u.bottom + x / 2, wu);
        const __m128i cr = mixed16(v.top + x / 2, v.bottom + x / 2, wv);
        const __m128i chromaLow = _mm_unpacklo_epi8(cb, cr);
        const __m128i chromaHigh = _mm_unpackhi_epi8(cb, cr);
        const __m128i y0 = mixed16(y.top + x, y.bottom + x, wy);
        const __m128i y1 = mixed16(y.top + x + 16, y.bottom + x + 16, wy);
        std::uint8_t* o = out + 2 * x;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(y0, chromaLow));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), _mm_unpackhi_epi8(y0, chromaLow));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 32), _mm_unpacklo_epi8(y1, chromaHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 48), _mm_unpackhi_epi8(y1, chromaHigh));
    }
    for (; x + 1 < width; x += 2) {
        std::uint8_t* o = out + 2 * x;
        o[0] = static_cast<std::uint8_t>(blend(y.top[x], y.bottom[x], y.weight));
        o[1] = static_cast<std::uint8_t>(blend(u.top[x / 2], u.bottom[x / 2], u.weight));
        o[2] = static_cast<std::uint8_t>(blend(y.top[x + 1], y.bottom[x + 1], y.weight));
        o[3] = static_cast<std::uint8_t>(blend(v.top[x / 2], v.bottom[x / 2], v.weight));
    }
}

__attribute__((target("avx2"))) inline __m256i weightPairsWide(int weight) {
    return _mm256_set1_epi16(static_cast<short>(((weight & 0xff) << 8) | (kUnit - weight)));
}

// The same 64 pixels at a time in 256 bits; returns the pixels done.
__attribute__((target("avx2"))) int PlaneScaler::blendAndInterleaveWide(const RowPair& y, const RowPair& u,
                                                                        const RowPair& v, int width,
                                                                        std::uint8_t* out) {
    const __m256i wy = weightPairsWide(y.weight), wu = weightPairsWide(u.weight), wv = weightPairsWide(v.weight);
    int x = 0;
    for (; x + 64 <= width; x += 64) {
        __m256i chroma[2], pixels[4];
        alternate(mixed32(u.top + x / 2, u.bottom + x / 2, wu), mixed32(v.top + x / 2, v.bottom + x / 2, wv), chroma[0],
                  chroma[1]);
        alternate(mixed32(y.top + x, y.bottom + x, wy), chroma[0], pixels[0], pixels[1]);
        alternate(mixed32(y.top + x + 32, y.bottom + x + 32, wy), chroma[1], pixels[2], pixels[3]);
        for (int k = 0; k < 4; ++k)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * x + 32 * k), pixels[k]);
    }
    return x;
}
#endif

PlaneScaler::Taps PlaneScaler::taps(int sourceLength, int length, bool fromEdge) {
    Taps taps;
    taps.first.resize(static_cast<std::size_t>(length));
    taps.weight.resize(static_cast<std::size_t>(length));
    const double step = static_cast<double>(sourceLength) / length;
    // Along the row the general scaler's own steps, so that the picture stays as it
    // was: 16-bit fractions from the first pixel, on lines that grow by a multiple of
    // 32 from a multiple of 16 the plain ratio, else the last two pixels of each line
    // on the last two of the source; weights in 1/128.
    const bool wide = length >= sourceLength && length % 32 == 0 && sourceLength % 16 == 0;
    const std::int64_t increment = wide ? ((static_cast<std::int64_t>(sourceLength) << 16) + length / 2) / length + 20
                                   : length > 2
                                       ? ((static_cast<std::int64_t>(sourceLength - 2) << 16) / (length - 2)) - 20
                                       : 0;
    for (int at = 0; at < length; ++at) {
        int first = 0;
        int weight = 0;
        if (fromEdge) {
            const std::int64_t position = std::max<std::int64_t>(0, at * increment);
            first = static_cast<int>(position >> 16);
            weight = static_cast<int>((position & 0xFFFF) >> 9);
        } else {
            const double position = std::max(0.0, (at + 0.5) * step - 0.5);
            first = static_cast<int>(position);
            weight = static_cast<int>(std::lround((position - first) * kUnit));
        }
        if (weight == kUnit) {
            ++first;
            weight = 0;
        }
        if (first >= sourceLength - 1) {
            first = sourceLength - 1;
            weight = 0;
        }
        taps.first[at] = first;
        taps.weight[at] = static_cast<std::uint16_t>(weight);
    }
    return taps;
}

PlaneScaler::Plane PlaneScaler::plane(int sourceWidth, int sourceHeight, int width, int height) {
    Plane plane;
    plane.sourceWidth = sourceWidth;
    plane.sourceHeight = sourceHeight;
    plane.width = width;
    plane.height = height;
    plane.rows = taps(sourceHeight, height, false);
    plane.columns = taps(sourceWidth, width, true);
    Blocks& blocks = plane.blocks;
    for (int b = 0; (b + 1) * kBlock <= width; ++b) {
        const int start = plane.columns.first[b * kBlock];
        if (start + 16 > sourceWidth)
            break;
        blocks.start.push_back(start);
        for (int lane = 0; lane < kBlock; ++lane) {
            const int at = b * kBlock + lane;
            const int first = plane.columns.first[at];
            int weight = plane.columns.weight[at];
            // A whole first neighbour is the pair (first, first) at equal weights, as
            // kUnit itself does not fit a signed byte.
            const int second = weight == 0 ? first : std::min(first + 1, sourceWidth - 1);
            if (weight == 0)
                weight = kUnit / 2;
            blocks.pairs.push_back(static_cast<std::uint8_t>(first - start));
            blocks.pairs.push_back(static_cast<std::uint8_t>(second - start));
            blocks.weights.push_back(static_cast<std::uint8_t>(kUnit - weight));
            blocks.weights.push_back(static_cast<std::uint8_t>(weight));
        }
        ++blocks.whole;
    }
    return plane;
}

std::unique_ptr<PlaneScaler> PlaneScaler::create(int sourceWidth, int sourceHeight, int width, int height,
                                                 bool wideAllowed) {
#if LUMORA_PLANE_SCALER
    const bool even = sourceWidth % 2 == 0 && sourceHeight % 2 == 0 && width % 2 == 0;
    // Eight values spread over at most 7 x 2 + 2 source bytes.
    const bool reach = sourceWidth <= 2 * width;
    // Chroma planes at least two wide and high, so that each has two pixels to step between.
    const bool big = sourceWidth >= 4 && sourceHeight >= 4 && width >= 4 && height >= 2;
    if (!even || !reach || !big || !__builtin_cpu_supports("ssse3"))
        return nullptr;
    auto scaler = std::unique_ptr<PlaneScaler>(new PlaneScaler);
    scaler->luma = plane(sourceWidth, sourceHeight, width, height);
    scaler->chroma = plane(sourceWidth / 2, sourceHeight / 2, width / 2, height);
    scaler->width = width;
    scaler->height = height;
    scaler->wide = wideAllowed && __builtin_cpu_supports("avx2");
    return scaler;
#else
    (void)sourceWidth, (void)sourceHeight, (void)width, (void)height, (void)wideAllowed;
    return nullptr;
#endif
}

void PlaneScaler::scaleRow(const Plane& plane, const std::uint8_t* line, std::uint8_t* out) const {
#if LUMORA_PLANE_SCALER
    blendColumns(line, plane.blocks, out, wide ? blendColumnsWide(line, plane.blocks, out) : 0);
    for (int at = plane.blocks.whole * kBlock; at < plane.width; ++at) {
        const int column = plane.columns.first[at];
        const int next = std::min(column + 1, plane.sourceWidth - 1);
        out[at] = static_cast<std::uint8_t>(blend(line[column], line[next], plane.columns.weight[at]));
    }
#else
    (void)plane, (void)line, (void)out;
#endif
}

const std::uint8_t* PlaneScaler::scaledRow(const Plane& plane, const std::uint8_t* source, int linesize, int row,
                                           int keep, RowCache& cache) const {
    for (int slot = 0; slot < 2; ++slot)
        if (cache.row[slot] == row)
            return cache.scaled[slot].data();
    // The slot not holding `keep`, the other row of the same output row.
    const int slot = cache.row[0] == keep ? 1 : 0;
    cache.scaled[slot].resize(static_cast<std::size_t>(plane.width));
    scaleRow(plane, source + static_cast<std::ptrdiff_t>(row) * linesize, cache.scaled[slot].data());
    cache.row[slot] = row;
    return cache.scaled[slot].data();
}

// Each source row is scaled along the row once, when an output row first needs it.
PlaneScaler::RowPair PlaneScaler::scalePlane(const Plane& plane, const std::uint8_t* source, int linesize, int row,
                                             RowCache& cache) const {
    const int first = plane.rows.first[row];
    const int weight = plane.rows.weight[row];
    const std::uint8_t* top = scaledRow(plane, source, linesize, first, -1, cache);
    if (weight == 0)
        return {top, top, kUnit / 2};
    return {top, scaledRow(plane, source, linesize, first + 1, first, cache), weight};
}

void PlaneScaler::scale(const std::uint8_t* const planes[3], const int linesize[3], std::uint8_t* output,
                        int outputLinesize) const {
#if LUMORA_PLANE_SCALER
    for (RowCache& cache : caches)
        cache.row[0] = cache.row[1] = -1; // a new frame
    for (int row = 0; row < height; ++row) {
        const RowPair y = scalePlane(luma, planes[0], linesize[0], row, caches[0]);
        const RowPair u = scalePlane(chroma, planes[1], linesize[1], row, caches[1]);
        const RowPair v = scalePlane(chroma, planes[2], linesize[2], row, caches[2]);
        std::uint8_t* line = output + static_cast<std::ptrdiff_t>(row) * outputLinesize;
        blendAndInterleave(y, u, v, width, line, wide ? blendAndInterleaveWide(y, u, v, width, line) : 0);
    }
#else
    (void)planes, (void)linesize, (void)output, (void)outputLinesize;
#endif
}

} // namespace lumora::vcam
