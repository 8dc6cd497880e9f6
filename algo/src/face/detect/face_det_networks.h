// The face detector's networks by algorithm type: how many there are, how the log
// names them, and their creation, with a seam through which tests put networks of
// their own in place of the real ones.
#pragma once

#include "face/detect/face_network.h"

#include "tqalgo/algo_records.h"

#include <cstdint>
#include <memory>

inline constexpr int32_t kFaceNetworkCount = 3;

struct FaceNetworkTexts {
    const char* initFailed;
    const char* initSucceeded;
    const char* writeFailed; // its inference sections could not be written
};

// Null for a type that names no detector.
const FaceNetworkTexts* FaceNetworkTextsOf(int32_t algoType);

// Null for a type that names no detector. Without a logging record the network
// keeps its default one (as when it only writes preset files).
using FaceNetworkFactory = std::shared_ptr<FaceNetwork> (*)(int32_t algoType, const _LogParam* logParam);

// 0 Retinaface, 1 YoloV7Face, 2 YoloXFace.
std::shared_ptr<FaceNetwork> MakeRealFaceNetwork(int32_t algoType, const _LogParam* logParam);

// What the face detector uses; the real networks unless a test replaced them.
std::shared_ptr<FaceNetwork> MakeFaceNetwork(int32_t algoType, const _LogParam* logParam);

// For tests: null restores the real networks.
void SetFaceNetworkFactory(FaceNetworkFactory factory);
