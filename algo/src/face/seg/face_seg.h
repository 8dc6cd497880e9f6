// The face segmenter behind TQFaceSeg, which is at the same time its only network
// wrapper: the three ways to initialise it, the run of the segmentation network, the
// mask from its output, and the preparation of the module's configuration files.
// Its inference settings are the module's shared ones (face_seg_module.h).
#pragma once

#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/tq_face_seg.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TQInferEngine;

class FaceSeg {
public:
    // Copies the record and sets up the library's logging with it.
    explicit FaceSeg(const _LogParam& logParam);
    FaceSeg();
    ~FaceSeg();
    FaceSeg(const FaceSeg&) = delete;
    FaceSeg& operator=(const FaceSeg&) = delete;

    bool Init(const FSParam& param);
    // Prepares the configuration for this machine, then initialises from it.
    bool Init(const _AlgoParam& algoParam);
    // An empty path takes the module's best configuration.
    bool Init(const std::filesystem::path& configFile);

    // The mask of the frame's size; on failure mask shares the frame and the result
    // is false. Refused until an Init has succeeded.
    bool Process(const cv::Mat& frame, cv::Mat& mask);
    bool Process(const cv::UMat& frame, cv::UMat& mask);

    // Releases nothing: the engine lives as long as this object.
    void Uninit();

    // Writes the module's missing device presets, selects the one for this machine
    // and returns the configuration in use, which later empty-path Inits take.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    // The shared steps of both Init forms once the settings are known.
    bool LoadEngine(const _InferenceParam& param);
    bool FaceSegInit();
    bool GetInputShape();
    bool GetOutputShape();
    bool GetOutData();
    template <class Image> bool ProcessAs(const Image& frame, Image& mask);
    bool SegProcess(const InferImage& input, InferImage& result);
    bool PostProcess(const InferImage& input, InferImage& result);

    // One preset file: the network's inference sections for that device.
    static bool WriteBaseConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                const std::filesystem::path& cacheDir);
    static bool WriteInferConfigNew(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                    const std::filesystem::path& cacheDir);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    std::string m_modelName = "TQFaceSeg";
    int32_t m_inferenceType = kInferOpenCVDnn;
    std::shared_ptr<TQInferEngine> m_engine;
    TensorShapeMap m_dynamicInputShapes{{"X", {1, 3, 218, 178}}};
    std::string m_inputName = "X";
    std::vector<int64_t> m_inputShape;
    std::string m_outputName = "698";
    std::vector<int64_t> m_outputShape;
    InferResultMap m_inferResults;
    const float* m_outData = nullptr;
    cv::Size m_outSize;
    // Only a completed Init leaves the shapes that the run relies on.
    bool m_ready = false;
};
