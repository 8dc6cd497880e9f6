#include "bkg/bkg_optflow.h"

#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

void BkgOptflow(const cv::Mat& current, const cv::Mat& previous, cv::DISOpticalFlow& flowMaker, cv::Mat& flow) {
    if (current.empty() || previous.empty())
        return;
    if (current.size() != previous.size()) {
        ALGO_LOGW << "Size does not match.";
    }
    const cv::Size reducedSize(static_cast<int>(0.7f * static_cast<float>(current.cols)),
                               static_cast<int>(0.7f * static_cast<float>(current.rows)));
    cv::Mat reducedPrevious;
    cv::Mat reducedCurrent;
    cv::resize(previous, reducedPrevious, reducedSize, 0, 0, cv::INTER_NEAREST);
    cv::resize(current, reducedCurrent, reducedSize, 0, 0, cv::INTER_NEAREST);
    cv::Mat reducedFlow;
    flowMaker.calc(reducedPrevious, reducedCurrent, reducedFlow);
    cv::resize(reducedFlow, flow, current.size(), 0, 0, cv::INTER_LINEAR);
    // Measured in reduced pixels; the mask is carried in frame pixels.
    cv::multiply(flow,
                 cv::Scalar(static_cast<double>(current.cols) / reducedSize.width,
                            static_cast<double>(current.rows) / reducedSize.height),
                 flow);
}

cv::Mat FlowSamplingMap(const cv::Mat& flow) {
    cv::Mat map(flow.size(), CV_32FC2);
    for (int y = 0; y < flow.rows; ++y) {
        const cv::Vec2f* const f = flow.ptr<cv::Vec2f>(y);
        cv::Vec2f* const m = map.ptr<cv::Vec2f>(y);
        for (int x = 0; x < flow.cols; ++x)
            m[x] = cv::Vec2f(static_cast<float>(x) - f[x][0], static_cast<float>(y) - f[x][1]);
    }
    return map;
}
