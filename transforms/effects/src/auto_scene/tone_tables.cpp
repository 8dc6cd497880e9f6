/*
 * Fills lut with one 256 by 256 table per level, indexed by blur byte and then pixel value, the
 * layout LACE_LUT() reads. BuildTable() inverts three curves into byte tables, mixes them for each
 * level and blur byte, and finally prepares the OpenCL kernel.
 */
#include "auto_scene.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>
#include <cmath>

namespace tqlu::qlm {

// Splits t from 0 to 1 evenly over n points: with n = 4, t = 0.3 gives b = 1 and u = 0.2, a fifth
// of the way from point 1 to point 2. At u = 0 the result is exactly p1.
cv::Point2f CatmullRomCurve(const AutoScene::CurvePoints& points, float t) {
    const int n = static_cast<int>(points.size());
    const float s = 1.0f / static_cast<float>(n);
    const int b = static_cast<int>(t / s);
    const auto at = [&](int index) {
        // Repeating the end points supplies the missing neighbours, and makes t = -1 yield the
        // first point.
        const cv::Point& p = points[std::clamp(index, 0, n - 1)];
        return cv::Point2f(static_cast<float>(p.x), static_cast<float>(p.y));
    };
    const cv::Point2f p0 = at(b - 1), p1 = at(b), p2 = at(b + 1), p3 = at(b + 2);
    const float u = (t - static_cast<float>(b) * s) / s;
    const float u2 = u * u, u3 = u2 * u;
    const auto half = [](float bracket) { return static_cast<float>(bracket * 0.5); };
    const float w0 = half(((u2 + u2) - u3) - u);
    const float w1 = half((3 * u3 - 5 * u2) + 2);
    const float w2 = half((4 * u2 - 3 * u3) + u);
    const float w3 = half(u3 - u2);
    return {((w0 * p0.x + w1 * p1.x) + w2 * p2.x) + w3 * p3.x, ((w0 * p0.y + w1 * p1.y) + w2 * p2.y) + w3 * p3.y};
}

namespace {

// The curve's y where its x equals each input value, found by bisection.
std::vector<uchar> invertCurve(const AutoScene::CurvePoints& curve) {
    std::vector<uchar> table(256);
    for (int m = 0; m < 256; ++m) {
        const float c = static_cast<float>(m);
        // The bracket of width 2 is halved at most 8 times, down to 0.0078.
        float lo = -1.0f, hi = 1.0f, t = 0.0f;
        while (true) {
            const float diff = c - CatmullRomCurve(curve, t).x;
            if (diff == 0.0f)
                break;
            // A sign change between lo and t means the value lies in the lower half. This relies
            // on the curve's x rising with t.
            if (diff * (c - CatmullRomCurve(curve, lo).x) < 0)
                hi = t;
            else
                lo = t;
            t = (hi + lo) * 0.5f;
            if (!(std::abs(hi - lo) > 0.01f))
                break;
        }
        // The spline can overshoot its points, hence the clamp before the cast.
        table[m] = static_cast<uchar>(static_cast<int>(std::clamp(CatmullRomCurve(curve, t).y, 0.0f, 255.0f)));
    }
    return table;
}

} // namespace

void AutoScene::BuildTable() {
    if (tablesBuilt)
        return;
    tablesBuilt = true;
    darkTable = invertCurve(darkCurve);
    brightTable = invertCurve(brightCurve);
    toneTable = invertCurve(toneCurve);
    uchar* out = lut.ptr<uchar>();
    for (int level = 0; level < levelCount; ++level) {
        // f is 0 at level 12 and grows to 1 at a distance of 12 levels; level 5 gives 7 / 12.
        const float f = static_cast<float>(std::abs(level - 12) / 12.0);
        for (int g = 0; g < 256; ++g) {
            const float wBright = std::max(0.0f, static_cast<float>((200.0 - g) * f / 200.0));
            const float wDark = std::max(0.0f, static_cast<float>((g - 200.0) * f / 55.0));
            // The three weights sum to one. At level 0, blur 100 mixes half bright and half tone,
            // while blur 255 uses the dark table alone.
            const float wTone = (1.0f - wBright) - wDark;
            for (int v = 0; v < 256; ++v) {
                const float sum = toneTable[v] * wTone + brightTable[v] * wBright + darkTable[v] * wDark;
                *out++ = static_cast<uchar>(std::min(255, static_cast<int>(sum)));
            }
        }
    }
    // Without any OpenCL the kernel cannot be built; the CPU form needs none.
    try {
        // Comes last because it copies the finished lut to the GPU buffer.
        prepareLutKernel();
    } catch (const cv::Exception& error) {
        LT_LOGE << "OpenCL is not available...\n" << error.what();
    }
}

} // namespace tqlu::qlm
