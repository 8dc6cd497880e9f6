// The per-stream record the main program passes with every per-frame call, through
// which the transforms hand results to later transforms, later frames and back.
#pragma once

#include <opencv2/core.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tqlu::qlm {

struct _FaceData {
    int32_t reserved = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t trackId = -1;
    std::vector<cv::Point2f> landmarks;
    double pitch = 0;
    double yaw = 0;
    double roll = 0;
    cv::Mat faceMask;
    cv::UMat faceMaskGpu;
    uint64_t frameIndex = 0;
};

// One item of the debug overlay: kind 1 is an on/off text, kind 3 a timing text.
struct DebugItem {
    int32_t kind = 0;
    std::variant<const char*, std::string> value;
    std::string label;
};

// A transform that could not start its model: its registered name and the model archives
// (relative to the application folder) that were missing; none when they were all there
// and the model still would not load. Or, with unreadablePicture set, a picture the
// effect needs (such as a background picture) that is missing or cannot be decoded.
struct StartFailure {
    std::string transform;
    std::vector<std::string> missingArchives;
    std::string unreadablePicture;
};

struct _FrameShareData {
    uint64_t frameIndex = 0;
    std::chrono::steady_clock::time_point streamStart = std::chrono::steady_clock::now();
    std::vector<_FaceData> faces;
    std::vector<_FaceData> framedFaces;
    bool facesUpdated = false;
    int32_t faceInterval = 60;
    std::vector<cv::Rect> trackRects;
    std::vector<cv::Rect> tileRects;
    std::vector<int32_t> trackIds;
    bool unusedFlag = false; // kept for the main program; the library never touches it
    bool skipResize = false;
    int32_t unusedNumber = 0; // kept for the main program
    std::string cameraId;
    std::string cameraName;
    std::string unusedText1; // kept for the main program
    std::string unusedText2;
    uint64_t cameraNameHash = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    std::vector<cv::Point2f> keystoneCorners;
    bool keystoneFound = false;
    bool keystoneUpdated = false;
    int32_t keystoneInterval = 15;
    double autoCameraScore = 0;
    std::vector<DebugItem> debugItems;
    bool debugOverlay = true;
    // Transforms whose start failed since the previous frame, each reported once.
    std::vector<StartFailure> startFailures;
};

} // namespace tqlu::qlm
