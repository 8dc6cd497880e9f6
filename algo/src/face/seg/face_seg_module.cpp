#include "face/seg/face_seg_module.h"

#include <mutex>

namespace {

struct SharedInferParam {
    std::mutex mutex;
    _InferenceParam param{FaceSegDefaultModelParam()};
};

// Never destroyed: segmenters may outlive the statics of this file.
SharedInferParam& Shared() {
    static SharedInferParam* const shared = new SharedInferParam;
    return *shared;
}

} // namespace

ModuleFrame& FaceSegFrame() {
    // Face segmentation never runs on an NPU, whatever the user's switches say.
    static ModuleFrame* const frame = new ModuleFrame(ModuleSpec{
        .moduleName = "faceSeg",
        .className = "FaceSeg",
        .amdIPUSwitch = false,
        .intelVPUSwitch = false,
        .amdNPUFeature = nullptr,
        .intelNPUFeature = nullptr,
    });
    return *frame;
}

InferModelParam FaceSegDefaultModelParam() {
    return InferModelParam(2, 1, true, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
}

_InferenceParam FaceSegInferParam() {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    return shared.param;
}

void SetFaceSegInferParam(const _InferenceParam& param) {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    shared.param = param;
}

_InferenceParam AdoptFaceSegInferParam(_InferenceParam param) {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    param.modelParam.colorType = shared.param.modelParam.colorType;
    param.modelParam.isScale255 = shared.param.modelParam.isScale255;
    shared.param = param;
    return param;
}

void ResetFaceSegModelParam() {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    shared.param.modelParam = FaceSegDefaultModelParam();
}
