#include "face/pose/face_pose.h"

#include "face/pose/face_pose_model.h"
#include "infer/algo_log.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <string>

namespace {

constexpr int kFont = cv::FONT_HERSHEY_PLAIN;
constexpr double kFontScale = 1.7;
constexpr int kTextThickness = 2;
constexpr int kPanelWidth = 220;
const cv::Scalar kPanelColor(255, 255, 255);
const cv::Scalar kAngleColor(255, 0, 255);
const cv::Scalar kPositionColor(255, 0, 0);
const cv::Scalar kDirectionColor(0, 255, 255);
constexpr int kDirectionThickness = 3;
constexpr double kDirectionLength = 80.0;

// Fixed notation without decimals.
std::string Whole(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

void PutText(cv::Mat& image, const std::string& text, int x, int y, const cv::Scalar& color) {
    cv::putText(image, text, cv::Point(x, y), kFont, kFontScale, color, kTextThickness, cv::LINE_8);
}

// Below the face box.
void DrawAngles(cv::Mat& image, const cv::Rect& face, const cv::Vec3d& angles) {
    const int top = face.y + face.height;
    cv::rectangle(image, cv::Point(face.x, top), cv::Point(face.x + kPanelWidth, top + 92), kPanelColor, cv::FILLED,
                  cv::LINE_8);
    PutText(image, "Up/Down: " + Whole(angles[0]), face.x, top + 30, kAngleColor);
    PutText(image, "  Turn:  " + Whole(angles[1]), face.x, top + 60, kAngleColor);
    PutText(image, "  Tilt:  " + Whole(angles[2]), face.x, top + 90, kAngleColor);
}

// Above the face box.
void DrawPosition(cv::Mat& image, const cv::Rect& face, const cv::Vec3d& coord) {
    cv::rectangle(image, cv::Point(face.x, face.y - 130), cv::Point(face.x + kPanelWidth, face.y - 30), kPanelColor,
                  cv::FILLED, cv::LINE_8);
    PutText(image, "X: " + Whole(coord[0]) + " mm", face.x, face.y - 100, kPositionColor);
    PutText(image, "Y:  " + Whole(coord[1]) + " mm", face.x, face.y - 70, kPositionColor);
    PutText(image, "Z:  " + Whole(coord[2]) + " mm", face.x, face.y - 40, kPositionColor);
}

} // namespace

void FacePose::DrawFacePose(cv::Mat& image, const cv::Rect& faceRect) {
    if (image.empty()) {
        ALGO_LOGE << "srcImage is empty.";
        return;
    }
    // Without a pose there is nothing to draw, and no direction to project.
    if (m_rvec.empty()) {
        ALGO_LOGE << "No pose to draw.";
        return;
    }
    DrawAngles(image, faceRect, m_eulerAngles);
    DrawPosition(image, faceRect, m_faceCoord);

    const cv::Point3d nose = m_modelPoints49[kPoseNoseTip];
    const std::vector<cv::Point3d> direction{nose, {nose.x, nose.y - kDirectionLength, nose.z}};
    std::vector<cv::Point2d> projected;
    cv::projectPoints(direction, m_rvec, m_tvec, m_interParam, m_distCoeffs, projected);
    cv::line(image, cv::Point(cvRound(projected[0].x), cvRound(projected[0].y)),
             cv::Point(cvRound(projected[1].x), cvRound(projected[1].y)), kDirectionColor, kDirectionThickness,
             cv::LINE_8);
}
