// Face segmentation: turns a colour frame into an 8-bit, single-channel face mask of
// the frame's size (0 background, 255 face, soft values along the edges).
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/inference_param.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <memory>

// In-memory initialisation parameters of the segmenter. Its colour type and
// scale-by-255 flag are the module's own; the rest of the inference settings are taken.
struct TQALGO_API FSParam {
    _InferenceParam inferParam;
};

class FaceSeg;

class TQALGO_API TQFaceSeg {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQFaceSeg(const _LogParam& logParam);
    TQFaceSeg();
    ~TQFaceSeg();
    // One segmenter per object: a copy would share the loaded network.
    TQFaceSeg(const TQFaceSeg&) = delete;
    TQFaceSeg& operator=(const TQFaceSeg&) = delete;

    // Chooses and writes the best device configuration, then initialises from it.
    bool Init(const _AlgoParam& algoParam);
    bool Init(const FSParam& param);
    // From a configuration file; an empty path takes the configuration that
    // GetBestConfigByDeviceInfo chose last.
    bool Init(const std::filesystem::path& configFile);

    // Replaces mask with the face mask of the frame. On failure (also before a
    // successful Init) mask shares the frame itself and the result is false.
    bool Process(const cv::Mat& frame, cv::Mat& mask);
    bool Process(const cv::UMat& frame, cv::UMat& mask);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

    // Writes the module's missing device configuration files under the store path,
    // selects the one for this machine and returns it. Safe from several threads.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    std::unique_ptr<FaceSeg> m_impl;
};
