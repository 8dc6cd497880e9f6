// Fixtures of the aligner tests: a store folder per test, the stamped application
// folder, the module's paths, the captured log and a scripted back end that keeps
// every engine it made.
#pragma once

#include "../../support/log_capture.h"
#include "../../support/module_store.h"
#include "../../support/temp_dir.h"
#include "../detect/scripted_face_engine.h"

#include "infer/algo_configs_fs.h"
#include "infer/infer_engine_factory.h"
#include "tqalgo/tq_face_align.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace facealign_test {

namespace fs = std::filesystem;

using algo_test::EditText;
using algo_test::Error;
using algo_test::Errors;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::MessagesOf;
using algo_test::ReadText;
using facenet_test::EngineTensors;
using facenet_test::ScriptedFaceEngine;

using algo_test::kStampedVersion;
using algo_test::StampedAppDir;

// The error records logged under the aligner's own tags, in order.
inline std::vector<LogEntry> AlignErrors() {
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : Logged())
        if (entry.severity == plog::error && entry.func.rfind("FaceAlign::", 0) == 0)
            errors.push_back(entry);
    return errors;
}

// The tensors the aligner's network declares.
inline EngineTensors AlignerTensors(std::vector<int64_t> outputShape = {1, 143}) {
    return {{"input0"}, {{1, 1, 128, 128}}, {"output0"}, {std::move(outputShape)}};
}

// Puts scripted engines behind every inference type while it lives, and keeps each
// one it made, in order; safe when aligners are initialised on several threads.
class RecordingBackEnd {
public:
    using Maker = std::function<std::shared_ptr<ScriptedFaceEngine>(const EngineTensors&)>;

    explicit RecordingBackEnd(EngineTensors tensors = AlignerTensors(), Maker make = {})
        : m_tensors(std::move(tensors)), m_make(std::move(make)) {
        SetInferEngineCreator([this](int32_t) -> std::shared_ptr<IInferEngine> {
            auto engine = m_make ? m_make(m_tensors) : std::make_shared<ScriptedFaceEngine>(m_tensors);
            const std::lock_guard lock(m_mutex);
            m_made.push_back(engine);
            return engine;
        });
    }
    ~RecordingBackEnd() { SetInferEngineCreator(nullptr); }
    RecordingBackEnd(const RecordingBackEnd&) = delete;
    RecordingBackEnd& operator=(const RecordingBackEnd&) = delete;

    std::vector<std::shared_ptr<ScriptedFaceEngine>> Made() const {
        const std::lock_guard lock(m_mutex);
        return m_made;
    }
    std::shared_ptr<ScriptedFaceEngine> Last() const {
        const std::lock_guard lock(m_mutex);
        return m_made.empty() ? nullptr : m_made.back();
    }

private:
    EngineTensors m_tensors;
    Maker m_make;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ScriptedFaceEngine>> m_made;
};

// Settings that run on the scripted engine (any type but OpenVINO's).
inline FAParam Param(int32_t inferenceType = kInferOnnxRuntime) {
    FAParam param;
    param.inferParam.inferenceType = inferenceType;
    return param;
}

// A store folder per test, not created yet; a CPU-only machine; an empty log.
class AlignModuleTest : public algo_test::ModuleStoreTest {
protected:
    AlignModuleTest() : ModuleStoreTest("faceAlign") {}
};

} // namespace facealign_test
