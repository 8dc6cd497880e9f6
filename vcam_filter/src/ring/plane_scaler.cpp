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

// Along the row: 128 times the value plus the rounding half, as the multiply-add
// leaves it (at most 255 * 128 + 64, inside a signed 16-bit value).
std::int16_t alongRow(int first, int second, int weight) {
    return static_cast<std::int16_t>(first * (kUnit - weight) + second * weight + kUnit / 2);
}

// Down the picture, as the rounding high multiply does it: `weight` of 128 of the way
// from `top` to `bottom`.
int downPicture(int top, int bottom, int weight) {
    return top + (((bottom - top) * (weight << 8) + (1 << 14)) >> 15);
}

// One YUY2 word: the luma byte low, the chroma byte high.
std::uint16_t yuy2Word(int luma, int chroma) {
    return static_cast<std::uint16_t>((luma >> 7) | ((chroma << 1) & 0xFF00));
}

#if LUMORA_PLANE_SCALER
// Block `b` of a row: one 16-byte load, one shuffle into (left, right) pairs, one
// multiply-add with the pairs' weights.
__attribute__((target("ssse3"))) inline __m128i blockOf(const std::uint8_t* row, const int* start,
                                                        const std::uint8_t* pairs, const std::uint8_t* weights, int b) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start[b]));
    const __m128i picked = _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 16 * b)));
    return _mm_add_epi16(_mm_maddubs_epi16(picked, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 16 * b))),
                         _mm_set1_epi16(kUnit / 2));
}

// Blocks `from` to `to` of a row.
__attribute__((target("ssse3"))) void blendColumns(const std::uint8_t* row, const PlaneScaler::Blocks& blocks,
                                                   std::int16_t* out, int from, int to) {
    const int* start = blocks.start.data();
    const std::uint8_t* pairs = blocks.pairs.data();
    const std::uint8_t* weights = blocks.weights.data();
    for (int b = from; b < to; ++b)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kBlock * b), blockOf(row, start, pairs, weights, b));
}

// Two rows mixed by `weights` (the weight of the second, times 256), eight values.
__attribute__((target("ssse3"))) inline __m128i mixed8(const std::int16_t* top, const std::int16_t* bottom,
                                                       __m128i weights) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
    return _mm_add_epi16(a, _mm_mulhrs_epi16(_mm_sub_epi16(b, a), weights));
}

// The same in 256 bits, where the processor has them: two blocks per register, one
// in each half (the shuffles stay within halves), which is also their order in the
// row. Both halves come from the same 16 bytes where the blocks share them.
template <bool Paired>
__attribute__((target("avx2"))) inline __m256i twoBlocks(const std::uint8_t* row, const int* start, int b,
                                                         __m256i shuffle, __m256i weight, __m256i half) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start[b]));
    const __m256i bytes =
        Paired ? _mm256_broadcastsi128_si256(low)
               : _mm256_inserti128_si256(_mm256_castsi128_si256(low),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start[b + 1])), 1);
    return _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(bytes, shuffle), weight), half);
}

// Two source rows at once share the loads of the blocks' tables (`second` may be
// null); returns the blocks done.
template <bool Paired>
__attribute__((target("avx2"))) int blendColumnsWide(const std::uint8_t* first, const std::uint8_t* second,
                                                     const PlaneScaler::Blocks& blocks, std::int16_t* firstOut,
                                                     std::int16_t* secondOut) {
    const int* start = blocks.start.data();
    const __m256i* pairs = reinterpret_cast<const __m256i*>(blocks.pairs.data());
    const __m256i* weights = reinterpret_cast<const __m256i*>(blocks.weights.data());
    const __m256i half = _mm256_set1_epi16(kUnit / 2);
    const int whole = blocks.whole;
    int b = 0;
    if (second) {
        for (; b + 2 <= whole; b += 2) {
            const __m256i shuffle = _mm256_loadu_si256(pairs + b / 2);
            const __m256i weight = _mm256_loadu_si256(weights + b / 2);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(firstOut + kBlock * b),
                                twoBlocks<Paired>(first, start, b, shuffle, weight, half));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(secondOut + kBlock * b),
                                twoBlocks<Paired>(second, start, b, shuffle, weight, half));
        }
        return b;
    }
    for (; b + 2 <= whole; b += 2)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(firstOut + kBlock * b),
                            twoBlocks<Paired>(first, start, b, _mm256_loadu_si256(pairs + b / 2),
                                              _mm256_loadu_si256(weights + b / 2), half));
    return b;
}

__attribute__((target("avx2"))) inline __m256i mixed16(const std::int16_t* top, const std::int16_t* bottom,
                                                       __m256i weights) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), weights));
}

// A U row and a V row as one row of alternating bytes.
__attribute__((target("ssse3"))) void interleave(const std::uint8_t* u, const std::uint8_t* v, int length,
                                                 std::uint8_t* out) {
    int x = 0;
    for (; x + 16 <= length; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm_unpacklo_epi8(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x + 16), _mm_unpackhi_epi8(a, b));
    }
    for (; x < length; ++x) {
        out[2 * x] = u[x];
        out[2 * x + 1] = v[x];
    }
}
#endif

} // namespace

#if LUMORA_PLANE_SCALER
// Luma and chroma of one output row mixed from their two rows each and joined word by
// word: the luma byte low, the chroma byte (U and V by turns) high.
__attribute__((target("ssse3"))) void PlaneScaler::mixAndJoin(const RowPair& y, const RowPair& c, int width,
                                                              std::uint8_t* out, int x) {
    const __m128i wy = _mm_set1_epi16(static_cast<short>(y.weight << 8));
    const __m128i wc = _mm_set1_epi16(static_cast<short>(c.weight << 8));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const std::int16_t *yTop = y.top, *yBottom = y.bottom, *cTop = c.top, *cBottom = c.bottom;
    for (; x + 8 <= width; x += 8) {
        const __m128i luma = _mm_srli_epi16(mixed8(yTop + x, yBottom + x, wy), 7);
        const __m128i chroma = _mm_and_si128(_mm_slli_epi16(mixed8(cTop + x, cBottom + x, wc), 1), high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm_or_si128(luma, chroma));
    }
    for (; x < width; ++x) {
        const std::uint16_t word =
            yuy2Word(downPicture(y.top[x], y.bottom[x], y.weight), downPicture(c.top[x], c.bottom[x], c.weight));
        out[2 * x] = static_cast<std::uint8_t>(word & 0xFF);
        out[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}

// The same 16 pixels at a time in 256 bits; returns the pixels done.
__attribute__((target("avx2"))) int PlaneScaler::mixAndJoinWide(const RowPair& y, const RowPair& c, int width,
                                                                std::uint8_t* out) {
    const __m256i wy = _mm256_set1_epi16(static_cast<short>(y.weight << 8));
    const __m256i wc = _mm256_set1_epi16(static_cast<short>(c.weight << 8));
    const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF00));
    const std::int16_t *yTop = y.top, *yBottom = y.bottom, *cTop = c.top, *cBottom = c.bottom;
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i luma = _mm256_srli_epi16(mixed16(yTop + x, yBottom + x, wy), 7);
        const __m256i chroma = _mm256_and_si256(_mm256_slli_epi16(mixed16(cTop + x, cBottom + x, wc), 1), high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * x), _mm256_or_si256(luma, chroma));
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

namespace {

// One block's shuffle and weights for its eight values from `start` on; false where a
// neighbour lies beyond the 16 bytes.
bool encodeBlock(const PlaneScaler::Taps& columns, int sourceWidth, int channels, int block, int start,
                 std::uint8_t pairs[16], std::uint8_t weights[16]) {
    for (int lane = 0; lane < kBlock; ++lane) {
        const int at = (block * kBlock + lane) / channels;
        const int channel = (block * kBlock + lane) % channels;
        const int first = columns.first[at];
        int weight = columns.weight[at];
        // A whole first neighbour is the pair (first, first) at equal weights, as
        // kUnit itself does not fit a signed byte.
        const int second = weight == 0 ? first : std::min(first + 1, sourceWidth - 1);
        if (weight == 0)
            weight = kUnit / 2;
        const int left = channels * first + channel - start;
        const int right = channels * second + channel - start;
        if (left < 0 || right >= 16)
            return false;
        pairs[2 * lane] = static_cast<std::uint8_t>(left);
        pairs[2 * lane + 1] = static_cast<std::uint8_t>(right);
        weights[2 * lane] = static_cast<std::uint8_t>(kUnit - weight);
        weights[2 * lane + 1] = static_cast<std::uint8_t>(weight);
    }
    return true;
}

} // namespace

PlaneScaler::Plane PlaneScaler::plane(int sourceWidth, int sourceHeight, int width, int height, int channels) {
    Plane plane;
    plane.sourceWidth = sourceWidth;
    plane.sourceHeight = sourceHeight;
    plane.width = width;
    plane.height = height;
    plane.channels = channels;
    plane.rows = taps(sourceHeight, height, false);
    plane.columns = taps(sourceWidth, width, true);
    Blocks& blocks = plane.blocks;
    const int values = width * channels;
    const int rowBytes = sourceWidth * channels;
    blocks.tailFrom = std::max(0, rowBytes - 16);
    blocks.paired = true;
    std::uint8_t pairs[16];
    std::uint8_t weights[16];
    for (int b = 0; (b + 1) * kBlock <= values; ++b) {
        int start = channels * plane.columns.first[b * kBlock / channels];
        const bool tail = start + 16 > rowBytes;
        if (tail && rowBytes < 16)
            break;
        if (tail)
            start -= blocks.tailFrom;
        const bool odd = b % 2 == 1;
        const bool sharesStart =
            odd && !tail && blocks.tail == 0 &&
            encodeBlock(plane.columns, sourceWidth, channels, b, blocks.start.back(), pairs, weights);
        if (sharesStart)
            start = blocks.start.back();
        else if (!encodeBlock(plane.columns, sourceWidth, channels, b, tail ? start + blocks.tailFrom : start, pairs,
                              weights))
            break;
        if (odd && !tail && !sharesStart)
            blocks.paired = false;
        blocks.start.push_back(start);
        blocks.pairs.insert(blocks.pairs.end(), pairs, pairs + 16);
        blocks.weights.insert(blocks.weights.end(), weights, weights + 16);
        ++(tail ? blocks.tail : blocks.whole);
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
    scaler->luma = plane(sourceWidth, sourceHeight, width, height, 1);
    scaler->chroma = plane(sourceWidth / 2, sourceHeight / 2, width / 2, height, 2);
    scaler->width = width;
    scaler->height = height;
    scaler->wide = wideAllowed && __builtin_cpu_supports("avx2");
    for (auto& line : scaler->chromaLines)
        line.resize(static_cast<std::size_t>(sourceWidth));
    // Both planes' scaled rows hold `width` values: luma's, and chroma's U and V by turns.
    for (RowCache& cache : scaler->caches)
        for (auto& scaled : cache.scaled)
            scaled.resize(static_cast<std::size_t>(width));
    return scaler;
#else
    (void)sourceWidth, (void)sourceHeight, (void)width, (void)height, (void)wideAllowed;
    return nullptr;
#endif
}

void PlaneScaler::scaleRows(const Plane& plane, const std::uint8_t* const* lines, std::int16_t* const* outs,
                            int count) const {
#if LUMORA_PLANE_SCALER
    const Blocks& blocks = plane.blocks;
    int done = 0;
    if (wide) {
        const std::uint8_t* second = count == 2 ? lines[1] : nullptr;
        std::int16_t* secondOut = count == 2 ? outs[1] : nullptr;
        done = blocks.paired ? blendColumnsWide<true>(lines[0], second, blocks, outs[0], secondOut)
                             : blendColumnsWide<false>(lines[0], second, blocks, outs[0], secondOut);
    }
    const int rowBytes = plane.sourceWidth * plane.channels;
    const int channels = plane.channels;
    for (int r = 0; r < count; ++r) {
        const std::uint8_t* line = lines[r];
        std::int16_t* out = outs[r];
        blendColumns(line, blocks, out, done, blocks.whole);
        if (blocks.tail > 0) {
            std::uint8_t end[32] = {};
            std::copy(line + blocks.tailFrom, line + rowBytes, end);
            blendColumns(end, blocks, out, blocks.whole, blocks.whole + blocks.tail);
        }
        for (int value = (blocks.whole + blocks.tail) * kBlock; value < plane.width * channels; ++value) {
            const int at = channels == 1 ? value : value >> 1;
            const int channel = channels == 1 ? 0 : value & 1;
            const int column = plane.columns.first[at];
            const int next = std::min(column + 1, plane.sourceWidth - 1);
            out[value] =
                alongRow(line[channels * column + channel], line[channels * next + channel], plane.columns.weight[at]);
        }
    }
#else
    (void)plane, (void)lines, (void)outs, (void)count;
#endif
}

const std::int16_t* PlaneScaler::scaledRow(const Plane& plane, int row, int keep, RowCache& cache,
                                           const std::uint8_t* luma, int lumaLinesize,
                                           const ChromaRows* chromaRows) const {
    for (int slot = 0; slot < kCachedRows; ++slot)
        if (cache.row[slot] == row)
            return cache.scaled[slot].data();
    // The row and the one after it (the next output rows want it), in the slots not
    // holding `keep`, the other row of the same output row.
    const int count = row + 1 < plane.sourceHeight ? 2 : 1;
    int slots[2] = {0, 0};
    for (int slot = 0, found = 0; slot < kCachedRows && found < 2; ++slot)
        if (cache.row[slot] != keep || keep < 0)
            slots[found++] = slot;
    const std::uint8_t* lines[2];
    std::int16_t* outs[2];
    for (int r = 0; r < count; ++r) {
        const int at = row + r;
        if (chromaRows) {
#if LUMORA_PLANE_SCALER
            std::uint8_t* line = chromaLines[r].data();
            interleave(chromaRows->u + static_cast<std::ptrdiff_t>(at) * chromaRows->linesize[0],
                       chromaRows->v + static_cast<std::ptrdiff_t>(at) * chromaRows->linesize[1], plane.sourceWidth,
                       line);
            lines[r] = line;
#endif
        } else {
            lines[r] = luma + static_cast<std::ptrdiff_t>(at) * lumaLinesize;
        }
        outs[r] = cache.scaled[slots[r]].data();
        cache.row[slots[r]] = at;
    }
    scaleRows(plane, lines, outs, count);
    return outs[0];
}

// Each source row is scaled along the row once, when an output row first needs it.
PlaneScaler::RowPair PlaneScaler::pairOf(const Plane& plane, int row, RowCache& cache, const std::uint8_t* luma,
                                         int lumaLinesize, const ChromaRows* chromaRows) const {
    const int first = plane.rows.first[row];
    const int weight = plane.rows.weight[row];
    const std::int16_t* top = scaledRow(plane, first, -1, cache, luma, lumaLinesize, chromaRows);
    if (weight == 0)
        return {top, top, 0};
    return {top, scaledRow(plane, first + 1, first, cache, luma, lumaLinesize, chromaRows), weight};
}

void PlaneScaler::scale(const std::uint8_t* const planes[3], const int linesize[3], std::uint8_t* output,
                        int outputLinesize) const {
#if LUMORA_PLANE_SCALER
    for (RowCache& cache : caches)
        std::fill(std::begin(cache.row), std::end(cache.row), -1); // a new frame
    const ChromaRows chromaRows{planes[1], planes[2], {linesize[1], linesize[2]}};
    for (int row = 0; row < height; ++row) {
        const RowPair y = pairOf(luma, row, caches[0], planes[0], linesize[0], nullptr);
        const RowPair c = pairOf(chroma, row, caches[1], nullptr, 0, &chromaRows);
        std::uint8_t* line = output + static_cast<std::ptrdiff_t>(row) * outputLinesize;
        mixAndJoin(y, c, width, line, wide ? mixAndJoinWide(y, c, width, line) : 0);
    }
#else
    (void)planes, (void)linesize, (void)output, (void)outputLinesize;
#endif
}

} // namespace lumora::vcam
