#include "brb_picture.h"

#include <QFileInfo>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace lumora::output {

namespace {

constexpr double kCanvasWeight = 0.3;
constexpr double kPictureWeight = 0.7;

} // namespace

QRect brbPlacement(QSize canvas, QSize picture) {
    const int W = canvas.width();
    const int H = canvas.height();
    if (picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    int b = W / 7;
    int c = static_cast<int>(static_cast<int64_t>(b) * picture.height() / picture.width());
    if (c > H) {
        c = H;
        b = static_cast<int>(static_cast<int64_t>(H) * picture.width() / picture.height());
    }
    if (b <= 0 || c <= 0) {
        return {};
    }
    const int x = (W - b) / 2;
    const int y = static_cast<int>((H - c) * 0.95);
    return QRect(x, y, b, c);
}

cv::Mat loadBrbPicture(const QString& directory) {
    const QString path = directory + "/brb.png";
    // A missing picture is no fault; the frozen frame goes out without it.
    if (!QFileInfo::exists(path)) {
        return {};
    }
    return cv::imread(path.toStdString(), cv::IMREAD_COLOR);
}

cv::Mat blendBrbPicture(const cv::Mat& canvasI420, QSize canvas, const cv::Mat& pictureBgr) {
    const QRect place = brbPlacement(canvas, QSize(pictureBgr.cols, pictureBgr.rows));
    // The colour conversions of I420 need even sides.
    const bool evenCanvas = canvas.width() % 2 == 0 && canvas.height() % 2 == 0;
    if (place.isEmpty() || !evenCanvas || canvasI420.rows != canvas.height() * 3 / 2 ||
        canvasI420.cols != canvas.width()) {
        return canvasI420;
    }
    cv::Mat scaled;
    cv::resize(pictureBgr, scaled, cv::Size(place.width(), place.height()), 0, 0, cv::INTER_LINEAR);
    cv::Mat bgr;
    cv::cvtColor(canvasI420, bgr, cv::COLOR_YUV2BGR_I420);
    cv::Mat region = bgr(cv::Rect(place.x(), place.y(), place.width(), place.height()));
    cv::addWeighted(region, kCanvasWeight, scaled, kPictureWeight, 0.0, region);
    cv::Mat blended;
    cv::cvtColor(bgr, blended, cv::COLOR_BGR2YUV_I420);
    return blended;
}

} // namespace lumora::output
