/*
 * Owns the list of transforms and answers questions about their combined state. Built-in
 * transforms and those loaded from shared libraries go through the same registration, which keeps
 * the list sorted by id; the pipeline runs them in that order. Once a transform is in the list the
 * transformer deletes it, and until then it belongs to whoever offered it.
 */
#include "lutransforms/transformer.h"

#include "builtin_transforms.h"
#include "lutransforms/support/algo_params.h"
#include "lutransforms/support/transform_log.h"

#include <thread>

#include <dlfcn.h>

namespace tqlu::qlm {

Transformer::Transformer() : sleeper([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }) {}

Transformer::~Transformer() {
    unRegisterTransforms();
}

void Transformer::setSleeper(Sleeper value) {
    sleeper = std::move(value);
}

void Transformer::init(TransformSettings& value, bool installCrashDump) {
    // Only the address is kept, so the settings must outlive their use through this object.
    settings = &value;
    registerTransforms();
    // Comes after registration because the log file is set up only when the list is not empty.
    initLogAndCrashDump(installCrashDump);
}

bool Transformer::registerTransforms() {
    if (!transforms.empty()) {
        LT_LOGW << "Already registered transforms, DO NOT register again.";
        return true;
    }
    for (std::size_t i = 0; i < kBuiltinTransformCount; ++i) {
        const BuiltinTransform& entry = kBuiltinTransforms[i];
        std::unique_ptr<ITransform> created = entry.create();
        // On failure the unique_ptr still owns this transform and deletes it, while
        // unRegisterTransforms deletes those already in the list.
        if (!registerTransform(created.get(), entry.id, entry.name, entry.level)) {
            LT_LOGE << "register Transforms Failed.";
            unRegisterTransforms();
            return false;
        }
        created.release(); // owned by the list now
    }
    return true;
}

bool Transformer::registerTransform(ITransform* transform, unsigned id, const std::string& name,
                                    TRANSFORM_POWER_USAGE_LEVEL level) {
    if (name.empty()) {
        LT_LOGE << "transform name can't be empty";
        return false;
    }
    if (!transform) {
        LT_LOGE << "transform pointer can't be null"
                << ", name:" << name;
        return false;
    }
    transform->id = id;
    transform->enabled = true;
    transform->name = name;
    transform->powerLevel = level;
    algoParamForTransforms = m_algoParam;
    logParamForTransforms = m_logParam;

    // Inserts before the first larger id: 20 offered to a list of 10 and 30 lands between them. A
    // duplicate id is refused, and the caller keeps ownership.
    for (auto it = transforms.begin(); it != transforms.end(); ++it) {
        if ((*it)->id == id) {
            LT_LOGE << "Transform DO NOT allow the same prioriry";
            return false;
        }
        if ((*it)->id > id) {
            transforms.insert(it, transform);
            return true;
        }
    }
    transforms.push_back(transform);
    return true;
}

bool Transformer::registerTransform(const std::string& libraryPath, unsigned id, const std::string& name,
                                    TRANSFORM_POWER_USAGE_LEVEL level) {
    void* library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Read once into a variable, because dlerror clears its message and a second call would
        // return null.
        const char* reason = ::dlerror();
        LT_LOGE << "Load Library failed, error code:" << (reason ? reason : "") << ",path:" << libraryPath;
        return false;
    }
    LT_LOGI << "Load Library succeed, path" << libraryPath;
    // The plug-in hands over a transform created with new; the transformer deletes it.
    using GetTransform = ITransform* (*)();
    auto entry = reinterpret_cast<GetTransform>(::dlsym(library, "getTransform"));
    if (!entry)
        return false;
    ITransform* transform = entry();
    if (registerTransform(transform, id, name, level))
        return true;
    // A refused transform never reached the list, so it is deleted here; for a null one the delete
    // does nothing.
    delete transform;
    return false;
}

void Transformer::unRegisterTransforms() {
    for (ITransform* transform : transforms)
        delete transform;
    // Emptying the list keeps the destructor from deleting the same transforms again after an
    // earlier call.
    transforms.clear();
}

TRANSFORM_POWER_USAGE_LEVEL Transformer::getUsageLevel() const {
    TRANSFORM_POWER_USAGE_LEVEL level = TRANSFORM_POWER_USAGE_NONE;
    // Relies on the levels being declared in rising order; with nothing enabled the result is
    // TRANSFORM_POWER_USAGE_NONE.
    for (const ITransform* transform : transforms)
        if (transform->enabled && transform->powerLevel > level)
            level = transform->powerLevel;
    return level;
}

bool Transformer::isRunning() const {
    for (const ITransform* transform : transforms)
        if (transform->enabled)
            return true;
    return false;
}

bool Transformer::isThreadDetached() const {
    // Disabled transforms count as well, so a worker that outlives its transform's switch-off is
    // still seen.
    for (const ITransform* transform : transforms)
        if (transform->state.load() == kStateWorkerRunning)
            return true;
    return false;
}

bool Transformer::isModelCacheReady() const {
    // Disabled transforms do not hold the answer back, and with none enabled the result is true.
    for (const ITransform* transform : transforms)
        if (transform->enabled && !transform->cacheReady)
            return false;
    return true;
}

} // namespace tqlu::qlm
