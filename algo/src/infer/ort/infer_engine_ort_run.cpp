/*
 * Runs the loaded model on matrices supplied by the caller. Both entry points check that a model
 * is loaded, wrap each matrix as a tensor and hand the tensors to the session in the order of the
 * model's inputs. The single-input path reads m_blob and gives the results to the caller; the
 * multi-input path finds its matrices by input name and keeps the results in m_outputValues. A
 * std::exception from any step ends here as a log line and a false return.
 */
#include "infer/algo_log.h"
#include "infer_engine_ort.h"
#include "ort_shape.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <variant>

Ort::Value InferEngineOrt::InputTensor(size_t index, const cv::Mat& data) const {
    const std::string& name = m_inputNames[index];
    if (index >= m_inputShapes.size())
        throw std::runtime_error("The shape of input " + name + " is not known.");
    const auto& shape = m_inputShapes[index];
    const auto count = ShapeElementCount(shape);
    if (!count)
        throw std::runtime_error("The shape of input " + name + " is not complete.");
    // The runtime reads as many values as the shape holds, straight from the matrix.
    const auto available = static_cast<int64_t>(data.total()) * data.channels();
    // For a shape {1, 3, 352, 640} the count is 675840; a 640 x 352 matrix with three channels has
    // 225280 elements and so just enough values. The tensor has no notion of a row stride, hence
    // the demand for continuous memory. A larger matrix passes, and only its leading values are
    // read.
    if (data.depth() != CV_32F || !data.isContinuous() || available < *count)
        throw std::runtime_error("Input " + name + " needs a continuous float matrix of " + std::to_string(*count) +
                                 " values.");
    // The tensor borrows the matrix's memory instead of copying it, so the matrix must stay alive
    // and unchanged until the run is over.
    return Ort::Value::CreateTensor<float>(m_memoryInfo, const_cast<float*>(data.ptr<float>()),
                                           static_cast<size_t>(*count), shape.data(), shape.size());
}

void InferEngineOrt::Run(const std::vector<Ort::Value>& inputs, std::vector<Ort::Value>& outputValues) {
    // A run that throws never reaches the assignment, so outputValues keeps its earlier content.
    auto results = m_session->Run(Ort::RunOptions{nullptr}, m_inputNamePtrs.data(), inputs.data(), inputs.size(),
                                  m_outputNamePtrs.data(), m_outputCount);
    // Only now are the previous outputs, and the pointers handed out into them, let go.
    outputValues = std::move(results);
}

bool InferEngineOrt::OrtProcess(std::vector<Ort::Value>& outputValues) {
    try {
        if (!m_loaded)
            throw std::runtime_error("No model is loaded.");
        if (m_inputCount != 1)
            throw std::runtime_error("The model has " + std::to_string(m_inputCount) + " inputs, not one.");
        std::vector<Ort::Value> inputs;
        inputs.push_back(InputTensor(0, m_blob));
        Run(inputs, outputValues);
        return true;
    } catch (const std::exception& error) {
        ALGO_LOGE << "OrtProcess failed: " << error.what();
        return false;
    }
}

bool InferEngineOrt::OrtProcessMultiInputs(const InferImageMap& inputs) {
    try {
        if (!m_loaded)
            throw std::runtime_error("No model is loaded.");
        std::vector<Ort::Value> tensors;
        tensors.reserve(m_inputCount);
        for (size_t i = 0; i < m_inputCount; ++i) {
            // The session pairs names and tensors by position, so the loop follows m_inputNames
            // and not the map's order. Map entries that the model does not know are ignored.
            const auto found = inputs.find(m_inputNames[i]);
            if (found == inputs.end()) {
                ALGO_LOGE << m_inputNames[i] << "'s input image not found.";
                return false;
            }
            // A UMat stands for no host data at all.
            const cv::Mat* matrix = std::get_if<cv::Mat>(&found->second);
            if (!matrix || matrix->empty()) {
                ALGO_LOGE << "inImage empty.";
                return false;
            }
            tensors.push_back(InputTensor(i, *matrix));
        }
        Run(tensors, m_outputValues);
        return true;
    } catch (const std::exception& error) {
        ALGO_LOGE << "OrtProcessMultiInputs failed: " << error.what();
        return false;
    }
}
