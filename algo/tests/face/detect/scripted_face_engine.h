// A back end for the detector wrappers' tests: it reports the tensors a test gives it,
// runs the shared pre-processing (so the scale record is the real one) and answers
// every run with output buffers the test has filled.
#pragma once

#include "infer/infer_engine_base.h"
#include "infer/infer_engine_factory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace facenet_test {

struct EngineTensors {
    std::vector<std::string> inputNames;
    std::vector<std::vector<int64_t>> inputShapes;
    std::vector<std::string> outputNames;
    std::vector<std::vector<int64_t>> outputShapes;
};

class ScriptedFaceEngine : public InferEngineBase {
public:
    explicit ScriptedFaceEngine(EngineTensors tensors) : m_tensors(std::move(tensors)) {}

    bool Init(const _InferenceParam& param) override {
        m_inputNames = m_tensors.inputNames;
        m_inputShapes = m_tensors.inputShapes;
        m_outputNames = m_tensors.outputNames;
        m_outputShapes = m_tensors.outputShapes;
        m_outputBuffers.clear();
        for (const auto& shape : m_outputShapes) {
            int64_t count = 1;
            for (const int64_t dim : shape)
                count *= dim > 0 ? dim : 0;
            m_outputBuffers.emplace_back(static_cast<size_t>(count), 0.f);
        }
        received = param;
        return SetPreprocessParam(param.modelParam);
    }
    void Uninit() override {}
    bool Process(const InferImage& image) override {
        if (!PreProcess(image))
            return false;
        ++runs;
        m_inferResults.clear();
        for (size_t i = 0; i < m_outputNames.size(); ++i)
            if (!omitted.count(m_outputNames[i]))
                m_inferResults[m_outputNames[i]] = nulled.count(m_outputNames[i]) ? nullptr : m_outputBuffers[i].data();
        return true;
    }
    bool ProcessMultiInputs(const InferImageMap&) override { return false; }
    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) override {
        dynamicShapes = shapes;
        dynamicNames = names;
        return true;
    }
    InferResultMap GetInferResults() override { return m_inferResults; }

    // The buffer of one output, to fill before a run.
    std::vector<float>& Buffer(const std::string& name) {
        for (size_t i = 0; i < m_outputNames.size(); ++i)
            if (m_outputNames[i] == name)
                return m_outputBuffers[i];
        static std::vector<float> none;
        return none;
    }
    const cv::Mat& Blob() const { return m_blob; }
    int32_t ColorType() const { return m_colorType; }
    int32_t ScaleType() const { return m_scaleType; }
    bool IsScale255() const { return m_isScale255; }
    const std::vector<float>& Means() const { return m_means; }
    const std::vector<float>& Stds() const { return m_stds; }

    _InferenceParam received;
    TensorShapeMap dynamicShapes;
    std::vector<std::string> dynamicNames;
    std::set<std::string> omitted; // outputs left out of the result map
    std::set<std::string> nulled;  // outputs in the result map without data
    int runs = 0;

private:
    EngineTensors m_tensors;
};

// Puts a scripted engine behind every inference type while it lives.
class ScriptedBackEnd {
public:
    explicit ScriptedBackEnd(EngineTensors tensors) : m_tensors(std::move(tensors)) {
        SetInferEngineCreator([this](int32_t) -> std::shared_ptr<IInferEngine> {
            last = std::make_shared<ScriptedFaceEngine>(m_tensors);
            return last;
        });
    }
    ~ScriptedBackEnd() { SetInferEngineCreator(nullptr); }
    ScriptedBackEnd(const ScriptedBackEnd&) = delete;
    ScriptedBackEnd& operator=(const ScriptedBackEnd&) = delete;

    EngineTensors& Tensors() { return m_tensors; }
    std::shared_ptr<ScriptedFaceEngine> last;

private:
    EngineTensors m_tensors;
};

// The tensors each detector's network declares.
inline EngineTensors RetinafaceTensors() {
    return {{"input"}, {{1, 3, 352, 640}}, {"bbox", "conf", "landmarks"}, {{1, 9240, 4}, {1, 9240, 2}, {1, 9240, 10}}};
}

inline EngineTensors YoloV7FaceTensors() {
    return {{"images"},
            {{1, 3, 320, 320}},
            {"out_0", "out_1", "out_2"},
            {{1, 63, 40, 40}, {1, 63, 20, 20}, {1, 63, 10, 10}}};
}

inline EngineTensors YoloXFaceTensors() {
    return {{"images"}, {{1, 3, 352, 640}}, {"output"}, {{1, 4620, 6}}};
}

} // namespace facenet_test
