#include "lumora/pipeline/frame_conversion.h"

#include <QVideoFrameFormat>

#include <opencv2/imgproc.hpp>
#include <plog/Log.h>

#include <cstring>

namespace {

// A view of one mapped plane; empty when the mapping is too short for its rows.
cv::Mat planeView(const QVideoFrame& frame, int plane, int rows, int cols, int type) {
    if (plane >= frame.planeCount() || rows <= 0 || cols <= 0)
        return {};
    const qsizetype step = frame.bytesPerLine(plane);
    const qsizetype rowBytes = static_cast<qsizetype>(cols) * CV_ELEM_SIZE(type);
    if (step < rowBytes || frame.mappedBytes(plane) < step * (rows - 1) + rowBytes)
        return {};
    return cv::Mat(rows, cols, type, const_cast<uchar*>(frame.bits(plane)), static_cast<size_t>(step));
}

// Y, U and V gathered back to back, as the I420 conversion expects. A frame whose
// planes already lie that way is used in place.
bool convertI420(const QVideoFrame& frame, int width, int height, cv::Mat& out) {
    const cv::Mat y = planeView(frame, 0, height, width, CV_8UC1);
    const cv::Mat u = planeView(frame, 1, height / 2, width / 2, CV_8UC1);
    const cv::Mat v = planeView(frame, 2, height / 2, width / 2, CV_8UC1);
    if (y.empty() || u.empty() || v.empty())
        return false;
    const size_t lumaBytes = static_cast<size_t>(width) * height;
    if (y.isContinuous() && u.isContinuous() && v.isContinuous() && u.data == y.data + lumaBytes &&
        v.data == u.data + lumaBytes / 4) {
        cv::cvtColor(cv::Mat(height * 3 / 2, width, CV_8UC1, y.data), out, cv::COLOR_YUV2BGR_I420);
        return true;
    }
    thread_local cv::Mat packed;
    packed.create(height * 3 / 2, width, CV_8UC1);
    y.copyTo(packed.rowRange(0, height));
    u.copyTo(cv::Mat(height / 2, width / 2, CV_8UC1, packed.data + lumaBytes));
    v.copyTo(cv::Mat(height / 2, width / 2, CV_8UC1, packed.data + lumaBytes + lumaBytes / 4));
    cv::cvtColor(packed, out, cv::COLOR_YUV2BGR_I420);
    return true;
}

// One plane of whole pixels (or pixel pairs) converted in place.
bool convertPacked(const QVideoFrame& frame, int rows, int cols, int type, int code, cv::Mat& out) {
    const cv::Mat packed = planeView(frame, 0, rows, cols, type);
    if (packed.empty())
        return false;
    cv::cvtColor(packed, out, code);
    return true;
}

enum class Conversion { Converted, PlanesTooShort, Unsupported };

Conversion converted(bool laidOut) {
    return laidOut ? Conversion::Converted : Conversion::PlanesTooShort;
}

Conversion convertMapped(const QVideoFrame& frame, cv::Mat& out) {
    const int width = frame.width();
    const int height = frame.height();
    // The 4:2:0 and 4:2:2 layouts share chroma between pixel pairs; an odd last
    // column or row has no full pair and is left out.
    const int evenWidth = width & ~1;
    const int evenHeight = height & ~1;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_BGRA8888:
        return converted(convertPacked(frame, height, width, CV_8UC4, cv::COLOR_BGRA2BGR, out));
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return converted(convertPacked(frame, height, width, CV_8UC4, cv::COLOR_RGBA2BGR, out));
    case QVideoFrameFormat::Format_UYVY:
        return converted(convertPacked(frame, height, evenWidth, CV_8UC2, cv::COLOR_YUV2BGR_UYVY, out));
    case QVideoFrameFormat::Format_YUYV:
        return converted(convertPacked(frame, height, evenWidth, CV_8UC2, cv::COLOR_YUV2BGR_YUY2, out));
    case QVideoFrameFormat::Format_YUV420P:
        return converted(convertI420(frame, evenWidth, evenHeight, out));
    case QVideoFrameFormat::Format_NV12: {
        const cv::Mat y = planeView(frame, 0, evenHeight, evenWidth, CV_8UC1);
        const cv::Mat uv = planeView(frame, 1, evenHeight / 2, evenWidth / 2, CV_8UC2);
        if (y.empty() || uv.empty())
            return Conversion::PlanesTooShort;
        // Planes back to back take the one-buffer conversion, which is the faster.
        if (y.isContinuous() && uv.isContinuous() && uv.data == y.data + y.total()) {
            cv::cvtColor(cv::Mat(evenHeight * 3 / 2, evenWidth, CV_8UC1, y.data), out, cv::COLOR_YUV2BGR_NV12);
            return Conversion::Converted;
        }
        cv::cvtColorTwoPlane(y, uv, out, cv::COLOR_YUV2BGR_NV12);
        return Conversion::Converted;
    }
    default:
        LOGE << "Unsupport format:" << static_cast<int>(frame.pixelFormat());
        return Conversion::Unsupported;
    }
}

} // namespace

bool CVMatFromQVideoFrame(const QVideoFrame& frame, cv::Mat& out) {
    QVideoFrame mapped(frame);
    if (!mapped.map(QVideoFrame::ReadOnly)) {
        LOGE << "qvideoframe map failed";
        return false;
    }
    const Conversion result = convertMapped(mapped, out);
    mapped.unmap();
    // Nothing was converted: the output still holds the previous frame (or nothing),
    // which must never go on as this one.
    if (result == Conversion::Unsupported)
        return false;
    if (result == Conversion::PlanesTooShort) {
        LOGE << "qvideoframe planes too short for " << frame.width() << "x" << frame.height();
        return false;
    }
    if (out.empty()) {
        LOGE << "src array emtpy";
        return false;
    }
    return true;
}

QVideoFrame videoFrameFromI420(const cv::Mat& i420) {
    const int width = i420.cols;
    const int height = i420.rows * 2 / 3;
    QVideoFrameFormat format(QSize(width, height), QVideoFrameFormat::Format_YUV420P);
    format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const size_t lumaBytes = static_cast<size_t>(width) * height;
    const uchar* planes[3] = {i420.data, i420.data + lumaBytes, i420.data + lumaBytes + lumaBytes / 4};
    const int widths[3] = {width, width / 2, width / 2};
    const int heights[3] = {height, height / 2, height / 2};
    // Qt pads the rows of its own buffers, so each plane is copied row by row.
    for (int plane = 0; plane < 3 && plane < frame.planeCount(); ++plane) {
        cv::Mat source(heights[plane], widths[plane], CV_8UC1, const_cast<uchar*>(planes[plane]));
        cv::Mat target(heights[plane], widths[plane], CV_8UC1, frame.bits(plane),
                       static_cast<size_t>(frame.bytesPerLine(plane)));
        source.copyTo(target);
    }
    frame.unmap();
    return frame;
}

QSize evenSize(const QSize& size) {
    return QSize(std::max(2, size.width() & ~1), std::max(2, size.height() & ~1));
}
