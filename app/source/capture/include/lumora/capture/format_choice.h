// Which camera format best fits a requested height, aspect and frame rate.
#pragma once

#include <QVideoFrameFormat>

#include <optional>
#include <vector>

struct FormatCandidate {
    int width = 0;
    int height = 0;
    QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
    float minFps = 0;
    float maxFps = 0;

    friend bool operator==(const FormatCandidate&, const FormatCandidate&) = default;
};

// The pixel formats the frame processing converts.
bool isAcceptedPixelFormat(QVideoFrameFormat::PixelFormat format);

// The index of the best format, or nothing when no format has an accepted pixel format or
// the requested height is above 2160.
std::optional<int> findTheHeightMatchingCameraFormat(const std::vector<FormatCandidate>& formats, bool ratioNormal,
                                                     int height, int fps);
