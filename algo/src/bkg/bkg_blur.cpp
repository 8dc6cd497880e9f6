#include "bkg/bkg_blur.h"

#include <opencv2/imgproc.hpp>

int BlurKernelSize(float blurRatio) {
    if (!BlursBackground(blurRatio))
        return 1;
    const float k = static_cast<float>(blurRatio + blurRatio) * 10.0f + 1.0f;
    return k >= static_cast<float>(kMaxBlurKernel) ? kMaxBlurKernel : static_cast<int>(k);
}

void BackgroundIndicator(const cv::Mat& mask, cv::Mat& indicator, cv::Rect& rect) {
    cv::Mat levels;
    if (mask.empty())
        levels = cv::Mat::zeros(kBlurWorkSize, CV_8UC1);
    else
        mask.convertTo(levels, CV_8U, 255.0);
    cv::threshold(levels, levels, 100, 255, cv::THRESH_BINARY);
    cv::Mat reduced;
    cv::resize(levels, reduced, kBlurWorkSize, 0, 0, cv::INTER_LINEAR);
    cv::subtract(cv::Scalar::all(1), reduced, indicator);
    rect = cv::boundingRect(indicator);
}

cv::Mat FillPersonArea(const cv::Mat& reducedFrame, const cv::Mat& indicator, const cv::Rect& rect) {
    const cv::Mat& p = reducedFrame;
    cv::Mat g = cv::Mat::zeros(p.size(), CV_8UC3);
    p.copyTo(g, indicator);
    const cv::Vec3b black(0, 0, 0);
    const auto mean = [](const cv::Vec3b& a, const cv::Vec3b& b) {
        cv::Vec3b out;
        for (int c = 0; c < 3; ++c)
            out[c] =
                static_cast<uint8_t>(static_cast<int>((static_cast<float>(a[c]) + static_cast<float>(b[c])) * 0.5f));
        return out;
    };
    const int half = rect.x + rect.width / 2;
    for (int i = rect.y; i < rect.y + rect.height; ++i) {
        cv::Vec3b* const row = g.ptr<cv::Vec3b>(i);
        const cv::Vec3b* const source = p.ptr<cv::Vec3b>(i);
        for (int k = rect.x; k <= half && k < g.cols; ++k) {
            if (row[k] != black)
                continue;
            row[k] = (i < 3 || k < 3) ? source[k] : mean(row[k - 3], g.ptr<cv::Vec3b>(i - 3)[k]);
        }
        for (int j = rect.x + rect.width - 1; j > half; --j) {
            if (row[j] != black)
                continue;
            row[j] = (i < 3 || j + 3 >= g.cols) ? source[j] : mean(g.ptr<cv::Vec3b>(i - 3)[j], row[j + 3]);
        }
    }
    return g;
}
