// Person segmentation and background replacement: finds the people in a colour
// frame and keeps them in front of a blurred, grey or replaced background.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/inference_param.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// In-memory initialisation parameters of the module. The OpenCL switch of
// inferenceParam is the module's own.
struct TQALGO_API BkgParam {
    bool useOpticalFlow = false;
    float detThreshold = 0.4f;
    int32_t algoType = 1; // 0 recurrent matting network, 1 person segmenter
    _InferenceParam inferenceParam;
};

// What one frame asks of the background effect.
struct TQALGO_API _ReplaceParam {
    bool mainPersonOnly = false; // person segmenter only: drop people much smaller than the largest
    int32_t mode = 1;            // 0 keep, 1 blur, 2 grey, 3 picture; anything else keeps the frame
    std::string imagePath;       // UTF-8 path of the picture for mode 3
    float blurRatio = 0.5f;      // 0 (no blur) .. 1
};

class BkgSeg;

class TQALGO_API TQBkgSeg {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQBkgSeg(const _LogParam& logParam);
    TQBkgSeg();
    ~TQBkgSeg();
    // One module per object: a copy would share the loaded network and its state.
    TQBkgSeg(const TQBkgSeg&) = delete;
    TQBkgSeg& operator=(const TQBkgSeg&) = delete;

    // Writes the module's missing configuration files under the store path (every
    // device preset in the sizes "big" and "small"), selects the one for this machine
    // ("big" on mains, "small" on battery) and returns it. Safe from several threads.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    bool Init(const BkgParam& param);
    // Chooses and writes the best device configuration, then initialises from it.
    bool Init(const _AlgoParam& algoParam);
    // From a configuration file; an empty path takes the configuration that
    // GetBestConfigByDeviceInfo chose last.
    bool Init(const std::filesystem::path& configFile);

    // Segments the people and composes dst as param asks. On failure (also before a
    // successful Init) dst shares the source and the result is false.
    bool Process(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst);
    bool Process(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst);
    // The whole frame blurred, grey or replaced, without segmentation; needs no Init.
    bool ProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst);
    bool ProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

private:
    std::unique_ptr<BkgSeg> m_impl;
};
