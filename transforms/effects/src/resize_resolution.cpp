/*
 * Enlarges a picture that is smaller than the stream to the stream size and scales the face
 * rectangles, landmarks and masks to match. It is enabled for auto framing or zoom, but not with a
 * complete fit view. A differing aspect ratio is logged once until the warning is re-armed, and
 * does not stop the resize.
 */
#include "resize_resolution.h"

#include "lutransforms/support/transform_log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tqlu::qlm {

namespace {

// One aspect-ratio message per process: a wrong ratio usually stays for the whole stream.
std::atomic<bool> ratioWarningPending{true};

// Drops the fraction, then clamps to 0 and limit: 333 at factor 1.5 gives 499, and 1300 with limit
// 1920 gives 1920.
int32_t scaled(int32_t value, float factor, int32_t limit) {
    const auto product = static_cast<int32_t>(std::trunc(static_cast<float>(value) * factor));
    return std::min(limit, std::max(0, product));
}

template <typename Mask> void scaleMask(Mask& mask, cv::Size size) {
    if (mask.empty())
        return;
    // The separate buffer leaves the pixels of the old mask untouched for anyone who still shares
    // them.
    Mask resized;
    cv::resize(mask, resized, size, 0, 0, cv::INTER_LINEAR);
    mask = resized;
}

} // namespace

void ResizeResolution::rearmRatioWarning() {
    ratioWarningPending.store(true);
}

bool ResizeResolution::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    if (isFitViewComplete(settings))
        return false;
    return (settings.autoFrameStatus == 1 && settings.autoFrameSwitch) ||
           std::abs(static_cast<double>(settings.zoomMultiple) - 1.0) > 0.001;
}

bool ResizeResolution::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                               _FrameShareData& share) {
    const int W = share.frameWidth;
    const int H = share.frameHeight;
    const int w = input.cols();
    const int h = input.rows();
    const double streamRatio = static_cast<double>(W) / H;
    const double pictureRatio = static_cast<double>(w) / h;
    // The flag is exchanged only when the ratios differ, so matching frames leave it armed, and
    // just one thread gets to log. 1920 by 1080 against 1280 by 960 is 1.78 against 1.33 and
    // counts as different.
    if (std::abs(streamRatio - pictureRatio) > 0.01 && ratioWarningPending.exchange(false)) {
        LT_LOGE << "Ratio error, output Mat(w, h)==(" << w << "," << h << "), ratio:" << pictureRatio
                << "; input Mat(w,h)=(" << W << "," << H << "), ratio:" << streamRatio;
    }
    if (share.skipResize)
        return false;
    // Falling short in one direction is enough for a resize: 2000 by 900 still becomes 1920 by
    // 1080.
    if (w >= W && h >= H)
        return false;

    const cv::Size size(W, H);
    cv::resize(input, output, size, 0, 0, cv::INTER_LINEAR);
    // w and h were read before the resize, so the factors hold even if input and output are the
    // same picture. From 1280 by 720 to 1920 by 1080 both are 1.5, moving a face at x 100 to 150.
    const auto sx = static_cast<float>(static_cast<double>(W) / w);
    const auto sy = static_cast<float>(static_cast<double>(H) / h);
    for (_FaceData& face : share.framedFaces) {
        // Only the mask kind that belongs to the current OpenCL setting is scaled; the other keeps
        // its size.
        if (settings.sysInfo.bUseOpenCL)
            scaleMask(face.faceMaskGpu, size);
        else
            scaleMask(face.faceMask, size);
        face.x = scaled(face.x, sx, W);
        face.width = scaled(face.width, sx, W);
        face.y = scaled(face.y, sy, H);
        face.height = scaled(face.height, sy, H);
        for (cv::Point2f& point : face.landmarks)
            point = {point.x * sx, point.y * sy};
    }
    return true;
}

} // namespace tqlu::qlm
