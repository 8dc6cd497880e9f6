// The ONNX Runtime back end: one session per engine, created from a model file or
// from an archive entry in memory, on the CPU (the DirectML and Vitis AI providers
// are asked for by ortType and used where the runtime has them).
#pragma once

#include "infer/infer_engine_base.h"

#include <onnxruntime_cxx_api.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class InferEngineOrt : public InferEngineBase {
public:
    // Throws Ort::Exception when the runtime cannot create its environment.
    InferEngineOrt();
    ~InferEngineOrt() override;
    InferEngineOrt(const InferEngineOrt&) = delete;
    InferEngineOrt& operator=(const InferEngineOrt&) = delete;

    bool Init(const _InferenceParam& param) override;
    void Uninit() override;
    bool Process(const InferImage& image) override;
    bool ProcessMultiInputs(const InferImageMap& inputs) override;
    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) override;
    // Pointers into the outputs of the last successful run, valid until the next
    // successful run or the engine's end.
    InferResultMap GetInferResults() override;

    // Reads the model part and the ONNX Runtime fields of ortParam.
    bool LoadModel(const InferModelParam& modelParam, const _InferenceParam& ortParam);
    // Runs input 0 on the prepared blob; on failure the previous outputs stay.
    bool OrtProcess(std::vector<Ort::Value>& outputValues);
    bool OrtProcessMultiInputs(const InferImageMap& inputs);

protected:
    // Parts of the load, on its new session. Both throw on error; the load's guard
    // reports it.
    void GetInputInfos(const std::map<std::string, std::vector<int32_t>>& dynamicShapes);
    void GetOutputInfos();
    // Runs the session and keeps its outputs; throws and keeps the old ones on failure.
    void Run(const std::vector<Ort::Value>& inputs, std::vector<Ort::Value>& outputValues);
    Ort::Value InputTensor(size_t index, const cv::Mat& data) const;

    Ort::Env m_env;
    size_t m_inputCount = 0;
    size_t m_outputCount = 0;
    std::unique_ptr<Ort::Session> m_session;
    std::vector<const char*> m_inputNamePtrs;
    std::vector<const char*> m_outputNamePtrs;
    Ort::MemoryInfo m_memoryInfo;
    std::vector<Ort::Value> m_outputValues;
    bool m_isDynamicInput = false;
    // Set only by a load that completed; a half-loaded session is never run.
    bool m_loaded = false;
};
