// Records of face detection: the detector's settings and one detected face.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/inference_param.h"

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <vector>

// Detectors.
enum : int32_t { kFaceDetRetinaFace = 0, kFaceDetYoloV7 = 1, kFaceDetYoloX = 2 };

struct TQALGO_API FDParam {
    float detThreshold = 0.8f;
    int32_t algoType = kFaceDetYoloX;
    _InferenceParam inferParam;
};

// One face, in pixels of the input frame. Landmarks are never clamped and may lie
// outside the frame.
struct TQALGO_API _FaceBox {
    float x1 = 0.f;
    float y1 = 0.f;
    float x2 = 0.f;
    float y2 = 0.f;
    float score = 0.f;
    std::vector<cv::Point2f> landmarks;
};
