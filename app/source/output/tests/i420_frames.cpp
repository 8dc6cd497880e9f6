#include "i420_frames.h"

#include <algorithm>

namespace lumora::output::test {

FrameData flatFrame(int width, int height, Yuv colour) {
    FrameData frame;
    frame.width = width;
    frame.height = height;
    frame.image = cv::Mat(height * 3 / 2, width, CV_8UC1);
    const size_t luma = static_cast<size_t>(width) * height;
    std::fill_n(frame.image.data, luma, static_cast<uchar>(colour.y));
    std::fill_n(frame.image.data + luma, luma / 4, static_cast<uchar>(colour.u));
    std::fill_n(frame.image.data + luma + luma / 4, luma / 4, static_cast<uchar>(colour.v));
    frame.valid = true;
    return frame;
}

Yuv sampleAt(const cv::Mat& picture, int width, int height, QPoint point) {
    const uchar* data = picture.data;
    const size_t luma = static_cast<size_t>(width) * height;
    const size_t chroma = static_cast<size_t>(point.y() / 2) * (width / 2) + point.x() / 2;
    return {data[static_cast<size_t>(point.y()) * width + point.x()], data[luma + chroma],
            data[luma + luma / 4 + chroma]};
}

} // namespace lumora::output::test
