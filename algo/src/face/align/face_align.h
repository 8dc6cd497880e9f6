// The landmark aligner behind TQFaceAlign: one grey 128 x 128 regression network
// run on a face crop, its three ways to initialise, and the preparation of the
// module's configuration files. The inference settings are shared by every aligner
// of the process (face_align_module.h).
#pragma once

#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/tq_face_align.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TQInferEngine;

class FaceAlign {
public:
    // Copies the record and sets up the library's logging with it.
    explicit FaceAlign(const _LogParam& logParam);
    FaceAlign();
    ~FaceAlign();
    FaceAlign(const FaceAlign&) = delete;
    FaceAlign& operator=(const FaceAlign&) = delete;

    // The caller's settings, with the network's own colour conversion and value range.
    bool Init(const FAParam& param);
    // The settings of the file's model section; an empty path takes the module's
    // best configuration.
    bool Init(const std::filesystem::path& configFile);
    // Prepares the configuration for this machine, then initialises from it.
    bool Init(const _AlgoParam& algoParam);

    // Replaces points with the landmarks of the crop, in its pixels. Refused (false,
    // points empty) until an Init has succeeded.
    bool Process(const cv::Mat& crop, std::vector<cv::Point2f>& points);
    bool Process(const cv::UMat& crop, std::vector<cv::Point2f>& points);
    bool AlignProcess(const InferImage& crop, std::vector<cv::Point2f>& points);

    // Releases nothing: the engine lives as long as this object.
    void Uninit();

    // Reads the module keys of a configuration file: takes its inference type, and
    // switches OpenCL off for the process when the file says so.
    bool ReadAlignConfig(const std::filesystem::path& configFile);
    int32_t InferenceType() const { return m_inferenceType; }

    // Writes the module's missing device presets, selects the one for this machine
    // and returns the configuration in use, which later empty-path Inits take.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    // Loads the network with the settings in force and checks its tensors.
    bool LoadEngine(const _InferenceParam& param);
    bool FacAlignInit();
    bool GetInputShape();
    // Refuses an output the points could not be read from in full.
    bool GetOutputShape();
    bool GetOutData();
    bool PostProcess(const InferImage& crop, std::span<const float> values, std::vector<cv::Point2f>& points);

    // Writes the network's inference sections into one missing preset file.
    static bool WriteBaseConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                const std::filesystem::path& cacheDir);
    static bool WriteInferConfigNew(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                    const std::filesystem::path& cacheDir);

    _LogParam m_logParam;
    std::string m_modelName = "TQFaceAlign";
    int32_t m_inferenceType = 0;
    std::shared_ptr<TQInferEngine> m_engine;
    TensorShapeMap m_inputShapes{{"input0", {1, 1, 128, 128}}};
    std::string m_inputName = "input0";
    std::string m_outputName = "output0";
    std::vector<int64_t> m_outputShape;
    InferResultMap m_outputs;
    // The output of the last run, sized by its shape (empty without data).
    std::span<const float> m_outputData;
    bool m_ready = false;
};
