// The part every back end shares: name and shape tables, results, the prepared
// blob, the pre-processing settings, the OpenCL choice and the pre-processing run.
#pragma once

#include "iinfer_engine.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class InferEngineBase : public IInferEngine {
public:
    bool SetPreNames(const std::vector<std::string>& names) override;
    void SetModelName(std::string name) override;
    TensorShapeMap GetInputNameWithShapes() override;
    TensorShapeMap GetOutputNameWithShapes() override;
    ScaleParam GetScaleParam() override;

    // For the back ends' Init: OpenCL first, then the model, then these settings.
    void SetOpenCL(const _InferenceParam& param);
    bool SetPreprocessParam(const InferModelParam& modelParam);
    // Into m_blob and m_scaleParam; without a target size, at the first input's size.
    bool PreProcess(const InferImage& image, std::optional<cv::Size> targetSize = std::nullopt);

protected:
    void* m_clContext = nullptr; // the OpenCL context in use, not owned
    int32_t m_clDeviceID = 0;
    bool m_useOpenCL = false;

    std::vector<std::string> m_inputNames;
    std::vector<std::string> m_outputNames;
    std::vector<int64_t> m_inputSizes;
    std::vector<std::vector<float>> m_inputBuffers;
    std::vector<std::vector<int64_t>> m_inputShapes;
    std::vector<int64_t> m_outputSizes;
    std::vector<std::vector<float>> m_outputBuffers;
    std::vector<std::vector<int64_t>> m_outputShapes;
    InferResultMap m_inferResults; // into the back end's output memory

    cv::Mat m_blob;
    int32_t m_engineKind = 0; // set by each back end, handed to the pre-processing
    std::string m_modelName;
    ScaleParam m_scaleParam;

    int32_t m_colorType = 1;
    int32_t m_scaleType = 1;
    bool m_isScale255 = false;
    cv::Scalar m_meanScalar{104, 117, 123, 0};
    cv::Scalar m_stdScalar{1, 1, 1, 0};
    std::vector<float> m_means{104, 117, 123};
    std::vector<float> m_stds{1, 1, 1};
    std::string m_precision = "fp32";

    std::vector<std::string> m_preNames;
    std::vector<cv::Size> m_preSizes; // width = dimension 3, height = dimension 2 of each pre-name's shape
};
