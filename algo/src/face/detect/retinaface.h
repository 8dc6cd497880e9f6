/*
 * Declares the anchor-based detector that FaceDet drives through the FaceNetwork interface. The
 * wrapper member does the inference, while this class keeps the anchors, thresholds and per-frame
 * buffers for decoding. Init fills the anchors, and Process overwrites the output views and
 * candidates, so calls on one object must not overlap.
 */
#pragma once

#include "face/detect/face_network.h"
#include "face/detect/retinaface_decode.h"
#include "module/network_wrapper.h"
#include "tqalgo/infer_types.h"

#include <cstdint>
#include <span>
#include <vector>

class Retinaface : public FaceNetwork {
public:
    // Copies the module's logging record; the default constructor keeps a default
    // record and serves to write preset files.
    explicit Retinaface(const _LogParam& logParam);
    Retinaface();
    ~Retinaface() override;

    bool Init(const std::filesystem::path& configFile, const float& scoreThreshold) override;
    bool Init(const FDParam& param) override;
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces) override;
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces) override;
    bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                               const std::filesystem::path& cacheDir) override;

private:
    // Shared by both Init forms, so they set up threshold, shapes and anchors alike.
    NetworkInitSteps InitSteps(float scoreThreshold);
    bool RetinaFaceInit();
    bool GenerateAnchors();
    bool GetInputShape();
    bool GetOutputShape();
    // Refuses outputs that do not hold one row per anchor.
    bool CheckOutputSizes();
    bool RetinaProcess(const InferImage& image, std::vector<_FaceBox>& faces);
    bool GetOutData();
    bool PostProcess(const InferImage& image, std::span<const float> bbox, std::span<const float> conf,
                     std::span<const float> landmarks, std::vector<_FaceBox>& faces);
    bool GenerateBboxes(int frameWidth, int frameHeight, std::span<const float> bbox, std::span<const float> conf,
                        std::span<const float> landmarks, std::vector<DetBox>& candidates);

    NetworkWrapper m_net;
    // Replaced by the value given to Init; a score equal to it still passes.
    float m_scoreThreshold = 0.25f;
    float m_nmsThreshold = 0.4f;
    // Upper limit on the boxes that suppression keeps for a frame.
    int32_t m_topK = 400;
    int32_t m_nmsType = kNmsHard;
    // Element i belongs to row i of each output.
    std::vector<RetinaAnchor> m_anchors;
    // Non-owning views, renewed by GetOutData on each run.
    std::span<const float> m_bbox;
    std::span<const float> m_conf;
    std::span<const float> m_landmarks;
    // A member so that its storage is reused from frame to frame.
    std::vector<DetBox> m_candidates;
};
