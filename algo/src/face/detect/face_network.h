// What the face detector module needs of each of its detector networks. The three
// detectors (Retinaface, YoloV7Face, YoloXFace) each derive from this interface;
// their classes live in retinaface.h, yolov7_face.h and yolox_face.h.
#pragma once

#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <vector>

class FaceNetwork {
public:
    virtual ~FaceNetwork() = default;

    // From a preset file: the inference settings of the network's own model section.
    virtual bool Init(const std::filesystem::path& configFile, const float& scoreThreshold) = 0;
    // From a record in memory.
    virtual bool Init(const FDParam& param) = 0;
    // Clears faces, then fills it with the faces found.
    virtual bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces) = 0;
    virtual bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces) = 0;
    // Writes the network's inference sections for one device preset into presetFile.
    virtual bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                       const std::filesystem::path& cacheDir) = 0;
};
