/*
 * Takes a still from the canvas and exports it as a picture or a PDF, and answers questions about
 * resolutions. capture keeps one composed frame in captureBuffer_; exportCapture converts and
 * writes it and then lets it go, so each finished export needs a capture before it. Why a write
 * failed is kept in lastStillFailure_.
 */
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

// False when no picture was taken: the user is told at once instead of after naming a file.
bool MultiCamera::capture() {
    FrameData frame;
    if (!composite_ || !composite_->captureFrame(frame) || !frame.valid) {
        PLOGW << "capture: no composed picture to keep";
        return false;
    }
    // Reached only with a valid frame, so a failed capture leaves an earlier picture in the
    // buffer.
    captureBuffer_ = frame;
    return true;
}

void MultiCamera::captureRelease() {
    captureBuffer_ = FrameData();
}

bool MultiCamera::exportCapture(const QUrl& url, bool pdf) {
    // Cleared first, so that no older reason outlives this attempt. It also means that the same
    // failure twice in a row is signalled twice, although setLastStillFailure skips equal values.
    setLastStillFailure(QString());
    // A refused target returns before the buffer is released, so the same picture can still be
    // exported under another name.
    if (!lumora::controller::isSaveTarget(url) || !captureBuffer_.valid) {
        return false;
    }
    using lumora::controller::StillEncoding;
    const lumora::controller::StillTarget target =
        lumora::controller::stillTarget(QDir::toNativeSeparators(url.toLocalFile()), pdf);
    const std::string format = pdf ? "PDF" : target.encoding == StillEncoding::Png ? "PNG" : "JPEG";
    PLOGI << "try to capture to " << format << " ";
    const cv::Mat picture = lumora::controller::stillToBgr(captureBuffer_);
    const lumora::controller::SaveResult saved =
        pdf ? lumora::controller::writePdf({picture}, target.path)
            : lumora::controller::writeStill(picture, target.path, target.encoding);
    // Released whether or not the write succeeded; after a failed write a new capture is needed.
    captureRelease();
    if (saved) {
        PLOGI << "snapshot saved to " << format << " file " << target.path.toStdString();
    } else {
        PLOGE << "snapshot saved to " << format << " file failed " << target.path.toStdString() << ": "
              << saved.reason().toStdString();
        setLastStillFailure(saved.reason());
    }
    return static_cast<bool>(saved);
}

void MultiCamera::setLastStillFailure(const QString& reason) {
    if (reason == lastStillFailure_) {
        return;
    }
    lastStillFailure_ = reason;
    emit lastStillFailureChanged();
}

// The file name decides the format here: "a.png" becomes a PNG, a plain "a" becomes the JPEG
// "a.jpg".
bool MultiCamera::captureToPNG(QUrl url) {
    return exportCapture(url, false);
}

bool MultiCamera::captureToPDF(QUrl url) {
    return exportCapture(url, true);
}

QUrl MultiCamera::picturesFolder() {
    const QString folder = lumora::controller::picturesFolder();
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
}

// An exception ends here and becomes an invalid QSize, whose sides are both -1.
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
    // Cuts the id at its last '#', so "a#b#c" gives "a#b". Without a '#' the index is -1, and
    // left(-1) returns the whole id.
    const QString path = deviceId.left(deviceId.lastIndexOf('#'));
    utils::CameraInfo info;
    utils::getCameraInfoDShow(path.toLocal8Bit().toStdString(), info);
    if (info.caps.empty()) {
        return QSize();
    }
    return QSize(info.caps.front().width, info.caps.front().height);
}
