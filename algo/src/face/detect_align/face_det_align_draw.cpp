/*
 * Draws the faces of the last successful Process call, with box, score label and landmarks,
 * straight into the caller's image. The coordinates are those of the processed frame, so the image
 * should have the same size and origin.
 */
#include "face/detect_align/face_det_align.h"

#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

void FaceDetAlign::DrawFaceInfo(cv::Mat& image) const {
    if (image.empty()) {
        ALGO_LOGE << "srcImage is empty.";
        return;
    }
    const cv::Scalar boxColour(255, 255, 0);
    for (const _FaceInfo& face : m_lastFaces) {
        const _FaceBox& box = face.alignBox;
        const int left = cvRound(box.x1);
        const int top = cvRound(box.y1);
        cv::rectangle(image, cv::Point(left, top), cv::Point(cvRound(box.x2), cvRound(box.y2)), boxColour, 3,
                      cv::LINE_8);

        char score[64];
        // A score of 0.987 reads "Face: 98.70%" once the percent sign is appended.
        std::snprintf(score, sizeof(score), "Face: %.2f", static_cast<double>(box.score * 100.f));
        const std::string label = std::string(score) + "%";
        // The label strip sits above the box and is held inside the image at the top and right:
        // for top = 10 it covers rows 0 to 9.
        cv::rectangle(image, cv::Point(left, std::max(0, top - 35)),
                      cv::Point(std::min(image.cols - 1, left + 220), std::max(0, top - 1)), cv::Scalar(255, 255, 255),
                      cv::FILLED);
        cv::putText(image, label, cv::Point(left, std::max(0, top - 8)), cv::FONT_HERSHEY_COMPLEX, 1.0,
                    cv::Scalar(0, 0, 0), 2, cv::LINE_8, false);

        for (const cv::Point2f& point : face.landmarks)
            cv::circle(image, cv::Point(cvRound(point.x), cvRound(point.y)), 2, boxColour, 2, cv::LINE_8);
    }
}
