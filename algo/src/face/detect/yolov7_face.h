/*
 * Declares the anchor-based face detector behind the FaceNetwork interface. Both Process overloads
 * meet in YoloV7Process, which uses the shapes and thresholds kept from Init. The scale record is
 * rewritten for each successful run, so one object must not process two frames at the same time.
 */
#pragma once

#include "face/detect/face_network.h"
#include "module/network_wrapper.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/scale_param.h"

#include <cstdint>
#include <string>
#include <vector>

class YoloV7Face : public FaceNetwork {
public:
    // Copies the module's logging record; the default constructor keeps a default
    // record and serves to write preset files.
    explicit YoloV7Face(const _LogParam& logParam);
    YoloV7Face();
    ~YoloV7Face() override;

    bool Init(const std::filesystem::path& configFile, const float& scoreThreshold) override;
    bool Init(const FDParam& param) override;
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces) override;
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces) override;
    bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                               const std::filesystem::path& cacheDir) override;

private:
    NetworkInitSteps InitSteps(float scoreThreshold);
    bool YoloV7FaceInit();
    bool GetInputShape();
    bool GetOutputShape();
    // Refuses heads that do not hold every plane of every anchor.
    bool CheckOutputSizes();
    bool YoloV7Process(const InferImage& image, std::vector<_FaceBox>& out);
    bool GetOutData();
    bool PostProcess(std::vector<_FaceBox>& out);

    NetworkWrapper m_net;
    // Compared with the objectness alone, whereas m_scoreThreshold is compared with objectness
    // times class score. With the defaults, an objectness of 0.6 needs a class score of about 0.42
    // to reach 0.25.
    float m_objThreshold = 0.6f;
    float m_scoreThreshold = 0.25f;
    float m_nmsThreshold = 0.5f;
    // One entry per output in each of these four lists, in the order of the model's outputNames.
    std::vector<std::vector<int32_t>> m_anchors;
    std::vector<int32_t> m_gridHeights;
    std::vector<int32_t> m_gridWidths;
    std::vector<int32_t> m_strides;
    ScaleParam m_scaleParam;
};
