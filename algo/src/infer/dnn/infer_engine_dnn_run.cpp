/*
 * Prepares images and runs them through m_net. Both entry points refuse to work until
 * SetDynamicInputShapes has succeeded, then call PreProcess, which leaves its result in m_blob,
 * and run the network up to the outputs in m_outputNames. The single-input path feeds m_blob
 * directly, while the multi-input path first gathers the blobs in a map keyed by input name.
 */
#include "infer_engine_dnn.h"

#include "infer/algo_log.h"

#include <exception>

namespace {

constexpr const char* kNoInputs = "The input shapes are not set: call SetDynamicInputShapes first.";

} // namespace

bool InferEngineDnn::Process(const InferImage& image) {
    if (!m_inputsReady) {
        ALGO_LOGE << kNoInputs;
        return false;
    }
    if (!PreProcess(image)) {
        ALGO_LOGE << "PreProcess failed.";
        return false;
    }
    if (!DnnProcess(m_outputBlobs)) {
        ALGO_LOGE << "DnnProcess failed.";
        return false;
    }
    return true;
}

bool InferEngineDnn::ProcessMultiInputs(const InferImageMap& inputs) {
    if (!m_inputsReady) {
        ALGO_LOGE << kNoInputs;
        return false;
    }
    // The caller's map is const, so prepared blobs replace the images in this copy. An input
    // missing from m_preNames passes through unchanged and must already have the form the network
    // expects.
    InferImageMap prepared = inputs;
    for (size_t i = 0; i < m_preNames.size(); ++i) {
        const auto found = prepared.find(m_preNames[i]);
        if (found == prepared.end()) {
            ALGO_LOGE << m_preNames[i] << "'s input image not found.";
            return false;
        }
        // The pre-processing reuses the blob's buffer when the size matches; a
        // fresh one keeps the inputs prepared before from being overwritten.
        m_blob = cv::Mat();
        // SetPreNames stores names and sizes together, one size for each name, so the index of a
        // name is valid for its size too.
        if (!PreProcess(found->second, m_preSizes[i])) {
            ALGO_LOGE << "PreProcess failed.";
            return false;
        }
        found->second = m_blob;
    }
    if (!DnnProcessMultiInputs(prepared)) {
        ALGO_LOGE << "DnnProcessMultiInputs failed.";
        return false;
    }
    return true;
}

bool InferEngineDnn::DnnProcess(std::vector<cv::Mat>& outputBlobs) {
    try {
        // Scale 1.0 and a zero mean make setInput pass the values on unchanged, because PreProcess
        // has already been given the mean and scale settings.
        m_net.setInput(m_blob, "", 1.0, cv::Scalar());
        m_net.forward(outputBlobs, m_outputNames);
        return true;
    } catch (const std::exception& error) {
        ALGO_LOGE << "DnnProcess failed: " << error.what();
        return false;
    }
}

bool InferEngineDnn::DnnProcessMultiInputs(const InferImageMap& inputs) {
    try {
        // This goes over all the names set by SetDynamicInputShapes, not just the pre-processed
        // ones, so a missing input stops the call before forward runs.
        for (const auto& name : m_inputNames) {
            const auto found = inputs.find(name);
            if (found == inputs.end()) {
                ALGO_LOGE << name << "'s input image not found.";
                return false;
            }
            // Inputs arrive on the host; an OpenCL-side matrix is not taken.
            const cv::Mat* matrix = std::get_if<cv::Mat>(&found->second);
            if (!matrix || matrix->empty()) {
                ALGO_LOGE << "inImage empty.";
                return false;
            }
            m_net.setInput(*matrix, name, 1.0, cv::Scalar());
        }
        m_net.forward(m_outputBlobs, m_outputNames);
        return true;
    } catch (const std::exception& error) {
        ALGO_LOGE << "DnnProcessMultiInputs failed: " << error.what();
        return false;
    }
}
