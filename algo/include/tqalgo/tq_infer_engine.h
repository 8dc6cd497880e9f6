// Runs one network on the back end that its _InferenceParam names, and reads and
// writes the inference configuration files.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/scale_param.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BInferenceEngine;

class TQALGO_API TQInferEngine {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQInferEngine(const _LogParam& logParam);
    TQInferEngine();
    ~TQInferEngine();
    // One engine per network: a copy would share the loaded model.
    TQInferEngine(const TQInferEngine&) = delete;
    TQInferEngine& operator=(const TQInferEngine&) = delete;

    // Creates the back end and loads the model; modelName names it inside an encrypted archive.
    bool Init(const _InferenceParam& param, const std::string& modelName);
    bool ReadInferConfig(const std::filesystem::path& configFile, const std::string& modelSection,
                         _InferenceParam& param);
    // Stamps the file with the library version found in appDir, then stores the record.
    static bool WriteInferConfig(const std::filesystem::path& appDir, const std::filesystem::path& configFile,
                                 const std::string& modelSection, const _InferenceParam& param);

    // The calls below need a successful Init; before it they fail (false or empty).
    bool SetPreNames(const std::vector<std::string>& names);
    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names);
    bool Process(const InferImage& image);
    bool ProcessMultiInputs(const InferImageMap& inputs);
    InferResultMap GetInferResults();
    TensorShapeMap GetInputNameWithShapes();
    TensorShapeMap GetOutputNameWithShapes();
    ScaleParam GetScaleParam();
    // Releases nothing: the back end lives as long as this object.
    void Uninit();

private:
    std::unique_ptr<BInferenceEngine> m_engine;
};
