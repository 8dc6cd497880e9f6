// The OpenCV DNN back end: one ONNX model with 32-bit float inputs, from a plain
// file or from a model archive, on OpenCV's default target or on OpenCL. The
// caller names the inputs and their shapes; the outputs come from the network.
#pragma once

#include "infer/infer_engine_base.h"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <cstdint>
#include <string>
#include <vector>

class InferEngineDnn : public InferEngineBase {
public:
    InferEngineDnn();
    ~InferEngineDnn() override;

    bool Init(const _InferenceParam& param) override;
    void Uninit() override;
    bool Process(const InferImage& image) override;
    bool ProcessMultiInputs(const InferImageMap& inputs) override;
    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) override;
    InferResultMap GetInferResults() override;

    bool LoadModel(const InferModelParam& modelParam, bool isDnnOpenCL);
    bool GetOutputInfos(const std::vector<std::vector<int64_t>>& inputShapes);
    bool DnnProcess(std::vector<cv::Mat>& outputBlobs);
    bool DnnProcessMultiInputs(const InferImageMap& inputs);

protected:
    cv::dnn::Net m_net;
    std::vector<cv::Mat> m_outputBlobs; // in the order of m_outputNames

private:
    // Set once SetDynamicInputShapes has succeeded: before that there is no input
    // shape to prepare a blob for and no output to run to.
    bool m_inputsReady = false;
};
