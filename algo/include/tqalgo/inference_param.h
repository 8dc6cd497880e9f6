// How the inference layer runs one network: back end, device, model file and the
// pre-processing of its input.
#pragma once

#include "tqalgo/algo_export.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Back ends.
enum : int32_t { kInferOpenCVDnn = 0, kInferOpenVino = 1, kInferOnnxRuntime = 2 };

struct TQALGO_API InferModelParam {
    InferModelParam(int32_t colorType, int32_t scaleType, bool isScale255, std::vector<float> means,
                    std::vector<float> stds);

    std::filesystem::path modelPath;
    std::string precision = "fp32";
    bool isEncrypted = true;
    int32_t colorType = 1;   // 1 keep BGR, 2 BGR to RGB, 3 BGR to grey
    int32_t scaleType = 1;   // 1 stretch, 2 aspect kept at the top left, 3 aspect kept and centred
    bool isScale255 = true;
    std::vector<float> means;
    std::vector<float> stds; // reciprocals of the standard deviations
    std::map<std::string, std::vector<int32_t>> dynamicShapes;
};

struct TQALGO_API InferVinoParam {
    bool vinoDy = false;
    int32_t vinoDeviceID = 0; // 0 CPU, 1 GPU, 2 NPU
    bool isOnnxFormat = false;
    std::filesystem::path vinoXmlPath;
    std::filesystem::path vinoBinPath;
    std::filesystem::path vinoCachePath;
    std::filesystem::path customLibPath;
    int32_t compileOnly = 0;
};

struct TQALGO_API _InferenceParam {
    _InferenceParam();
    explicit _InferenceParam(const InferModelParam& model);
    _InferenceParam(const _InferenceParam& other);
    _InferenceParam& operator=(const _InferenceParam& other);
    ~_InferenceParam();

    bool useOpenCL = false;
    int32_t clDeviceID = 1; // 0 NVIDIA GPU, 1 Intel GPU, 2 Intel CPU, 3 AMD CPU, 4 AMD GPU
    void* clContext = nullptr; // caller's OpenCL context, not owned
    InferModelParam modelParam;
    bool isDnnOpenCL = false;
    InferVinoParam vinoParam;
    int32_t ortThreads = 1;
    int32_t ortType = 0; // 0 CPU, 1 DirectML, 2 Vitis AI
    int32_t dmlDeviceID = 0;
    std::filesystem::path ortCachePath = "ortCache";
    bool trtDy = false;
    std::filesystem::path trtModelPath;
    std::vector<std::vector<int32_t>> trtShapes;
    int32_t inferenceType = kInferOpenCVDnn;
};
