// The slow start-up steps of the video path that the first-launch worker runs: the
// transform library's process-wide set-up, the algorithm library's set-up and the
// model-cache pre-generation. Behind an interface so that tests can script them.
#pragma once

#include "lumora/registration/sup_qml_enums.h"

#include <lutransforms/transform_records.h>

#include <QVariantMap>

#include <functional>
#include <memory>

class FirstLaunchWork {
public:
    virtual ~FirstLaunchWork() = default;

    // The old-version clean-up, then the transform library's set-up; fills the settings.
    virtual void initGlobal(tqlu::qlm::TransformSettings& settings) = 0;
    virtual void algoInitGlobal(const tqlu::qlm::TransformSettings& settings) = 0;
    // Pre-generates the model cache of Background, FaceDA, FaceSeg or Keystone.
    virtual void preGenerateCache(SupQmlEnums::TransformInitType type, tqlu::qlm::TransformSettings& settings) = 0;
    virtual bool isCacheReady(SupQmlEnums::TransformInitType type, const tqlu::qlm::TransformSettings& settings) = 0;
};

// The real steps, through the transform library and the old-version clean-up.
std::unique_ptr<FirstLaunchWork> makeTransformLibraryWork();

// Sets the four NPU switches from the revised feature flags: each is on only when its
// flag is present and converts to true.
void applyNpuFlags(const QVariantMap& flags, tqlu::qlm::TransformSettings& settings);
