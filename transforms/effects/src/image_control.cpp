#include "image_control.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace tqlu::qlm {

namespace {

constexpr int32_t kNeutral = 128;

bool contrastChanged(float contrast) {
    return std::abs(static_cast<double>(contrast) - 100.0) > 0.001;
}

// One arithmetic for CPU and OpenCL matrices.
template <typename Picture> Picture adjust(const Picture& input, const TransformSettings& s) {
    Picture work = input;
    if (s.imageBrightness != kNeutral || contrastChanged(s.imageContrast)) {
        const float alpha = s.imageContrast * 0.01f;
        Picture converted;
        input.convertTo(converted, -1, alpha, s.imageBrightness - kNeutral);
        work = converted;
    }
    if (s.imageSaturation != kNeutral) {
        Picture hsv;
        cv::cvtColor(work, hsv, cv::COLOR_BGR2HSV);
        std::vector<Picture> planes;
        cv::split(hsv, planes);
        planes[1].convertTo(planes[1], -1, 1, s.imageSaturation - kNeutral);
        cv::merge(planes, hsv);
        Picture bgr;
        cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
        work = bgr;
    }
    if (s.imageSharpness != kNeutral) {
        const double x = ImageControl::sharpnessWeight(s.imageSharpness);
        Picture blurred, sharpened;
        cv::GaussianBlur(work, blurred, cv::Size(3, 3), 3.0, 3.0, cv::BORDER_REFLECT_101);
        cv::addWeighted(work, 1.0 - x, blurred, x, 0.0, sharpened);
        work = sharpened;
    }
    if (s.imageTemperature != kNeutral) {
        const int d = (s.imageTemperature - kNeutral) / 2;
        std::vector<Picture> planes;
        cv::split(work, planes);
        planes[0].convertTo(planes[0], -1, 1, -d);
        planes[1].convertTo(planes[1], -1, 1, d);
        planes[2].convertTo(planes[2], -1, 1, d);
        Picture merged;
        cv::merge(planes, merged);
        work = merged;
    }
    return work;
}

} // namespace

double ImageControl::sharpnessWeight(int32_t sharpness) {
    if (sharpness < 0)
        return 0.0;
    if (sharpness > 100)
        return -10.0;
    return -sharpness / 10.0;
}

bool ImageControl::isEnabled(const TransformSettings& s, const _FrameShareData&) {
    if (s.imageControlStatus != 1)
        return false;
    return s.imageBrightness != kNeutral || contrastChanged(s.imageContrast) || s.imageSaturation != kNeutral ||
           s.imageSharpness != kNeutral || s.imageTemperature != kNeutral;
}

bool ImageControl::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                           _FrameShareData&) {
    if (input.isUMat())
        output.assign(adjust(input.getUMat(), settings));
    else
        output.assign(adjust(input.getMat(), settings));
    return true;
}

} // namespace tqlu::qlm
