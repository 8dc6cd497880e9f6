#include "lumora/controller/multi_camera.h"

#include "lumora/cameras/device_utils.h"
#include "lumora/controller/pdf_writer.h"
#include "lumora/controller/still_capture.h"
#include "lumora/output/video_composite.h"
#include "lutransforms/transformer.h"

#include <QDir>

#include <plog/Log.h>

#include <exception>

bool MultiCamera::checkUrl(QUrl url) {
    return lumora::controller::checkUrl(url);
}

bool MultiCamera::capture() {
    if (composite_) {
        FrameData frame;
        if (composite_->captureFrame(frame)) {
            captureBuffer_ = frame;
        }
    }
    return true;
}

void MultiCamera::captureRelease() {
    captureBuffer_ = FrameData();
}

bool MultiCamera::exportCapture(const QUrl& url, const std::string& format, const std::string& failedText,
                                const StillWriter& write) {
    if (!checkUrl(url) || !captureBuffer_.valid) {
        return false;
    }
    PLOGI << "try to capture to " << format << " ";
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    const bool saved = write(lumora::controller::stillToBgr(captureBuffer_), path);
    captureRelease();
    if (saved) {
        PLOGI << "snapshot saved to " << format << " file " << path.toStdString();
    } else {
        PLOGE << failedText << path.toStdString();
    }
    return saved;
}

bool MultiCamera::captureToPNG(QUrl url) {
    return exportCapture(url, "PNG", "snapshot saved to PNG file failed", lumora::controller::writeJpegStill);
}

bool MultiCamera::captureToPDF(QUrl url) {
    return exportCapture(
        url, "PDF", "snapshot saved to PDF file failed ",
        [](const cv::Mat& picture, const QString& path) { return lumora::controller::writePdf({picture}, path); });
}

QSize MultiCamera::getRecommendResolution(int openCameras) {
    try {
        const cv::Size size = tqlu::qlm::Transformer::getRecommendResolution(tqlu::qlm::BM_TYPE(0), openCameras);
        return QSize(size.width, size.height);
    } catch (const std::exception& error) {
        PLOGE << "get recommend resolution error: " << error.what();
        return QSize();
    }
}

QSize MultiCamera::getMaxResolutionByDShow(QString deviceId) {
    const QString path = deviceId.left(deviceId.lastIndexOf('#'));
    utils::CameraInfo info;
    utils::getCameraInfoDShow(path.toLocal8Bit().toStdString(), info);
    if (info.caps.empty()) {
        return QSize();
    }
    return QSize(info.caps.front().width, info.caps.front().height);
}
