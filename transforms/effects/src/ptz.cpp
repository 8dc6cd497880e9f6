/*
 * Derives a crop window from zoom, pan and tilt and copies that part of the frame to the output
 * without scaling it back up. When there is nothing to cut, or the window would leave the frame,
 * process() returns false and writes nothing. The one piece of state kept between frames limits
 * the warning about such windows.
 */
#include "ptz.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>
#include <cmath>

namespace tqlu::qlm {

bool PTZ::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    // A fit view needs the window even at zoom 1, because its size may differ from the frame's.
    return std::abs(static_cast<double>(settings.zoomMultiple) - 1.0) > 0.001 || isFitViewComplete(settings);
}

cv::Rect PTZ::window(cv::Size frame, const TransformSettings& settings) {
    float baseWidth = static_cast<float>(frame.width);
    float baseHeight = static_cast<float>(frame.height);
    if (isFitViewComplete(settings)) {
        baseWidth = static_cast<float>(settings.fitViewWidth);
        baseHeight = static_cast<float>(settings.fitViewHeight);
    }
    const float pan = std::max(std::min(settings.controlHorizontal, 10.0f), -10.0f);
    const float tilt = std::max(std::min(settings.controlVertical, 10.0f), -10.0f);
    // A zoom of at least 1 keeps the window no larger than its base size and rules out a division
    // by zero below.
    const float zoom = std::max(std::min(settings.zoomMultiple, 5.0f), 1.0f);
    const float cw = baseWidth / zoom;
    const float ch = baseHeight / zoom;
    const float mx = (static_cast<float>(frame.width) - cw) * 0.5f;
    const float my = (static_cast<float>(frame.height) - ch) * 0.5f;
    if (mx <= 0.0001f && my <= 0.0001f)
        return {};
    // A 1920 by 1080 frame at zoom 2 gives a 960 by 540 window with margins of 480 and 270. Pan 5
    // puts x at 48 * 5 + 480 = 720; tilt 10 puts y at 270 - 270 = 0, as positive tilt moves the
    // window up.
    return {static_cast<int>(std::ceil(mx / 10 * pan + mx)), static_cast<int>(std::ceil(my - my / 10 * tilt)),
            static_cast<int>(std::floor(cw)), static_cast<int>(std::floor(ch))};
}

bool PTZ::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings, _FrameShareData&) {
    const cv::Size frame = input.size();
    const cv::Rect cut = window(frame, settings);
    if (cut.empty())
        return false;
    // A fit view larger than the frame in one direction gives a window that leaves
    // the frame; the frame passes as it is, with one warning until that changes.
    if ((cut & cv::Rect(cv::Point(), frame)) != cut) {
        if (!warnedOutside) {
            LT_LOGW << "zoom window (" << cut.x << "," << cut.y << "," << cut.width << "," << cut.height
                    << ") leaves the frame (" << frame.width << "," << frame.height << ")";
        }
        warnedOutside = true;
        return false;
    }
    warnedOutside = false;
    if (input.isUMat())
        input.getUMat()(cut).copyTo(output);
    else
        input.getMat()(cut).copyTo(output);
    return true;
}

} // namespace tqlu::qlm
