#include "base_preprocess.h"

#include "algo_log.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

bool AllDiffer(const cv::Scalar& values, double neutral) {
    return values[0] != neutral && values[1] != neutral && values[2] != neutral;
}

// Never zero, so a very thin image still gives a picture; never past the canvas.
int FittedLength(int length, float scale, int limit) {
    return std::clamp(static_cast<int>(static_cast<float>(length) * scale), 1, limit);
}

} // namespace

template <class Image>
bool BasePreProcess(const Image& image, int colorType, int scaleType, bool isScale255, const cv::Scalar& means,
                    const cv::Scalar& stds, cv::Size targetSize, int /*engineKind*/, cv::Mat& blob,
                    ScaleParam& scaleParam, std::string precision) {
    if (image.empty()) {
        ALGO_LOGE << "srcImage is empty.";
        return false;
    }
    // OpenCV would throw on other layouts; report them like every other failure.
    if (image.type() != CV_8UC3) {
        ALGO_LOGE << "srcImage is not 8-bit 3-channel.";
        return false;
    }
    if (targetSize.width <= 0 || targetSize.height <= 0) {
        ALGO_LOGE << "Target size is invalid: " << targetSize.width << "x" << targetSize.height << ".";
        return false;
    }

    const int width = targetSize.width;
    const int height = targetSize.height;
    Image canvas(height, width, CV_8UC3, cv::Scalar::all(0));
    const float sx = static_cast<float>(width) / static_cast<float>(image.cols);
    const float sy = static_cast<float>(height) / static_cast<float>(image.rows);
    scaleParam.padX = 0;
    scaleParam.padY = 0;

    if (scaleType == 1) {
        cv::resize(image, canvas, targetSize, 0, 0, cv::INTER_LINEAR);
        scaleParam = {sx, sy, 0, 0};
    } else if (scaleType == 2 || scaleType == 3) {
        const float s = sx <= sy ? sx : sy;
        const cv::Size fitted(FittedLength(image.cols, s, width), FittedLength(image.rows, s, height));
        Image resized;
        cv::resize(image, resized, fitted, 0, 0, cv::INTER_LINEAR);
        scaleParam = {s, s, 0, 0};
        if (scaleType == 3) {
            scaleParam.padX = (width - fitted.width) / 2;
            scaleParam.padY = (height - fitted.height) / 2;
        }
        resized.copyTo(canvas(cv::Rect(cv::Point(scaleParam.padX, scaleParam.padY), fitted)));
    } else {
        ALGO_LOGE << "Scale type is not supported.";
        return false;
    }

    if (colorType == 2) {
        cv::cvtColor(canvas, canvas, cv::COLOR_BGR2RGB);
    } else if (colorType == 3) {
        cv::cvtColor(canvas, canvas, cv::COLOR_BGR2GRAY);
    } else if (colorType != 1) {
        ALGO_LOGE << "Color type is not supported.";
        return false;
    }

    // The arithmetic runs in 32-bit float: OpenCV has no 16-bit float arithmetic,
    // so half precision is only the final conversion.
    Image converted;
    canvas.convertTo(converted, CV_32F, isScale255 ? 1.0 / 255.0 : 1.0);
    if (AllDiffer(means, 0.0))
        cv::subtract(converted, means, converted);
    if (AllDiffer(stds, 1.0))
        cv::multiply(converted, stds, converted);

    if (precision == "fp16") {
        // Converted on the host side: the output is a cv::Mat anyway.
        converted.copyTo(blob);
        blob.convertTo(blob, CV_16F);
        return true;
    }
    cv::dnn::blobFromImage(converted, blob, 1.0, targetSize, cv::Scalar(), false, false);
    return true;
}

template bool BasePreProcess<cv::Mat>(const cv::Mat&, int, int, bool, const cv::Scalar&, const cv::Scalar&, cv::Size,
                                      int, cv::Mat&, ScaleParam&, std::string);
template bool BasePreProcess<cv::UMat>(const cv::UMat&, int, int, bool, const cv::Scalar&, const cv::Scalar&, cv::Size,
                                       int, cv::Mat&, ScaleParam&, std::string);
