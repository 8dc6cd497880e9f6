// Face landmark alignment: finds the landmark points of one face crop with a small
// grey-scale regression network and returns them in the crop's pixel coordinates.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/inference_param.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <filesystem>
#include <memory>
#include <vector>

// In-memory initialisation parameters of the aligner.
struct TQALGO_API FAParam {
    _InferenceParam inferParam;
};

class FaceAlign;

class TQALGO_API TQFaceAlign {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQFaceAlign(const _LogParam& logParam);
    TQFaceAlign();
    ~TQFaceAlign();
    // One aligner per object: a copy would share the loaded network.
    TQFaceAlign(const TQFaceAlign&) = delete;
    TQFaceAlign& operator=(const TQFaceAlign&) = delete;

    // Chooses and writes the best device configuration, then initialises from it.
    bool Init(const _AlgoParam& algoParam);
    bool Init(const FAParam& param);
    // From a configuration file; an empty path takes the configuration that
    // GetBestConfigByDeviceInfo chose last.
    bool Init(const std::filesystem::path& configFile);

    // Replaces points with the landmarks of the face crop.
    bool Process(const cv::Mat& crop, std::vector<cv::Point2f>& points);
    bool Process(const cv::UMat& crop, std::vector<cv::Point2f>& points);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    std::unique_ptr<FaceAlign> m_impl;
};
