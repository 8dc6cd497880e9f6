// The backbone of the keystone line detector: the network "dht_first" turns the
// picture into four-dimensional feature maps. Its initialisation fills the
// pipeline's geometry, Hough shapes and zeroed vote buffers.
#pragma once

#include "keystone/dht/dht_data.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/keystone_records.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TQInferEngine;

class DHTFirst {
public:
    explicit DHTFirst(const _LogParam& logParam);
    DHTFirst();
    ~DHTFirst();

    // The record's inference settings with the backbone's own pre-processing.
    bool Init(const KstParam& param, DHTData& data);
    // The file's settings as they are.
    bool Init(const std::filesystem::path& configFile, const std::string& section, DHTData& data);
    bool Process(const InferImage& picture, std::map<std::string, float*>& outputs);

    // The common section of one keystone preset: device values, model archive and the
    // voting operation's extension library.
    bool WriteBaseInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& configFile,
                              const std::filesystem::path& cacheDir);

private:
    bool LoadEngine(DHTData& data);
    bool DHTInit(DHTData& data);
    bool GetInputInfo();
    void GetOutputInfo();
    bool DHTInputInit(DHTData& data);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    _InferenceParam m_inferParam;
    std::string m_modelName = "dht_first";
    std::string m_sectionName = "KstModelParam";
    int32_t m_inferenceType = kInferOpenCVDnn;
    std::shared_ptr<TQInferEngine> m_engine;
    int32_t m_inputWidth = 0;
    int32_t m_inputHeight = 0;
    std::vector<std::string> m_preNames{"x"};
    std::vector<std::string> m_outputNames;
    std::vector<std::vector<int32_t>> m_outputShapes;
    std::vector<std::string> m_inputNames{"x"};
    std::vector<std::vector<int32_t>> m_inputShapes;
    TensorShapeMap m_dynamicShapes{{"x", {1, 3, 256, 256}}};
    std::filesystem::path m_modelArchive = "models/kst/TQKeystone.edat";
};

// RGB order kept, stretched, scaled to 0..1, the ImageNet means and deviations.
InferModelParam DHTFirstModelParam();
