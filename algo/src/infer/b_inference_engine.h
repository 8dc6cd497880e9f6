// Behind TQInferEngine: makes the back end named by the record, loads the model,
// reads and writes the inference configuration files, and forwards the runs.
#pragma once

#include "iinfer_engine.h"
#include "tqalgo/algo_records.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BInferenceEngine {
public:
    BInferenceEngine(); // leaves logging as it is
    explicit BInferenceEngine(const _LogParam& logParam);

    // Replaces `engine` with a new back end for the type, or null.
    void MakeEngine(int32_t inferenceType, std::shared_ptr<IInferEngine>& engine);
    bool Init(const _InferenceParam& param, const std::string& modelName);
    // Never throws for a file it cannot parse; only a failing file-system query does.
    bool ReadInferConfig(const std::filesystem::path& configFile, const std::string& modelSection,
                         _InferenceParam& param);
    static bool WriteInferConfig(const std::filesystem::path& appDir, const std::filesystem::path& configFile,
                                 const std::string& modelSection, const _InferenceParam& param);
    void Uninit();

    // These need a successful Init; before it they fail with an error record.
    bool Process(const InferImage& image);
    bool ProcessMultiInputs(const InferImageMap& inputs);
    bool SetPreNames(const std::vector<std::string>& names);
    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names);
    InferResultMap GetInferResults();
    TensorShapeMap GetInputNameWithShapes();
    TensorShapeMap GetOutputNameWithShapes();
    ScaleParam GetScaleParam();

private:
    IInferEngine* ReadyEngine() const;

    std::shared_ptr<IInferEngine> m_engine;
    bool m_ready = false; // the last Init loaded the model
};
