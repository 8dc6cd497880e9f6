/*
 * Reads the names, shapes and element counts of the model's inputs and outputs from the session.
 * The inputs must be read first: GetInputInfos sets m_isDynamicInput and completes the shapes that
 * GetOutputInfos relies on. With fixed inputs the output shapes come from the model's description;
 * with a dynamic input, a trial run on the input buffers tells them.
 */
#include "infer/algo_log.h"
#include "infer_engine_ort.h"
#include "ort_shape.h"

#include <algorithm>

void InferEngineOrt::GetInputInfos(const std::map<std::string, std::vector<int32_t>>& dynamicShapes) {
    Ort::AllocatorWithDefaultOptions allocator;
    m_inputCount = m_session->GetInputCount();

    m_inputNames.clear();
    // The names get their final number of places before any c_str() is taken. Growing the vector
    // later could move the strings and leave m_inputNamePtrs dangling.
    m_inputNames.resize(m_inputCount);
    m_inputBuffers.assign(m_inputCount, {});
    m_inputShapes.assign(m_inputCount, {});
    m_inputSizes.assign(m_inputCount, 0);
    m_inputNamePtrs.assign(m_inputCount, nullptr);

    for (size_t i = 0; i < m_inputCount; ++i) {
        // The runtime's string is freed at the end of this statement, so the name is copied into
        // the member and the pointer is taken from that copy.
        m_inputNames[i] = m_session->GetInputNameAllocated(i, allocator).get();
        m_inputNamePtrs[i] = m_inputNames[i].c_str();

        // The type information needs a name of its own: tensorInfo is only a view into it and must
        // not outlive it.
        const Ort::TypeInfo typeInfo = m_session->GetInputTypeInfo(i);
        const auto tensorInfo = typeInfo.GetTensorTypeAndShapeInfo();
        // A reference to the member, so the dimensions that CompleteDynamicShape fills in are kept
        // in m_inputShapes.
        auto& shape = m_inputShapes[i] = tensorInfo.GetShape();
        if (std::find(shape.begin(), shape.end(), -1) != shape.end())
            m_isDynamicInput = true;
        // Once one input is dynamic, every later one is completed from the settings too.
        if (m_isDynamicInput)
            m_inputSizes[i] = CompleteDynamicShape(m_inputNames[i], dynamicShapes, shape);
        else
            m_inputSizes[i] = static_cast<int64_t>(tensorInfo.GetElementCount());
        // The trial run in GetOutputInfos wraps these buffers as its input tensors, so their
        // length has to match the completed shape.
        m_inputBuffers[i].resize(static_cast<size_t>(m_inputSizes[i]));

        ALGO_LOGI << "input name: " << m_inputNames[i] << ", input shape: {" << ShapeText(shape) << "}";
    }
}

void InferEngineOrt::GetOutputInfos() {
    Ort::AllocatorWithDefaultOptions allocator;
    m_outputCount = m_session->GetOutputCount();

    m_outputNames.clear();
    m_outputNames.resize(m_outputCount);
    m_outputShapes.assign(m_outputCount, {});
    m_outputSizes.assign(m_outputCount, 0);
    m_outputNamePtrs.assign(m_outputCount, nullptr);

    for (size_t i = 0; i < m_outputCount; ++i) {
        m_outputNames[i] = m_session->GetOutputNameAllocated(i, allocator).get();
        m_outputNamePtrs[i] = m_outputNames[i].c_str();
        // The names are still needed for the trial run; shapes and sizes are filled in after it.
        if (m_isDynamicInput)
            continue;
        const Ort::TypeInfo typeInfo = m_session->GetOutputTypeInfo(i);
        const auto tensorInfo = typeInfo.GetTensorTypeAndShapeInfo();
        // An output {1, 100, 6} gets the size 600, an output {1, -1, 6} the size -1.
        m_outputShapes[i] = tensorInfo.GetShape(); // a dynamic dimension stays -1
        // The runtime's own count throws on a dynamic dimension; -1 tells the caller the
        // size is known only after a run.
        m_outputSizes[i] = ShapeElementCount(m_outputShapes[i]).value_or(-1);
    }

    if (m_isDynamicInput) {
        // The output shapes follow from the completed input shapes: one run tells them.
        std::vector<Ort::Value> inputs;
        for (size_t i = 0; i < m_inputCount; ++i)
            inputs.push_back(Ort::Value::CreateTensor<float>(m_memoryInfo, m_inputBuffers[i].data(),
                                                             m_inputBuffers[i].size(), m_inputShapes[i].data(),
                                                             m_inputShapes[i].size()));
        const auto outputs = m_session->Run(Ort::RunOptions{nullptr}, m_inputNamePtrs.data(), inputs.data(),
                                            inputs.size(), m_outputNamePtrs.data(), m_outputCount);
        // Tensors that a run has produced have concrete dimensions, so the runtime's own element
        // count can be used here.
        for (size_t i = 0; i < outputs.size() && i < m_outputCount; ++i) {
            const auto tensorInfo = outputs[i].GetTensorTypeAndShapeInfo();
            m_outputShapes[i] = tensorInfo.GetShape();
            m_outputSizes[i] = static_cast<int64_t>(tensorInfo.GetElementCount());
        }
    }

    for (size_t i = 0; i < m_outputCount; ++i)
        ALGO_LOGI << "output name: " << m_outputNames[i] << ", output shape: {" << ShapeText(m_outputShapes[i]) << "}";
}
