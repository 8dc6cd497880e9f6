#include "lumora/capture/format_choice.h"

#include <plog/Log.h>

#include <cstdlib>
#include <tuple>

bool isAcceptedPixelFormat(QVideoFrameFormat::PixelFormat format) {
    switch (format) {
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_UYVY:
    case QVideoFrameFormat::Format_YUYV:
    case QVideoFrameFormat::Format_NV12:
        return true;
    default:
        return false;
    }
}

namespace {

std::optional<int> targetHeight(int height) {
    const struct {
        int upTo;
        int target;
    } steps[] = {{360, 360}, {900, 720}, {1260, 1080}, {1800, 1440}, {2160, 2160}};
    for (const auto& step : steps) {
        if (height <= step.upTo) {
            return step.target;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> findTheHeightMatchingCameraFormat(const std::vector<FormatCandidate>& formats, bool ratioNormal,
                                                     int height, int fps) {
    bool anyAccepted = false;
    for (const FormatCandidate& format : formats) {
        anyAccepted |= isAcceptedPixelFormat(format.pixelFormat);
    }
    if (!anyAccepted) {
        return std::nullopt;
    }
    const std::optional<int> target = targetHeight(height);
    if (!target) {
        PLOGE << "unsupported resolution: " << height;
        return std::nullopt;
    }
    const long long aspectW = ratioNormal ? 16 : 4;
    const long long aspectH = ratioNormal ? 9 : 3;

    // Lexicographic: aspect mismatch, height distance, then rates that reach the request
    // (closest first) before all that fall short (equal among themselves).
    auto rank = [&](const FormatCandidate& f) {
        const long long mismatch = std::llabs(f.width * aspectH - f.height * aspectW);
        const int distance = std::abs(f.height - *target);
        const bool reaches = f.maxFps >= static_cast<float>(fps);
        return std::make_tuple(mismatch, distance, reaches ? 0 : 1, reaches ? f.maxFps - static_cast<float>(fps) : 0.f);
    };
    std::optional<int> best;
    for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
        if (!isAcceptedPixelFormat(formats[i].pixelFormat)) {
            continue;
        }
        if (!best || rank(formats[i]) < rank(formats[*best])) {
            best = i;
        }
    }
    return best;
}
