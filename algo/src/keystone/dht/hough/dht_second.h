// The Hough voting stage of the keystone line detector: every feature map of the
// backbone becomes a Hough map. On OpenCV DNN and ONNX Runtime the stage votes
// itself on the CPU; on any other engine it runs the voting network "TqHough".
#pragma once

#include "keystone/dht/dht_data.h"
#include "keystone/dht/hough/cpu_hough.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/keystone_records.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TQInferEngine;

class DHTSecond {
public:
    explicit DHTSecond(const _LogParam& logParam);
    ~DHTSecond();

    bool Init(const KstParam& param);
    bool Init(const std::filesystem::path& configFile, const std::string& section);
    // Reads the backbone's maps by name and publishes the Hough maps by name.
    bool Process(const std::map<std::string, float*>& firstDataWithNames,
                 std::map<std::string, float*>& secondDataWithNames, DHTData& data);

    bool OnCpu() const { return m_inferenceType == kInferOpenCVDnn || m_inferenceType == kInferOnnxRuntime; }

private:
    bool InitNetwork(const _InferenceParam& param);
    bool DHTInit();
    void GetInputInfo();
    void GetOutputInfo();
    bool CountsMatch(const std::map<std::string, float*>& firstDataWithNames, const DHTData& data) const;
    bool CPUProcess(const std::map<std::string, float*>& firstDataWithNames,
                    std::map<std::string, float*>& secondDataWithNames, DHTData& data);
    bool GPUProcess(const std::map<std::string, float*>& firstDataWithNames,
                    std::map<std::string, float*>& secondDataWithNames, DHTData& data);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    std::string m_modelName = "TqHough";
    int32_t m_inferenceType = kInferOpenVino;
    std::shared_ptr<CpuHough> m_cpuHough;
    std::shared_ptr<TQInferEngine> m_engine;
    std::vector<std::string> m_preNames;
    std::vector<int64_t> m_outputSizes;
    std::vector<std::string> m_outputNames;
    std::vector<std::vector<int32_t>> m_outputShapes;
    std::vector<std::string> m_inputNames;
    std::vector<std::vector<int32_t>> m_inputShapes;
};

// Every "feature" in the name becomes "hough".
std::string HoughNameOf(std::string featureName);
