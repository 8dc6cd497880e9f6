/*
 * Turns a captured I420 frame into a BGR picture and writes such a picture as a JPEG file.
 */
#include "lumora/controller/still_capture.h"

#include <QSaveFile>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace lumora::controller {

cv::Mat stillToBgr(const FrameData& frame) {
    if (frame.image.empty()) {
        return {};
    }
    // I420 is one channel with half as many rows again: a 1920 x 1080 picture arrives as 1620 rows
    // and leaves as 1080.
    cv::Mat bgr;
    cv::cvtColor(frame.image, bgr, cv::COLOR_YUV2BGR_I420);
    return bgr;
}

bool writeJpegStill(const cv::Mat& bgr, const QString& path) {
    // Encoded in memory first, so a picture that cannot be encoded never touches the file.
    std::vector<uchar> encoded;
    if (bgr.empty() || !cv::imencode(".jpg", bgr, encoded)) {
        return false;
    }
    QSaveFile file(path);
    // A folder that only lets an existing file be rewritten still gets the picture.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(encoded.size());
    if (file.write(reinterpret_cast<const char*>(encoded.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace lumora::controller
