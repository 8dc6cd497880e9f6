/*
 * Votes each feature plane into its own angle-by-distance plane. HoughTransformFast first checks
 * that both buffers hold what their shapes claim, then prepares the grid and the sine and cosine
 * tables, and finally adds every non-zero pixel to one bin per angle. The tables persist between
 * calls, so the object carries state and the first call fixes the angles.
 */
#include "keystone/dht/hough/cpu_hough.h"

#include "infer/algo_log.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Number of values of a shape, or -1 when a dimension is negative or the product
// does not fit.
int64_t ShapeCount(std::initializer_list<int64_t> dims) {
    int64_t count = 1;
    for (const int64_t dim : dims) {
        if (dim < 0)
            return -1;
        // Tested by division before multiplying, since a signed overflow could not be detected
        // reliably afterwards. The zero check keeps the division defined.
        if (dim != 0 && count > std::numeric_limits<int64_t>::max() / dim)
            return -1;
        count *= dim;
    }
    return count;
}

} // namespace

HoughGrid MakeHoughGrid(int32_t height, int32_t width, int32_t numRho) {
    const float diagonal = static_cast<float>(std::sqrt(static_cast<double>(width * width + height * height)));
    // Bins span the whole diagonal, from -D/2 to D/2. For a 64 x 64 map and 256 bins, D is 90.51
    // and the step 0.355; a pixel at the centre gives 127.5, which rounds to bin 128.
    return {diagonal / static_cast<float>(numRho - 1), diagonal * 0.5f};
}

void MakeHoughTables(int32_t numAngle, std::vector<float>& sinTable, std::vector<float>& cosTable) {
    const float step = kHoughPi / static_cast<float>(numAngle);
    // Values are appended, so the tables must be empty on entry for index k to mean angle k.
    for (int32_t k = 0; k < numAngle; ++k) {
        const float theta = static_cast<float>(k) * step;
        sinTable.push_back(std::sin(theta));
        cosTable.push_back(std::cos(theta));
    }
}

bool CpuHough::HoughTransformFast(const std::vector<float>& featureMap, const std::vector<int>& featureShape,
                                  std::vector<float>& houghMap, const cv::Size& houghSize) {
    if (featureShape.size() != 4) {
        ALGO_LOGE << "featureMapShape error.";
        return false;
    }
    const int n = featureShape[0], c = featureShape[1], h = featureShape[2], w = featureShape[3];
    const int numRho = houghSize.width;
    const int numAngle = houghSize.height;
    // Every index below stays inside both buffers only when they hold what the shapes say.
    const int64_t features = ShapeCount({n, c, h, w});
    const int64_t votes = ShapeCount({n, c, numAngle > 0 ? numAngle : 0, numRho});
    if (features < 0 || votes < 0 || static_cast<int64_t>(featureMap.size()) < features ||
        static_cast<int64_t>(houghMap.size()) < votes) {
        ALGO_LOGE << "featureMap or houghMap size does not match the shapes.";
        return false;
    }

    const HoughGrid grid = MakeHoughGrid(h, w, numRho);
    if (m_sinTable.empty() || m_cosTable.empty())
        MakeHoughTables(numAngle, m_sinTable, m_cosTable);
    // Keeps k inside the tables when a later call asks for more angles: after a first call with
    // 180, a call with 256 leaves rows 180 to 255 without votes.
    const int angles = std::min<int>(numAngle, static_cast<int>(std::min(m_sinTable.size(), m_cosTable.size())));

    const float halfH = static_cast<float>(h) * 0.5f;
    const float halfW = static_cast<float>(w) * 0.5f;
    for (int64_t plane = 0; plane < static_cast<int64_t>(n) * c; ++plane) {
        const float* source = featureMap.data() + plane * h * w;
        float* target = houghMap.data() + plane * numAngle * numRho;
        for (int y = 0; y < h; ++y) {
            const float dy = static_cast<float>(y) - halfH;
            for (int x = 0; x < w; ++x) {
                const float value = source[static_cast<ptrdiff_t>(y) * w + x];
                if (value == 0.0f)
                    continue;
                const float dx = static_cast<float>(x) - halfW;
                for (int k = 0; k < angles; ++k) {
                    // nearbyint follows the default rounding mode: halves go to even.
                    const float bin = std::nearbyint(HoughBin(grid, dy, dx, m_sinTable[k], m_cosTable[k]));
                    // Written as a negation so that a NaN bin is skipped as well; converting it to
                    // an integer index would be undefined.
                    if (!(bin >= 0.0f && bin < static_cast<float>(numRho)))
                        continue;
                    // Votes accumulate on what the map already holds, so the caller has to zero it
                    // before an independent frame.
                    target[static_cast<ptrdiff_t>(k) * numRho + static_cast<int>(bin)] += value;
                }
            }
        }
    }
    return true;
}
