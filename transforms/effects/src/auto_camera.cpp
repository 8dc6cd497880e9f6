/*
 * Scores detected faces and publishes block averages in share.autoCameraScore. The first process
 * call of a stream only clears the collected scores; later calls run scoreFrame on
 * share.framedFaces when detection has new faces, and periodFramesFor tells how many such scores
 * make one average. AutoFraming::Crop rewrites those same faces in the coordinates of its cropped
 * picture.
 */
#include "auto_camera.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tqlu::qlm {

namespace {

bool groupActive(int32_t status, bool on) {
    return status == 1 && on;
}

// Element i of the values scaled min-max to [0, 1]; all 0 when they are equal.
double normalisedAt(std::vector<double> values, std::size_t i) {
    // Example: {-90, -30, 0} with i = 1 gives (-30 + 90) / 90 = 0.67.
    std::vector<double> scaled;
    cv::normalize(values, scaled, 1.0, 0.0, cv::NORM_MINMAX);
    return scaled[i];
}

} // namespace

bool AutoCamera::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return groupActive(settings.autoCameraStatus, settings.autoCameraSwitch);
}

void AutoCamera::onEndStreaming() {
    state = kStateStreamEnded;
    LT_LOGD << "onEndStreaming";
    // Makes the next process call start over with an empty score list.
    started = false;
}

void AutoCamera::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
}

// Rounds up: 3 seconds at an interval of 15 give 6 scored frames, and 1 second at an interval of 7
// gives 5 (30 / 7 = 4.3).
int AutoCamera::periodFramesFor(int32_t periodSeconds, int32_t faceInterval) {
    // An interval below 1 cannot come from face detection; it counts as every frame.
    const int interval = std::max(1, faceInterval);
    return static_cast<int>(std::ceil(static_cast<double>(periodSeconds) * 30 / interval));
}

// A weighted sum of area, centring and pose. Without faces each term is 0, and so is the score.
float AutoCamera::scoreFrame(const std::vector<_FaceData>& faces, cv::Size picture, const TransformSettings& s) {
    const auto cx = static_cast<float>(picture.width * 0.5);
    const auto cy = static_cast<float>(picture.height * 0.5);
    double areaSum = 0.0;
    double distanceSum = 0.0;
    double pitch = 0.0, yaw = 0.0, roll = 0.0;
    for (const _FaceData& face : faces) {
        areaSum += static_cast<double>(face.width) * static_cast<double>(face.height);
        const auto fx = static_cast<float>(face.x + face.width * 0.5);
        const auto fy = static_cast<float>(face.y + face.height * 0.5);
        // Distances are summed as negatives so that the scaling below gives 1 at the centre and 0
        // at a corner.
        distanceSum -= std::sqrt((cx - fx) * (cx - fx) + (cy - fy) * (cy - fy));
        // A pitch of 90 rates 1, falling to 0 at 0 and 180; 75 gives 0.83. For each angle only the
        // best face counts, not the mean.
        pitch = std::max(pitch, normalisedAt({-90.0, -std::abs(90.0 - face.pitch), 0.0}, 1));
        const std::vector<double> turn{-90.0, -std::abs(face.yaw), -std::abs(face.roll), 0.0};
        yaw = std::max(yaw, normalisedAt(turn, 1));
        roll = std::max(roll, normalisedAt(turn, 2));
    }
    const auto n = static_cast<double>(faces.size());
    if (!faces.empty())
        distanceSum /= n;
    const double area =
        normalisedAt({0.0, areaSum, static_cast<double>(picture.width) * static_cast<double>(picture.height)}, 1);
    const float corner = std::sqrt(cx * cx + cy * cy);
    // In a 640x480 picture the corner is 400 away, so a mean distance of 100 gives 0.75. Below
    // this is multiplied by n, so two such faces count 1.5.
    const double centre = normalisedAt({0.0, distanceSum, -static_cast<double>(corner)}, 1);

    auto score = static_cast<float>(static_cast<double>(s.autoCameraAreaWeight) * area);
    score = static_cast<float>(score + n * centre * static_cast<double>(s.autoCameraCenterWeight));
    score = static_cast<float>(score + static_cast<double>(s.autoCameraPitchWeight) * pitch);
    score = static_cast<float>(score + static_cast<double>(s.autoCameraYawWeight) * yaw);
    score = static_cast<float>(score + static_cast<double>(s.autoCameraRollWeight) * roll);
    return score;
}

bool AutoCamera::process(cv::InputArray input, cv::OutputArray, const TransformSettings& settings,
                         _FrameShareData& share) {
    if (!started) {
        started = true;
        share.autoCameraScore = 0;
        scoredFrames = 0;
        scores.clear();
        return false;
    }
    poseAvailable = groupActive(settings.autoCameraStatus, settings.autoCameraSwitch) ||
                    groupActive(settings.skinSmoothingStatus, settings.skinSmoothingSwitch);
    const cv::Size size = input.size();
    if (size != frameSize) {
        LT_LOGI << "change resolution (" << frameSize.width << "," << frameSize.height << ") to (" << size.width << ","
                << size.height << ")";
        frameSize = size;
    }
    periodFrames = periodFramesFor(settings.autoCameraPeriod, share.faceInterval);

    // Frames without a new detection are not scored, which is why the period is counted in
    // detection frames.
    if (poseAvailable && share.facesUpdated) {
        scores.push_back(scoreFrame(share.framedFaces, frameSize, settings));
        ++scoredFrames;
        // The average covers separate blocks, not a sliding window, so the published score changes
        // once per block and is repeated in between.
        if (scoredFrames == periodFrames) {
            averageScore = std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
            scoredFrames = 0;
            scores.clear();
        }
        share.autoCameraScore = averageScore;
    }
    if (share.debugOverlay) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", share.autoCameraScore);
        share.debugItems.push_back({1, std::string(text), "AutoCameraScore"});
    }
    // Nothing was written to output, hence false.
    return false;
}

} // namespace tqlu::qlm
