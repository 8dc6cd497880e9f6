/*
 * Runs the start-up steps of the OpenCV DNN engine and hands out its results. Init chooses OpenCL,
 * loads the model, then stores the pre-processing settings, and stops at the first failure.
 */
#include "infer_engine_dnn.h"

#include "infer/algo_log.h"

InferEngineDnn::InferEngineDnn() {
    m_engineKind = 0;
}

InferEngineDnn::~InferEngineDnn() = default;

bool InferEngineDnn::Init(const _InferenceParam& param) {
    SetOpenCL(param);
    if (!LoadModel(param.modelParam, param.isDnnOpenCL)) {
        ALGO_LOGE << "LoadModel failed.";
        return false;
    }
    ALGO_LOGI << "LoadModel success.";
    if (!SetPreprocessParam(param.modelParam)) {
        ALGO_LOGE << "SetPreprocessParam failed.";
        return false;
    }
    ALGO_LOGI << "SetPreprocessParam success.";
    return true;
}

void InferEngineDnn::Uninit() {}

InferResultMap InferEngineDnn::GetInferResults() {
    // The map gets raw pointers into m_outputBlobs, not copies of the values. The shorter list
    // ends the loop, so before a first run no entry is added.
    for (size_t i = 0; i < m_outputBlobs.size() && i < m_outputNames.size(); ++i)
        m_inferResults[m_outputNames[i]] = m_outputBlobs[i].ptr<float>();
    return m_inferResults;
}
