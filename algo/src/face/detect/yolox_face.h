#pragma once

#include "face/detect/face_network.h"
#include "module/network_wrapper.h"
#include "tqalgo/infer_types.h"

#include <cstdint>
#include <vector>

class YoloXFace : public FaceNetwork {
public:
    // Copies the module's logging record; the default constructor keeps a default
    // record and serves to write preset files.
    explicit YoloXFace(const _LogParam& logParam);
    YoloXFace();
    ~YoloXFace() override;

    bool Init(const std::filesystem::path& configFile, const float& scoreThreshold) override;
    bool Init(const FDParam& param) override;
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces) override;
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces) override;
    bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                               const std::filesystem::path& cacheDir) override;

private:
    bool YoloXFaceInit();
    bool GetInputShape();
    bool GetOutputShape();
    // Refuses an output that does not hold one row per grid cell.
    bool CheckOutputSize();
    bool YoloXProcess(const InferImage& image, std::vector<_FaceBox>& out);
    bool GetOutData();
    bool PostProcess(std::vector<_FaceBox>& out);

    NetworkWrapper m_net;
    float m_scoreThreshold = 0.3f;
    float m_nmsThreshold = 0.45f;
    int32_t m_imageHeight = 0;
    int32_t m_imageWidth = 0;
};
