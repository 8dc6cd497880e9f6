#include "i420_canvas.h"

#include <QRect>

#include <algorithm>
#include <cstring>

namespace lumora::output {

namespace {

constexpr uchar kBlackLuma = 16;
constexpr uchar kNeutralChroma = 128;

void copyRows(const uchar* source, int sourceStep, uchar* target, int targetStep, int rows, int bytes) {
    for (int row = 0; row < rows; ++row) {
        std::memcpy(target + static_cast<size_t>(row) * targetStep, source + static_cast<size_t>(row) * sourceStep,
                    bytes);
    }
}

// Abandons the canvas: the place is no place, or the frame is not of its size.
bool fitsPlace(const QRect& rect, const FrameData& frame, QSize canvas) {
    if (rect.isNull() || rect.isEmpty() || !rect.isValid()) {
        return false;
    }
    if (rect.width() != frame.width || rect.height() != frame.height) {
        return false;
    }
    return QRect(QPoint(0, 0), canvas).contains(rect) && hasI420Layout(frame);
}

} // namespace

bool hasI420Layout(const FrameData& frame) {
    const cv::Mat& image = frame.image;
    return !image.empty() && image.type() == CV_8UC1 && image.isContinuous() && image.cols == frame.width &&
           image.rows == frame.height * 3 / 2;
}

cv::Mat blackI420(QSize canvas) {
    const int W = canvas.width();
    const int H = canvas.height();
    cv::Mat picture(H * 3 / 2, W, CV_8UC1);
    const size_t lumaBytes = static_cast<size_t>(W) * H;
    std::fill_n(picture.data, lumaBytes, kBlackLuma);
    std::fill_n(picture.data + lumaBytes, picture.total() - lumaBytes, kNeutralChroma);
    return picture;
}

void copyI420(const cv::Mat& picture, int w, int h, cv::Mat& canvas, QSize canvasSize, int x, int y) {
    const int W = canvasSize.width();
    const int H = canvasSize.height();
    if (x < 0 || y < 0 || x + w > W || y + h > H) {
        return;
    }
    // An odd y starts its chroma on the next chroma row.
    const size_t chromaOffset = static_cast<size_t>((y + 1) / 2) * (W / 2) + x / 2;
    const size_t sourceU = static_cast<size_t>(w) * h;
    const size_t sourceV = static_cast<size_t>(5) * w * h / 4;
    const size_t canvasU = static_cast<size_t>(W) * H;
    const size_t canvasV = canvasU + static_cast<size_t>(W) * H / 4;
    // Odd heights leave the planes shorter than the quarter-size rows promise.
    const size_t chromaRowsEnd = static_cast<size_t>((y + 1) / 2 + h / 2) * (W / 2);
    if (sourceV + static_cast<size_t>(h / 2) * (w / 2) > picture.total() || canvasV + chromaRowsEnd > canvas.total()) {
        return;
    }
    const uchar* source = picture.data;
    uchar* target = canvas.data;
    copyRows(source, w, target + static_cast<size_t>(y) * W + x, W, h, w);
    copyRows(source + sourceU, w / 2, target + canvasU + chromaOffset, W / 2, h / 2, w / 2);
    copyRows(source + sourceV, w / 2, target + canvasV + chromaOffset, W / 2, h / 2, w / 2);
}

cv::Mat composeCanvas(const CameraList& cameras, QSize canvasSize) {
    cv::Mat canvas;
    bool drawn = false;
    for (const CameraEntry& entry : cameras) {
        const FrameData& frame = entry.lastFrame;
        if (frame.image.empty()) {
            continue;
        }
        if (!fitsPlace(entry.rect, frame, canvasSize)) {
            return {};
        }
        if (entry.rect.size() == canvasSize) {
            canvas = frame.image.clone();
        } else {
            if (canvas.empty()) {
                canvas = blackI420(canvasSize);
            }
            copyI420(frame.image, frame.width, frame.height, canvas, canvasSize, entry.rect.x(), entry.rect.y());
        }
        drawn = true;
    }
    return drawn ? canvas : cv::Mat();
}

} // namespace lumora::output
