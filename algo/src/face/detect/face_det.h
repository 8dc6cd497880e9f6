// The face detector behind TQFaceDet: its settings (OpenCL switch, detection
// threshold, detector type), the three ways to initialise it, the run of the chosen
// detector network, and the preparation of the module's configuration files.
#pragma once

#include "face/detect/face_network.h"

#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class FaceDet {
public:
    // Copies the record and sets up the library's logging with it.
    explicit FaceDet(const _LogParam& logParam);
    FaceDet();
    ~FaceDet();
    FaceDet(const FaceDet&) = delete;
    FaceDet& operator=(const FaceDet&) = delete;

    bool Init(const FDParam& param);
    // An empty path takes the module's best configuration and returns it.
    bool Init(std::filesystem::path& configFile);
    // Prepares the configuration for this machine, then initialises from it.
    bool Init(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    // Replaces faces with the faces found. Refused (false, faces untouched) until an
    // Init has succeeded.
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces);
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces);

    // Releases nothing: the networks live as long as this object.
    void Uninit();

    // Writes the module's missing device presets, selects the one for this machine
    // and returns the configuration in use, which later empty-path Inits take.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    bool FaceDetInit();
    bool ReadFaceDetConfig(const std::filesystem::path& configFile);
    // Creates a new network of the current type and initialises it with init.
    bool InitNetwork(const std::function<bool(FaceNetwork&)>& init);
    // The network that Process runs; null, logged, when there is none to run.
    FaceNetwork* ReadyNetwork() const;
    // Writes the module keys and each network's inference sections into one preset.
    static bool WriteBaseConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                const std::filesystem::path& cacheDir);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    float m_detThreshold = 0.25f;
    int32_t m_algoType = kFaceDetYoloX;
    // One per detector type; only the types that an Init chose are created.
    std::array<std::shared_ptr<FaceNetwork>, 3> m_networks;
    bool m_ready = false;
};
