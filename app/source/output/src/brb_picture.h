// The be-right-back picture blended into the lower centre of a frozen canvas.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <opencv2/core/mat.hpp>

namespace lumora::output {

// Where the picture goes: a seventh of the canvas wide, its own aspect, 95 % of the way
// down. A picture that would come out taller than the canvas is fitted to its height.
// Empty when no picture fits.
QRect brbPlacement(QSize canvas, QSize picture);

// The picture in the application's directory, three-channel; empty when unreadable.
cv::Mat loadBrbPicture(const QString& directory);

// A new I420 canvas: the old one with the picture blended in at 70 %. The old
// canvas is returned unchanged when the picture cannot be placed.
cv::Mat blendBrbPicture(const cv::Mat& canvasI420, QSize canvas, const cv::Mat& pictureBgr);

} // namespace lumora::output
