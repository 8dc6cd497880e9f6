#include "face/pose/face_pose_model.h"

#include <array>

namespace {

// Single-precision measurements of a reference face.
constexpr std::array<std::array<float, 3>, kPoseModelPoints49> kModel49{{
    {-55.420334f, -82.67905f, 61.11324f},      // 17
    {-45.569225f, -98.42119f, 64.81201f},      // 18
    {-34.78853f, -105.95938f, 65.05864f},      // 19
    {-24.447634f, -110.63872f, 63.571167f},    // 20
    {-14.377155f, -112.27636f, 61.40605f},     // 21
    {11.630158f, -111.40564f, 62.49211f},      // 22
    {21.70399f, -110.07479f, 65.63618f},       // 23
    {34.15935f, -104.32274f, 67.25929f},       // 24
    {45.283325f, -93.72779f, 66.32576f},       // 25
    {56.060715f, -70.684074f, 61.125774f},     // 26
    {-0.381882f, -110.44717f, 48.543934f},     // 27
    {-1.3849945f, -119.80511f, 35.08529f},     // 28
    {-1.3849945f, -126.5091f, 23.139864f},     // 29
    {-1.3849945f, -137.01958f, 10.587585f},    // 30
    {-12.349086f, -113.58659f, 0.47743553f},   // 31
    {-6.3167796f, -118.69601f, -1.3603581f},   // 32
    {-0.39919728f, -118.9716f, -2.3377583f},   // 33
    {5.5623784f, -115.680725f, -1.45223f},     // 34
    {11.602671f, -112.4466f, -0.5517186f},     // 35
    {-39.010113f, -89.75563f, 45.834404f},     // 36
    {-32.44722f, -94.54811f, 50.709667f},      // 37
    {-24.16884f, -94.43889f, 51.75328f},       // 38
    {-18.028404f, -92.18225f, 45.681602f},     // 39
    {-25.210684f, -94.305855f, 43.476086f},    // 40
    {-31.365316f, -95.3374f, 43.41532f},       // 41
    {16.36265f, -90.32824f, 44.754368f},       // 42
    {23.371511f, -96.46141f, 49.538235f},      // 43
    {31.654646f, -95.98502f, 50.60459f},       // 44
    {39.550667f, -87.54509f, 44.92397f},       // 45
    {31.726456f, -94.88024f, 42.407516f},      // 46
    {23.438658f, -95.08405f, 42.395924f},      // 47
    {-23.746256f, -103.89531f, -22.139736f},   // 48
    {-17.344425f, -113.227745f, -16.488935f},  // 49
    {-9.289387f, -117.863014f, -14.230376f},   // 50
    {-0.399442f, -119.09208f, -16.131578f},    // 51
    {7.5184865f, -117.25914f, -14.264722f},    // 52
    {15.584082f, -112.87499f, -18.506794f},    // 53
    {21.95779f, -104.64226f, -25.131344f},     // 54
    {15.569923f, -113.28502f, -29.450972f},    // 55
    {7.5460663f, -115.75051f, -32.212646f},    // 56
    {-1.3849945f, -110.13057f, -33.741516f},   // 57
    {-9.36199f, -113.39513f, -31.435602f},     // 58
    {-17.446026f, -110.10156f, -27.721397f},   // 59
    {-9.358951f, -113.58219f, -21.45106f},     // 61
    {-0.38850915f, -113.709755f, -22.438475f}, // 62
    {8.607043f, -112.371445f, -22.53634f},     // 63
    {8.607043f, -112.371445f, -22.53634f},     // 65
    {-0.38850915f, -113.709755f, -22.438475f}, // 66
    {-10.3598795f, -113.353294f, -21.467333f}, // 67
}};

// Model points of the right eye, left eye and mouth corners.
constexpr size_t kFirstEye = 19;
constexpr size_t kSecondEye = 25;
constexpr size_t kEyePoints = 6;
constexpr size_t kMouthCorner48 = 31;
constexpr size_t kMouthCorner54 = 37;

cv::Point3d Mean(const std::vector<cv::Point3d>& points, size_t first, size_t count) {
    cv::Point3d sum;
    for (size_t i = first; i < first + count; ++i)
        sum += points[i];
    return sum / static_cast<double>(count);
}

} // namespace

size_t PoseModelLandmark(size_t modelPoint) {
    // 17..59 run straight on; 60 and 64 are skipped after them.
    const size_t landmark = modelPoint + 17;
    if (landmark < 60)
        return landmark;
    return landmark < 63 ? landmark + 1 : landmark + 2;
}

std::vector<cv::Point3d> PoseModelPoints49() {
    std::vector<cv::Point3d> points;
    points.reserve(kModel49.size());
    for (const auto& p : kModel49)
        points.emplace_back(p[0], p[1], p[2]);
    return points;
}

std::vector<cv::Point3d> PoseModelPoints5(const std::vector<cv::Point3d>& points49) {
    return {Mean(points49, kFirstEye, kEyePoints), Mean(points49, kSecondEye, kEyePoints), points49[kPoseNoseTip],
            points49[kMouthCorner48], points49[kMouthCorner54]};
}

cv::Point3f PoseFaceCenter(const std::vector<cv::Point3d>& points5) {
    const cv::Point3d mid = (points5[0] + points5[1]) * 0.5;
    return {static_cast<float>(mid.x), static_cast<float>(mid.y), static_cast<float>(mid.z)};
}
