#include "face/align/face_align_module.h"

#include <mutex>

namespace {

struct SharedInferParam {
    std::mutex mutex;
    _InferenceParam param{FaceAlignDefaultModelParam()};
};

SharedInferParam& Shared() {
    static SharedInferParam* const shared = new SharedInferParam;
    return *shared;
}

} // namespace

ModuleFrame& FaceAlignFrame() {
    static ModuleFrame* const frame = new ModuleFrame(ModuleSpec{
        .moduleName = "faceAlign",
        .className = "FaceAlign",
        .amdIPUSwitch = false,
        .intelVPUSwitch = false,
    });
    return *frame;
}

InferModelParam FaceAlignDefaultModelParam() {
    InferModelParam model(3, 1, false, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    model.precision = "fp32";
    model.isEncrypted = true;
    return model;
}

void ResetFaceAlignModelParam() {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    shared.param.modelParam = FaceAlignDefaultModelParam();
}

_InferenceParam FaceAlignInferParam() {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    return shared.param;
}

void SetFaceAlignInferParam(const _InferenceParam& param) {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    shared.param = param;
}

_InferenceParam AdoptFaceAlignInferParam(const _InferenceParam& callers) {
    SharedInferParam& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    _InferenceParam adopted = callers;
    adopted.modelParam.colorType = shared.param.modelParam.colorType;
    adopted.modelParam.isScale255 = shared.param.modelParam.isScale255;
    shared.param = adopted;
    return adopted;
}
