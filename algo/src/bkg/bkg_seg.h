// The background module behind TQBkgSeg: its three ways to initialise, the per-frame
// pipeline (network or optical flow, then the compositor) and the preparation of the
// module's configuration files.
#pragma once

#include "bkg/bkg_no_seg.h"
#include "bkg/seg_mask.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/video/tracking.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class BkgReplace;
class Rvm;
class TQYXSeg;

class BkgSeg {
public:
    // Copies the record and sets up the library's logging with it.
    explicit BkgSeg(const _LogParam& logParam);
    BkgSeg();
    ~BkgSeg();
    BkgSeg(const BkgSeg&) = delete;
    BkgSeg& operator=(const BkgSeg&) = delete;

    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    bool Init(const BkgParam& param);
    bool Init(const _AlgoParam& algoParam);
    // An empty path takes the module's best configuration.
    bool Init(const std::filesystem::path& configFile);

    bool Process(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst);
    bool Process(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst);
    bool ProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst);
    bool ProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst);

    void Uninit() {}

private:
    static bool WriteBaseConfig(const _AlgoParam& algoParam, const std::string& size,
                                const std::filesystem::path& presetFile, const std::filesystem::path& cacheDir);
    bool ReadBkgSegConfig(const std::filesystem::path& configFile);
    // The network of algoType; initialise runs the chosen Init form on it.
    bool InitNetwork(const std::function<bool(Rvm&)>& initRvm, const std::function<bool(TQYXSeg&)>& initYXSeg);
    void FinishInit();

    template <class Image> bool ProcessAs(const Image& src, const _ReplaceParam& param, Image& dst);
    bool BkgProcessCommon(const InferImage& frame, const _ReplaceParam& param, InferImage& out);
    bool BkgProcessOptFlow(const InferImage& frame, const _ReplaceParam& param, InferImage& out);
    bool BkgInference(const InferImage& frame, const _ReplaceParam& param, SegMask& mask);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    uint32_t m_algoType = 0;
    std::shared_ptr<Rvm> m_rvm;
    std::shared_ptr<TQYXSeg> m_yxSeg;
    NoSegPicture m_noSegPicture;
    float m_detThreshold = 0.5f;
    std::shared_ptr<BkgReplace> m_replacer;
    int32_t m_frameCounter = -1;
    int32_t m_flowInterval = 3;
    cv::Mat m_prevGray;
    cv::Mat m_prevMask;
    bool m_useOpticalFlow = false;
    cv::Ptr<cv::DISOpticalFlow> m_opticalFlow;
    // Only a completed Init leaves the network and the compositor that Process needs.
    bool m_ready = false;
};
