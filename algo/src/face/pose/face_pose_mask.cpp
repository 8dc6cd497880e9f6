#include "face/pose/face_pose.h"

#include "infer/algo_log.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

bool FacePose::GetFaceSkinPnP(const cv::Mat& frame, cv::Mat& skinMask) const {
    if (frame.empty()) {
        ALGO_LOGE << "srcImage is empty.";
        return false;
    }
    skinMask.create(frame.size(), CV_8UC1);
    skinMask.setTo(0);

    std::vector<cv::Point2d> projected;
    cv::projectPoints(m_skinPoints, m_rvec, m_tvec, m_interParam, m_distCoeffs, projected);

    // Points outside the frame pile up on its border rows and columns.
    const double maxX = frame.cols - 1;
    const double maxY = frame.rows - 1;
    for (const cv::Point2d& point : projected) {
        // A degenerate pose can yield NaN, which has no pixel to land on.
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        const int x = static_cast<int>(std::clamp(point.x, 0.0, maxX));
        const int y = static_cast<int>(std::clamp(point.y, 0.0, maxY));
        skinMask.at<uchar>(y, x) = 255;
    }

    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(9, 9));
    cv::dilate(skinMask, skinMask, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
               cv::morphologyDefaultBorderValue());
    return true;
}
