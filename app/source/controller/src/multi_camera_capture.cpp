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

bool MultiCamera::captureToPNG(QUrl url) {
    if (!checkUrl(url) || !captureBuffer_.valid) {
        return false;
    }
    PLOGI << "try to capture to PNG ";
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    const bool saved = lumora::controller::writeJpegStill(lumora::controller::stillToBgr(captureBuffer_), path);
    captureRelease();
    if (saved) {
        PLOGI << "snapshot saved to PNG file " << path.toStdString();
    } else {
        PLOGE << "snapshot saved to PNG file failed" << path.toStdString();
    }
    return saved;
}

bool MultiCamera::captureToPDF(QUrl url) {
    if (!checkUrl(url) || !captureBuffer_.valid) {
        return false;
    }
    PLOGI << "try to capture to PDF ";
    const std::vector<cv::Mat> pages{lumora::controller::stillToBgr(captureBuffer_)};
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    const bool saved = lumora::controller::writePdf(pages, path);
    captureRelease();
    if (saved) {
        PLOGI << "snapshot saved to PDF file " << path.toStdString();
    } else {
        PLOGE << "snapshot saved to PDF file failed " << path.toStdString();
    }
    return saved;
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
