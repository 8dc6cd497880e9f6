/*
 * Warps frames onto four corners that follow the published ones through eight springs, one per
 * coordinate. A usable quadrilateral pulls the springs towards its ordered corners; anything else
 * pulls them back towards the corners of the full frame. reset() makes new springs and a new frame
 * meter at stream begin and on each switch, and process() calls it when neither has happened. Each
 * result builds on the spring values of the frame before.
 */
#include "keystone_transform.h"

#include "lutransforms/support/transform_log.h"

#include "tqalgo/tq_keystone.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace tqlu::qlm {

namespace {

// One value serves all eight springs, so the coordinates of a corner glide at the same rate.
constexpr float kOmega = 5.0f;

} // namespace

KeystoneTransform::KeystoneTransform(SteadyClock steadyClock) : clock(std::move(steadyClock)) {}

void KeystoneTransform::reset() {
    // The springs start at 0 because the frame size is not known here; this flag makes process()
    // move them to the frame corners first.
    firstFrame = true;
    for (auto& spring : cornerSprings)
        spring = std::make_unique<DampedSpring>(0.f);
    frameMeter = std::make_unique<FrameIntervalMeter>(clock);
    frameInterval = 0.f;
}

void KeystoneTransform::onBeginStreaming(TransformSettings&, _FrameShareData&) {
    reset();
}

void KeystoneTransform::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    reset();
}

bool KeystoneTransform::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.keystoneTransformSwitch;
}

bool KeystoneTransform::isUsableQuad(const std::vector<cv::Point2f>& corners) {
    if (corners.size() != 4)
        return false;
    // A single corner at the origin is accepted, since a document may touch the top left of the
    // picture; two there cannot span a usable shape.
    const auto atOrigin = std::count_if(corners.begin(), corners.end(), [](const cv::Point2f& p) {
        return static_cast<double>(p.x) <= 0.01 && static_cast<double>(p.y) <= 0.01;
    });
    if (atOrigin >= 2)
        return false;
    const cv::Rect box = cv::boundingRect(corners);
    // Only the area of the box counts: 8 by 1 passes, 2 by 2 does not.
    return box.width * box.height >= 8;
}

void KeystoneTransform::orderCorners(std::vector<cv::Point2f>& corners) {
    cv::Point2f centre;
    for (const cv::Point2f& p : corners)
        centre += p;
    centre *= 1.0f / static_cast<float>(corners.size());
    // Since y grows downwards, angles run clockwise on screen. Seen from the centre of a 200 by
    // 100 box, the corners lie near 333 (top right), 207 (top left), 153 (bottom left) and 27
    // degrees (bottom right), so descending order gives that sequence.
    std::sort(corners.begin(), corners.end(), [centre](const cv::Point2f& a, const cv::Point2f& b) {
        return cv::fastAtan2(a.y - centre.y, a.x - centre.x) > cv::fastAtan2(b.y - centre.y, b.x - centre.x);
    });
}

bool KeystoneTransform::process(cv::InputArray input, cv::OutputArray output, const TransformSettings&,
                                _FrameShareData& share) {
    if (!frameMeter)
        reset(); // a stream that was never begun
    // A copy, because the sorting and smoothing below must not alter the published corners.
    std::vector<cv::Point2f> corners = share.keystoneCorners;
    const float w = static_cast<float>(input.cols()), h = static_cast<float>(input.rows());
    frameInterval = frameMeter->tick();
    auto& s = cornerSprings;
    if (firstFrame) {
        // Same corner order as orderCorners() yields; with another order the springs would drag
        // corners across the picture to each other's places.
        const float frame[8] = {w, 0, 0, 0, 0, h, w, h};
        for (int i = 0; i < 8; ++i)
            s[i]->value = frame[i];
        firstFrame = false;
    }
    // The warp reads the camera picture where it is and writes a picture of its own.
    const cv::Mat picture = input.getMat();
    if (isUsableQuad(corners)) {
        orderCorners(corners);
        for (int i = 0; i < 4; ++i) {
            s[2 * i]->step(corners[i].x, frameInterval, kOmega);
            s[2 * i + 1]->step(corners[i].y, frameInterval, kOmega);
            corners[i] = {s[2 * i]->value, s[2 * i + 1]->value};
        }
    } else {
        const float targets[8] = {w, 0, 0, 0, 0, h, w, h};
        for (int i = 0; i < 8; ++i)
            s[i]->step(targets[i], frameInterval, kOmega);
        // Beside a published but unusable list the springs make no quadrilateral,
        // so that frame passes uncorrected.
        for (int i = 0; i < 4; ++i)
            corners.emplace_back(s[2 * i]->value, s[2 * i + 1]->value);
    }
    TQKeystone::KstTransform(picture, corners, false, result);
    const bool wrote = !result.empty();
    if (wrote) {
        // A fresh warp is handed on without a copy; a picture passed through
        // uncorrected is the camera's own and is copied.
        if (result.data == picture.data)
            result.copyTo(output);
        else
            output.assign(result);
    }
    // The output may share this buffer after assign(), so the member lets go of it before the next
    // warp writes to result.
    result.release();
    frameMeter->start();
    return wrote;
}

} // namespace tqlu::qlm
