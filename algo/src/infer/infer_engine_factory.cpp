#include "infer_engine_factory.h"

#include <mutex>
#include <utility>

namespace {

struct CreatorSlot {
    std::mutex mutex;
    InferEngineCreator creator;
};

CreatorSlot& Slot() {
    static CreatorSlot slot;
    return slot;
}

std::shared_ptr<IInferEngine> CreateBuiltInEngine(int32_t inferenceType) {
    switch (inferenceType) {
    // The OpenCV DNN (0) and ONNX Runtime (2) back ends are created here once they
    // are part of the build; OpenVINO (1) cannot be built on this platform.
    default:
        return nullptr;
    }
}

} // namespace

std::shared_ptr<IInferEngine> CreateInferEngine(int32_t inferenceType) {
    InferEngineCreator creator;
    {
        const std::lock_guard lock(Slot().mutex);
        creator = Slot().creator;
    }
    return creator ? creator(inferenceType) : CreateBuiltInEngine(inferenceType);
}

void SetInferEngineCreator(InferEngineCreator creator) {
    const std::lock_guard lock(Slot().mutex);
    Slot().creator = std::move(creator);
}
