#include "keystone/kst_transform.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

double EdgeLength(const cv::Point2f& a, const cv::Point2f& b) {
    return static_cast<double>(std::sqrt(std::pow(a.y - b.y, 2.0f) + std::pow(a.x - b.x, 2.0f)));
}

} // namespace

void PerspectiveCorrect(const cv::Mat& src, const std::vector<cv::Point2f>& c, cv::Mat& dst) {
    const int width = src.cols;
    const int height = src.rows;
    const double top = EdgeLength(c[0], c[1]);
    const double right = EdgeLength(c[0], c[3]);
    const double aspect = right / top;
    const double frameAspect = static_cast<double>(height) / width;
    // Coinciding corners give no finite aspect: the frame's own is used, so the
    // output still has the input's size.
    const double l = std::isfinite(aspect) && aspect > 0 ? aspect : frameAspect;

    cv::Point2f target[4];
    cv::Rect bands[2];
    if (l < frameAspect || (l == frameAspect && width >= height)) {
        int o = static_cast<int>(width * l);
        if ((height - o) % 2 != 0)
            ++o;
        const int t = static_cast<int>(static_cast<float>(height - o) * 0.5f);
        target[0] = {static_cast<float>(width), static_cast<float>(t)};
        target[1] = {0.f, static_cast<float>(t)};
        target[2] = {0.f, static_cast<float>(t + o)};
        target[3] = {static_cast<float>(width), static_cast<float>(t + o)};
        bands[0] = cv::Rect(0, 0, width, t);
        bands[1] = cv::Rect(0, o + t, width, t);
    } else {
        int a = static_cast<int>(height / l);
        if ((width - a) % 2 != 0)
            ++a;
        const int b = static_cast<int>(static_cast<float>(width - a) * 0.5f);
        target[0] = {static_cast<float>(width - b), 0.f};
        target[1] = {static_cast<float>(b), 0.f};
        target[2] = {static_cast<float>(b), static_cast<float>(height)};
        target[3] = {static_cast<float>(width - b), static_cast<float>(height)};
        bands[0] = cv::Rect(0, 0, b, height);
        bands[1] = cv::Rect(a + b, 0, b, height);
    }
    const cv::Point2f source[4] = {c[0], c[1], c[2], c[3]};
    const cv::Mat transform = cv::getPerspectiveTransform(source, target, cv::DECOMP_LU);
    cv::Mat warped;
    cv::warpPerspective(src, warped, transform, src.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
    const cv::Rect frame(0, 0, width, height);
    for (const cv::Rect& band : bands) {
        const cv::Rect inside = band & frame;
        if (!inside.empty())
            warped(inside).setTo(cv::Scalar::all(0));
    }
    dst = warped;
}

cv::Mat FlattenIllumination(const cv::Mat& picture, double gamma) {
    cv::Mat blur;
    cv::GaussianBlur(picture, blur, cv::Size(139, 139), 0, 0);
    cv::Mat values, blurred;
    picture.convertTo(values, CV_32F);
    blur.convertTo(blurred, CV_32F);
    cv::Mat ratio;
    cv::divide(values, blurred, ratio, 1.0);
    cv::pow(ratio, gamma, ratio);
    cv::Mat result;
    ratio.convertTo(result, CV_8U, 255.0);
    return result;
}

void KstTransform(const cv::Mat& src, const std::vector<cv::Point2f>& corners, bool enhance, cv::Mat& dst) {
    if (corners.size() != 4) {
        dst = src;
        return;
    }
    PerspectiveCorrect(src, corners, dst);
    if (enhance)
        dst = FlattenIllumination(dst, 1.6);
}
