// The keystone detector behind TQKeystone: its three ways to initialise, the
// per-frame pre-processing, the run of the line detector and the corners in the
// frame, and the preparation of the module's configuration files.
#pragma once

#include "keystone/kst_preprocess.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/keystone_records.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class DHT;

class Keystone {
public:
    // Copies the record and sets up the library's logging with it.
    explicit Keystone(const _LogParam& logParam);
    Keystone();
    ~Keystone();
    Keystone(const Keystone&) = delete;
    Keystone& operator=(const Keystone&) = delete;

    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    bool Init(const KstParam& param);
    bool Init(const _AlgoParam& algoParam);
    bool Init(const std::filesystem::path& configFile);

    bool Process(const cv::Mat& frame, std::vector<cv::Point2f>& corners);
    bool Process(const cv::UMat& frame, std::vector<cv::Point2f>& corners);
    void Uninit();

private:
    template <class Image> bool ProcessAs(const Image& frame, std::vector<cv::Point2f>& corners);
    bool ReadKstConfig(const std::filesystem::path& configFile);
    // One preset file: the module keys, then the line detector's common section.
    static bool WriteBaseConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                const std::filesystem::path& cacheDir);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    float m_detThreshold = 0.98f;
    int32_t m_algoType = 0;
    std::shared_ptr<DHT> m_dht;
    KstPreInfo m_preInfo;
    cv::Size m_netInputSize{640, 480};
    std::vector<cv::Point2f> m_corners;
};
