// The skeleton that every network wrapper of the library shares: one inference
// engine per network, its two ways of initialisation (a preset file or a record in
// memory), the tensor look-ups after loading, the run and the output look-up, and
// the writing of the network's inference sections into a device preset. The model
// itself (shapes, decoding) stays with the wrapper; every record is logged under the
// wrapper's own class name ("Retinaface::Init").
#pragma once

#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/scale_param.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TQInferEngine;

// What a wrapper declares about its network.
struct NetworkModel {
    std::string className;           // prefix of every log tag
    std::string modelName;           // the network's entries inside the model archive
    std::string sectionName;         // INI section of the model part
    std::filesystem::path modelFile; // model archive, relative to the application directory
    std::string inputName;
    std::vector<int64_t> inputShape; // NCHW as declared; handed to OpenCV DNN as the fixed shape
    std::vector<std::string> outputNames;
    bool runsOnDnn = true; // false: an OpenCV DNN configuration is refused
    std::string runFailure = "faceBoxes->Process failed.";
    std::string dnnRefusal = "DNN inference not supported.";
    // Opens the start and end records of an initialisation from a file (empty:
    // className + " Init").
    std::string fileInitText;
};

// The wrapper's own steps inside an initialisation.
struct NetworkInitSteps {
    // Once the inference settings are known (the wrapper takes its thresholds here).
    std::function<void()> configured;
    // After loading: the wrapper's shape checks and preparation.
    std::function<bool()> prepare;
    // Its name, for the failure record ("RetinaFaceInit").
    std::string prepareName;
};

class NetworkWrapper {
public:
    NetworkWrapper(NetworkModel model, const InferModelParam& preprocess, const _LogParam& logParam);
    ~NetworkWrapper();
    NetworkWrapper(const NetworkWrapper&) = delete;
    NetworkWrapper& operator=(const NetworkWrapper&) = delete;

    // The inference settings from the preset file's sections, used as read.
    bool InitFromFile(const std::filesystem::path& configFile, const NetworkInitSteps& steps);
    // The record's settings; ownPreprocess puts the network's own pre-processing into the copy.
    bool InitFromParam(const _InferenceParam& param, const std::function<void(InferModelParam&)>& ownPreprocess,
                       const NetworkInitSteps& steps);

    // The engine's shape of the input: four dimensions, a positive height and width.
    bool GetInputShape();
    // The engine's shape of every output, in the declared order, each passed to check
    // (which logs its own refusal) before the next one is looked up.
    using OutputShapeCheck = std::function<bool(const std::string& name, const std::vector<int64_t>& shape)>;
    bool GetOutputShape(const OutputShapeCheck& check = {});
    // Runs the engine on the frame and takes its result map; runName names the caller's
    // step. Refused unless the last initialisation succeeded, as the wrapper's shape
    // tables are only complete then.
    bool Run(const InferImage& image, const std::string& runName);
    // One output's data of the last run, sized by its shape (empty for a null buffer).
    // False, logged under stepName, when the engine gave no such output.
    bool Output(const std::string& name, const std::string& stepName, std::span<const float>& data) const;
    // The same with several named inputs; the engine pre-processes those it was told
    // are pictures and passes the others on as they are.
    bool RunMultiInputs(const InferImageMap& inputs, const std::string& runName);
    // Every output of the last run.
    const InferResultMap& Results() const { return m_outputs; }
    // The engine of the last initialisation, for a wrapper's own look-ups while it
    // prepares; null before the first.
    TQInferEngine* Engine() { return m_engine.get(); }
    ScaleParam GetScaleParam();

    bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                               const std::filesystem::path& cacheDir);

    const NetworkModel& Model() const { return m_model; }
    const _InferenceParam& InferParam() const { return m_inferParam; }
    int32_t InferenceType() const { return m_inferenceType; }
    bool UseOpenCL() const { return m_useOpenCL; }
    const std::vector<int64_t>& InputShape() const { return m_inputShape; }
    // Parallel to the declared output names, filled by GetOutputShape.
    const std::vector<std::vector<int64_t>>& OutputShapes() const { return m_outputShapes; }
    const std::vector<int64_t>& OutputShape(const std::string& name) const;

    // A tag that lives as long as the process, as plog needs.
    const char* Tag(const std::string& method) const;

private:
    bool LoadEngine(const NetworkInitSteps& steps);

    NetworkModel m_model;
    _LogParam m_logParam;
    _InferenceParam m_inferParam;
    bool m_useOpenCL = false;
    int32_t m_inferenceType = kInferOpenCVDnn;
    std::shared_ptr<TQInferEngine> m_engine;
    bool m_ready = false;
    std::vector<int64_t> m_inputShape;
    std::vector<std::vector<int64_t>> m_outputShapes;
    InferResultMap m_outputs;
};
