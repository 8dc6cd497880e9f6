/*
 * Composes a frame over a background under a float mask, where 1 shows the frame and 0 the
 * background. The host path snaps soft mask values to ten levels and adds two looked-up products
 * per channel; the OpenCL path multiplies by the mask as it is, so soft edges can differ between
 * them. Both return a copy of the background when the mask is not CV_32FC1 of the frame's size.
 */
#include "bkg/bkg_blend.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

const std::array<float, kAlphaLevelCount> kAlphaLevels = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
// Each level times 255, rounded, under the same index: 0.3 gives 76.5, stored as 77.
const std::array<int, kAlphaLevelCount> kAlphaWeights = {26, 51, 77, 102, 128, 153, 179, 204, 230, 255};

namespace {

using Table = std::vector<float>;

Table MakeProductTable() {
    Table table(256 * 256);
    for (int a = 0; a < 256; ++a) {
        const float weight = static_cast<float>(a) / 255.0f;
        for (int c = 0; c < 256; ++c) {
            const float product = weight * static_cast<float>(c);
            // Four decimals make 26 / 255 * 255 exactly 26, so white over white sums to 255 and
            // the later truncation cannot yield 254.
            table[a * 256 + c] = static_cast<float>(std::round(static_cast<double>(product) * 10000.0) / 10000.0);
        }
    }
    return table;
}

const Table& Products() {
    // Built on the first call; concurrent first callers wait until it is complete.
    static const Table table = MakeProductTable();
    return table;
}

} // namespace

float ProductTable(int a, int c) {
    return Products()[a * 256 + c];
}

int NearestAlphaLevel(float t) {
    const int first = t < kAlphaLevels[5] ? 0 : 5;
    int best = first;
    float bestDistance = 10.0f;
    for (int i = first; i < first + 5; ++i) {
        const float distance = std::fabs(t - kAlphaLevels[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

cv::Mat BlendWithTable(const cv::Mat& frame, const cv::Mat& background, const cv::Mat& mask, const cv::Rect& roi) {
    cv::Mat out(frame.size(), frame.type());
    const bool usable = mask.size() == frame.size() && mask.type() == CV_32FC1;
    const float* const table = Products().data();
    const int width = frame.cols;
    for (int i = 0; i < frame.rows; ++i) {
        const cv::Vec3b* const f = frame.ptr<cv::Vec3b>(i);
        const cv::Vec3b* const b = background.ptr<cv::Vec3b>(i);
        cv::Vec3b* const o = out.ptr<cv::Vec3b>(i);
        const int left = std::max(roi.x, 0);
        const int right = std::min(roi.x + roi.width, width - 1); // inclusive
        // A region wholly beside the frame leaves left above right, and the row becomes plain
        // background.
        const bool rowInside = usable && i >= roi.y && i <= roi.y + roi.height && left <= right;
        if (!rowInside) {
            std::copy(b, b + width, o);
            continue;
        }
        std::copy(b, b + left, o);
        std::copy(b + right + 1, b + width, o + right + 1);
        const float* const m = mask.ptr<float>(i);
        for (int j = left; j <= right; ++j) {
            const float t = m[j];
            if (t == 0.0f) {
                o[j] = b[j];
            } else if (t == 1.0f) {
                o[j] = f[j];
            } else {
                // The two weights add up to 255, so the sum fits a byte. For t = 0.5, v is 128:
                // background 100 gives 49.8039, frame 200 gives 100.3922, and 150.1961 truncates
                // to 150.
                const int v = kAlphaWeights[NearestAlphaLevel(t)];
                const float* const backRow = table + (255 - v) * 256;
                const float* const frontRow = table + v * 256;
                for (int c = 0; c < 3; ++c)
                    o[j][c] = static_cast<uint8_t>(static_cast<int>(backRow[b[j][c]] + frontRow[f[j][c]]));
            }
        }
    }
    return out;
}

cv::UMat BlendGpu(const cv::UMat& frame, const cv::UMat& background, const cv::UMat& mask) {
    if (mask.size() != frame.size() || mask.type() != CV_32FC1) {
        cv::UMat out;
        background.copyTo(out);
        return out;
    }
    cv::UMat mask3;
    cv::cvtColor(mask, mask3, cv::COLOR_GRAY2BGR);
    cv::UMat inverse;
    mask3.convertTo(inverse, -1, -1.0, 1.0);
    cv::UMat back;
    cv::UMat front;
    // Byte and float inputs differ in depth, so OpenCV needs the output depth named.
    cv::multiply(background, inverse, back, 1.0, CV_32F);
    cv::multiply(frame, mask3, front, 1.0, CV_32F);
    cv::UMat sum;
    cv::add(back, front, sum);
    cv::UMat out;
    // Rounds and saturates, where the host path truncates.
    sum.convertTo(out, CV_8UC3);
    return out;
}
