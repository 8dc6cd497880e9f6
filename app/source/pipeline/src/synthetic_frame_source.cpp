#include "lumora/pipeline/synthetic_frame_source.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// One plane of the frame as a matrix over Qt's own memory and row length.
cv::Mat planeOf(QVideoFrame& frame, int plane, int rows, int cols, int type) {
    return cv::Mat(rows, cols, type, frame.bits(plane), static_cast<size_t>(frame.bytesPerLine(plane)));
}

// Packed 4:2:2: two pixels share the chroma of the 4:2:0 row they fall in.
void writePacked422(const cv::Mat& i420, int width, int height, cv::Mat target, bool uyvy) {
    const uchar* y = i420.data;
    const uchar* u = y + width * height;
    const uchar* v = u + width * height / 4;
    for (int row = 0; row < height; ++row) {
        uchar* out = target.ptr(row);
        for (int col = 0; col < width; col += 2) {
            const uchar cb = u[(row / 2) * (width / 2) + col / 2];
            const uchar cr = v[(row / 2) * (width / 2) + col / 2];
            const uchar y0 = y[row * width + col];
            const uchar y1 = y[row * width + col + 1];
            uchar* pair = out + col * 2;
            if (uyvy) {
                pair[0] = cb, pair[1] = y0, pair[2] = cr, pair[3] = y1;
            } else {
                pair[0] = y0, pair[1] = cb, pair[2] = y1, pair[3] = cr;
            }
        }
    }
}

} // namespace

SyntheticFrameSource::SyntheticFrameSource(QSize size, QVideoFrameFormat::PixelFormat format)
    : size(size), format(format) {}

const std::vector<QVideoFrameFormat::PixelFormat>& SyntheticFrameSource::cameraFormats() {
    static const std::vector<QVideoFrameFormat::PixelFormat> formats = {
        QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_RGBA8888, QVideoFrameFormat::Format_RGBX8888,
        QVideoFrameFormat::Format_YUV420P,  QVideoFrameFormat::Format_UYVY,     QVideoFrameFormat::Format_YUYV,
        QVideoFrameFormat::Format_NV12,
    };
    return formats;
}

cv::Mat SyntheticFrameSource::pattern(int index) const {
    // Smooth waves keep chroma subsampling nearly lossless, so a converted frame
    // can be held to the pattern closely.
    cv::Mat bgr(size.height(), size.width(), CV_8UC3);
    const double shift = index * 0.15;
    for (int row = 0; row < bgr.rows; ++row) {
        auto* pixel = bgr.ptr<cv::Vec3b>(row);
        for (int col = 0; col < bgr.cols; ++col) {
            const double x = col / 97.0 + shift;
            const double y = row / 71.0;
            pixel[col] = cv::Vec3b(cv::saturate_cast<uchar>(128 + 90 * std::sin(x + y)),
                                   cv::saturate_cast<uchar>(128 + 90 * std::cos(x * 0.7 - y)),
                                   cv::saturate_cast<uchar>(128 + 90 * std::sin(0.5 * x + 1.3 * y + 1)));
        }
    }
    return bgr;
}

cv::Mat SyntheticFrameSource::checkeredPattern(int index) const {
    constexpr int kSquare = 40;
    cv::Mat picture = pattern(index);
    const int offset = (index * 2) % (2 * kSquare);
    for (int row = 0; row < picture.rows; ++row) {
        auto* pixel = picture.ptr<cv::Vec3b>(row);
        const int squareRow = row / kSquare;
        for (int col = 0; col < picture.cols; ++col) {
            if ((squareRow + (col + offset) / kSquare) % 2 == 0)
                pixel[col] = pixel[col] / 5;
        }
    }
    return picture;
}

QVideoFrame SyntheticFrameSource::frame(int index) const {
    return toVideoFrame(pattern(index), format);
}

QVideoFrame SyntheticFrameSource::toVideoFrame(const cv::Mat& bgr, QVideoFrameFormat::PixelFormat format) {
    const int width = bgr.cols;
    const int height = bgr.rows;
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    cv::Mat i420;
    switch (format) {
    case QVideoFrameFormat::Format_BGRA8888:
        cv::cvtColor(bgr, planeOf(frame, 0, height, width, CV_8UC4), cv::COLOR_BGR2BGRA);
        break;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        cv::cvtColor(bgr, planeOf(frame, 0, height, width, CV_8UC4), cv::COLOR_BGR2RGBA);
        break;
    case QVideoFrameFormat::Format_UYVY:
    case QVideoFrameFormat::Format_YUYV:
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        writePacked422(i420, width, height, planeOf(frame, 0, height, width, CV_8UC2),
                       format == QVideoFrameFormat::Format_UYVY);
        break;
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_NV12: {
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        const int lumaBytes = width * height;
        cv::Mat(height, width, CV_8UC1, i420.data).copyTo(planeOf(frame, 0, height, width, CV_8UC1));
        const cv::Mat u(height / 2, width / 2, CV_8UC1, i420.data + lumaBytes);
        const cv::Mat v(height / 2, width / 2, CV_8UC1, i420.data + lumaBytes + lumaBytes / 4);
        if (format == QVideoFrameFormat::Format_YUV420P) {
            u.copyTo(planeOf(frame, 1, height / 2, width / 2, CV_8UC1));
            v.copyTo(planeOf(frame, 2, height / 2, width / 2, CV_8UC1));
        } else {
            const cv::Mat chroma[] = {u, v};
            cv::merge(chroma, 2, planeOf(frame, 1, height / 2, width / 2, CV_8UC2));
        }
        break;
    }
    default:
        break;
    }
    frame.unmap();
    return frame;
}
