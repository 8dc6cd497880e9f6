/*
 * Adds every non-zero feature value to one rho bin per angle, which turns each feature plane into
 * an angle-by-rho map. HoughEvaluate checks shapes and pointers, clears the output and builds the
 * grid, then gives each channel of a batch item to VoteChannel, in a plain loop or through TBB.
 * Channels write to separate planes, so the threads need no lock.
 */
#include "keystone/dht/hough/hough_evaluate.h"

#include "keystone/dht/hough/cpu_hough.h"

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace {

// The sizes common to all planes of one call: height by width going in, numAngle by numRho coming
// out.
struct Plane {
    int32_t height, width, numAngle, numRho;
};

// Only adds, so the target must have been cleared. The plane index counts across the batch: with
// 16 channels, channel 2 of item 1 is plane 18. Its 64-bit type keeps the offset products from
// overflowing 32 bits.
void VoteChannel(const HoughTensors& t, const Plane& p, const HoughGrid& grid, int64_t plane) {
    const float* source = t.features + plane * p.height * p.width;
    float* target = t.output + plane * p.numAngle * p.numRho;
    // Coordinates are measured from the middle, with the half kept: at height 5 the middle is 2.5
    // and row 0 gets dy = -2.5.
    const float halfH = static_cast<float>(p.height) * 0.5f;
    const float halfW = static_cast<float>(p.width) * 0.5f;
    for (int32_t y = 0; y < p.height; ++y) {
        const float dy = static_cast<float>(y) - halfH;
        for (int32_t x = 0; x < p.width; ++x) {
            const float value = source[static_cast<ptrdiff_t>(y) * p.width + x];
            if (value == 0.0f)
                continue;
            const float dx = static_cast<float>(x) - halfW;
            for (int32_t k = 0; k < p.numAngle; ++k) {
                const float bin = std::round(HoughBin(grid, dy, dx, t.sinTable[k], t.cosTable[k]));
                // Rounding comes first: with 100 bins, 99.4 lands in bin 99 while 99.5 becomes 100
                // and is dropped. The negated form also drops NaN, which must not reach the
                // integer cast.
                if (!(bin >= 0.0f && bin < static_cast<float>(p.numRho)))
                    continue;
                target[static_cast<ptrdiff_t>(k) * p.numRho + static_cast<int32_t>(bin)] += value;
            }
        }
    }
}

} // namespace

bool HoughEvaluate(const HoughTensors& t, int maxThreads) {
    if (t.featureShape.size() != 4 || t.outputShape.size() != 4 || t.outputShape[0] != t.featureShape[0] ||
        t.outputShape[1] != t.featureShape[1])
        return false;
    const int32_t batch = t.featureShape[0], channels = t.featureShape[1];
    const Plane plane{t.featureShape[2], t.featureShape[3], t.outputShape[2], t.outputShape[3]};
    // Must precede the size_t products below, where a negative dimension would turn into a huge
    // count.
    if (batch < 0 || channels < 0 || plane.height < 0 || plane.width < 0 || plane.numAngle < 0 || plane.numRho < 0)
        return false;
    // An empty tensor may come without data; one with values may not.
    const size_t planes = static_cast<size_t>(batch) * channels;
    const size_t outputs = planes * plane.numAngle * plane.numRho;
    if ((outputs > 0 && !t.output) || (planes * plane.height * plane.width > 0 && !t.features) ||
        (plane.numAngle > 0 && (!t.sinTable || !t.cosTable)))
        return false;
    std::fill_n(t.output, outputs, 0.0f);
    if (outputs == 0)
        return true;

    const HoughGrid grid = MakeHoughGrid(plane.height, plane.width, plane.numRho);
    const int limit = maxThreads > 0 ? maxThreads : tbb::info::default_concurrency();
    // More threads than channels would have nothing to do: 16 channels with a limit of 8 give 8
    // threads, and a single channel takes the plain loop.
    const int threads = std::min<int>(channels, limit);
    for (int32_t n = 0; n < batch; ++n) {
        const int64_t first = static_cast<int64_t>(n) * channels;
        if (threads <= 1) {
            for (int32_t c = 0; c < channels; ++c)
                VoteChannel(t, plane, grid, first + c);
            continue;
        }
        // One contiguous block of channels per thread, as even as they come. The two
        // atomics only make TBB's own ordering (hand-out and join) visible to the race
        // checker, which does not see inside the uninstrumented library.
        std::atomic<bool> handedOut{false};
        std::atomic<int32_t> joined{0};
        handedOut.store(true, std::memory_order_release);
        // The arena caps the concurrency at threads. The call returns only when all its channels
        // are done, so batch items run one after another.
        tbb::task_arena arena(threads);
        arena.execute([&] {
            tbb::parallel_for(
                tbb::blocked_range<int32_t>(0, channels),
                [&](const tbb::blocked_range<int32_t>& range) {
                    (void)handedOut.load(std::memory_order_acquire);
                    for (int32_t c = range.begin(); c != range.end(); ++c)
                        VoteChannel(t, plane, grid, first + c);
                    joined.fetch_add(1, std::memory_order_release);
                },
                tbb::static_partitioner());
        });
        (void)joined.load(std::memory_order_acquire);
    }
    return true;
}
