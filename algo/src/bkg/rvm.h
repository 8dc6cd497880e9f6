// The recurrent video-matting network: the frame plus four recurrent state tensors
// in, an alpha matte ("pha") and the four next states out. The states go from one
// frame to the next as views of the engine's output buffers, without copies.
#pragma once

#include "bkg/seg_mask.h"
#include "module/network_wrapper.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class Rvm {
public:
    explicit Rvm(const _LogParam& logParam);
    Rvm();

    bool Init(const BkgParam& param);
    bool Init(const std::filesystem::path& configFile);

    // Fills mask with the person mask of the frame's size and advances the state.
    bool RvmProcess(const InferImage& frame, const _ReplaceParam& param, SegMask& mask);
    bool RvmProcess(const cv::Mat& frame, const _ReplaceParam& param, SegMask& mask);
    bool RvmProcess(const cv::UMat& frame, const _ReplaceParam& param, SegMask& mask);

    // Writes the network's sections of one preset; size "big" or "small" picks the
    // input shapes.
    bool WriteBaseInferConfig(const _AlgoParam& algoParam, const std::string& size,
                              const std::filesystem::path& configFile, const std::filesystem::path& cacheDir);

    // The state fed to "r1i".."r4i" on the next frame (views, valid until it runs).
    const std::array<cv::Mat, 4>& RecurrentState() const { return m_recurrentState; }

private:
    bool RvmInit();
    bool GetInputShape();
    bool GetOutputShape();
    bool RvmInputInit();
    bool GetOutData();
    void PostProcess(cv::Size frameSize, const _ReplaceParam& param, SegMask& mask);
    void GetAlphaMask(cv::Size frameSize, SegMask& mask);
    void ErodeMask(SegMask& mask);
    bool UpdateRecurrentState();
    int ElementType() const;

    NetworkWrapper m_net;
    std::vector<std::string> m_preNames{"src"};
    std::vector<std::string> m_outputNames;
    std::vector<std::vector<int>> m_outputShapes;
    std::vector<std::string> m_inputNames;
    std::vector<std::vector<int>> m_inputShapes;
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    int m_alphaWidth = 0;
    int m_alphaHeight = 0;
    const float* m_alphaData = nullptr;
    std::string m_alphaName = "pha";
    std::vector<float*> m_outputData;
    InferImageMap m_inputs;
    cv::Mat m_srcPlaceholder;
    std::array<cv::Mat, 4> m_recurrentState;
};

// The network's alpha (fp32 or fp16 values) as the frame-size person mask, held to
// 0..1; onDevice does the work on the OpenCL device and fills maskGpu too. With fp32
// and the frame's size the mask views the alpha without a copy.
void AlphaToMask(const float* alpha, cv::Size alphaSize, bool fp16, cv::Size frameSize, bool onDevice, SegMask& mask);

// The dynamic input shapes of each model size.
const std::map<std::string, std::vector<int32_t>>& RvmBigShapes();
const std::map<std::string, std::vector<int32_t>>& RvmSmallShapes();
