/*
 * Turns a frozen I420 frame into a BGR picture, settles the file name and encoding from the name
 * the user chose, and saves the picture. The encoding is done in memory first and the bytes then
 * go to putWholeFile, so a failed encode never touches the disk.
 */
#include "lumora/controller/still_capture.h"

#include "whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace lumora::controller {

cv::Mat stillToBgr(const FrameData& frame) {
    if (frame.image.empty()) {
        return {};
    }
    cv::Mat bgr;
    // I420 keeps its planes under each other in one channel: a 320x180 picture arrives as 270 rows
    // of 320 bytes.
    cv::cvtColor(frame.image, bgr, cv::COLOR_YUV2BGR_I420);
    return bgr;
}

StillTarget stillTarget(const QString& path, bool pdf) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (pdf) {
        // An extension is added, never replaced: "sheet.jpg" becomes "sheet.jpg.pdf". The
        // comparison uses the lower-case suffix but the path keeps its spelling, so "photo.PNG"
        // stays as typed.
        return {suffix == "pdf" ? path : path + ".pdf", StillEncoding::Jpeg};
    }
    if (suffix == "png") {
        return {path, StillEncoding::Png};
    }
    return {suffix == "jpg" || suffix == "jpeg" ? path : path + ".jpg", StillEncoding::Jpeg};
}

QString picturesFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return folder;
}

SaveResult writeStill(const cv::Mat& bgr, const QString& path, StillEncoding encoding) {
    std::vector<uchar> encoded;
    const char* extension = encoding == StillEncoding::Png ? ".png" : ".jpg";
    // No system call has failed here, so this failure is made without an errno.
    if (bgr.empty() || !cv::imencode(extension, bgr, encoded)) {
        return SaveResult::failure();
    }
    return putWholeFile(path, reinterpret_cast<const char*>(encoded.data()), encoded.size());
}

} // namespace lumora::controller
