/*
 * Turns a detector type number into a network object and its log texts. Creation goes through a
 * replaceable factory pointer, and falls back to the real classes while that pointer is null.
 */
#include "face/detect/face_det_networks.h"

#include "face/detect/retinaface.h"
#include "face/detect/yolov7_face.h"
#include "face/detect/yolox_face.h"

#include "tqalgo/face_records.h"

#include <atomic>

namespace {

// Atomic, because one thread may replace the factory while another creates a network.
std::atomic<FaceNetworkFactory> g_factory{nullptr};

// Indexed by detector type, so the rows must stay in the order Retinaface, YoloV7Face, YoloXFace.
constexpr FaceNetworkTexts kTexts[kFaceNetworkCount] = {
    {"RetinafaceEngine Init failed.", "RetinafaceEngine Init success.", "Retinaface WriteBasicInferConfig failed."},
    {"YoloV7faceEngine Init failed.", "YoloV7faceEngine Init success.", "Y7 WriteBasicInferConfig failed."},
    {"YoloXfaceEngine Init failed.", "YoloXfaceEngine Init success.", "YX WriteBasicInferConfig failed."},
};

template <class Network> std::shared_ptr<FaceNetwork> Make(const _LogParam* logParam) {
    if (logParam)
        return std::make_shared<Network>(*logParam);
    return std::make_shared<Network>();
}

} // namespace

// The range check precedes the indexing: 2 gives the last row, while -1 and 3 give null.
const FaceNetworkTexts* FaceNetworkTextsOf(int32_t algoType) {
    return algoType >= 0 && algoType < kFaceNetworkCount ? &kTexts[algoType] : nullptr;
}

std::shared_ptr<FaceNetwork> MakeRealFaceNetwork(int32_t algoType, const _LogParam* logParam) {
    switch (algoType) {
    case kFaceDetRetinaFace:
        return Make<Retinaface>(logParam);
    case kFaceDetYoloV7:
        return Make<YoloV7Face>(logParam);
    case kFaceDetYoloX:
        return Make<YoloXFace>(logParam);
    default:
        return nullptr;
    }
}

std::shared_ptr<FaceNetwork> MakeFaceNetwork(int32_t algoType, const _LogParam* logParam) {
    // Loaded once, so the pointer tested is also the pointer called, even if it is replaced in
    // between.
    const FaceNetworkFactory factory = g_factory.load();
    return factory ? factory(algoType, logParam) : MakeRealFaceNetwork(algoType, logParam);
}

void SetFaceNetworkFactory(FaceNetworkFactory factory) {
    g_factory.store(factory);
}
