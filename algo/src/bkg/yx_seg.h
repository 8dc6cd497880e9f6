// The YOLO-style person segmenter: candidate boxes with mask coefficients and a set
// of mask prototypes out of one network, turned into a frame-size person mask that
// is averaged with the last frame's.
#pragma once

#include "bkg/seg_mask.h"
#include "bkg/yx_seg_decode.h"
#include "module/network_wrapper.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <string>
#include <vector>

class TQYXSeg {
public:
    explicit TQYXSeg(const _LogParam& logParam);
    TQYXSeg();

    // Takes detThreshold as the score threshold.
    bool Init(const BkgParam& param);
    bool Init(const std::filesystem::path& configFile, const float& detThreshold);

    bool TQYXSegProcess(const InferImage& frame, const _ReplaceParam& param, SegMask& mask);
    bool TQYXSegProcess(const cv::Mat& frame, const _ReplaceParam& param, SegMask& mask);
    bool TQYXSegProcess(const cv::UMat& frame, const _ReplaceParam& param, SegMask& mask);

    // Writes the network's sections of one preset with the archive of size "big" or
    // "small"; any other size gets no device preset.
    bool WriteBaseInferConfig(const _AlgoParam& algoParam, const std::string& size,
                              const std::filesystem::path& configFile, const std::filesystem::path& cacheDir);

    float ScoreThreshold() const { return m_scoreThreshold; }

private:
    bool TQYXSegInit();
    bool GetInputShape();
    bool GetOutputShape();
    bool GetOutData();
    bool PostProcess(cv::Size frameSize, const _ReplaceParam& param, SegMask& mask);
    void UpdateScaleCoeffs(cv::Size frameSize);

    NetworkWrapper m_net;
    int m_netWidth = 0;
    int m_netHeight = 0;
    cv::Size m_cachedFrameSize;
    int m_maskChannels = 0;
    int m_protoWidth = 0;
    int m_protoHeight = 0;
    const float* m_detData = nullptr;
    std::string m_detName = "output0";
    std::vector<int> m_detShape;
    const float* m_protoData = nullptr;
    std::string m_protoName = "output1";
    std::vector<int> m_protoShape;
    ScaleParam m_scaleParam;
    int m_numClasses = 1;
    float m_nmsThreshold = 0.5f;
    float m_scoreThreshold = 0.7f;
    ComposeSettings m_compose;
    std::wstring m_bigArchive = L"models/bkg/TQYXSeg-b.edat";
    std::wstring m_smallArchive = L"models/bkg/TQYXSeg-s.edat";
    ProtoMapping m_mapping;
    cv::Mat m_prevMask;
};
