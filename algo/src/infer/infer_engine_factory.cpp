/*
 * Picks the engine for an inference type, asking a replaceable creator before the built-in back
 * ends. The whole process shares one creator slot, guarded by its mutex.
 */
#include "infer_engine_factory.h"

#include "dnn/infer_engine_dnn.h"
#include "ort/infer_engine_ort.h"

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
    // OpenVINO (1) cannot be built on this platform.
    case kInferOpenCVDnn:
        return std::make_shared<InferEngineDnn>();
    case kInferOnnxRuntime:
        return std::make_shared<InferEngineOrt>();
    default:
        return nullptr;
    }
}

} // namespace

std::shared_ptr<IInferEngine> CreateInferEngine(int32_t inferenceType) {
    InferEngineCreator creator;
    {
        // The creator is copied under the lock and called after its release, so it may itself call
        // SetInferEngineCreator without a deadlock.
        const std::lock_guard lock(Slot().mutex);
        creator = Slot().creator;
    }
    return creator ? creator(inferenceType) : CreateBuiltInEngine(inferenceType);
}

void SetInferEngineCreator(InferEngineCreator creator) {
    const std::lock_guard lock(Slot().mutex);
    // An empty creator brings the built-in back ends back.
    Slot().creator = std::move(creator);
}
