// The line head of the keystone line detector: the network "dht_third" turns the
// Hough maps into per-edge heatmaps ("y"), regressed lines ("coords") and their
// variances ("coords_var"), which the post-processing turns into corners.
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

// Meant for one Init followed by any number of Process calls. The object keeps pointers to the
// latest results between calls, so two threads must not run Process on it at once.
class DHTThird {
public:
    explicit DHTThird(const _LogParam& logParam);
    ~DHTThird();

    bool Init(const KstParam& param);
    bool Init(const std::filesystem::path& configFile, const std::string& section, const float& detThreshold);
    bool Process(const std::map<std::string, float*>& secondDataWithNames, DHTData& data);

    // Returns the built-in 0.98 until an Init stores another value.
    float DetThreshold() const { return m_detThreshold; }

private:
    bool LoadEngine();
    bool CheckThreshold(float threshold);
    bool AlgoInit();
    void GetInputInfo();
    bool GetOutputInfo();
    bool GetOutData();

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    std::string m_modelName = "dht_third";
    int32_t m_inferenceType = kInferOpenCVDnn;
    std::shared_ptr<TQInferEngine> m_engine;
    std::vector<std::string> m_preNames;
    std::vector<std::string> m_outputNames;
    std::vector<std::vector<int32_t>> m_outputShapes;
    std::vector<int64_t> m_inputSizes;
    // These names accompany the dynamic shapes for OpenCV DNN; afterwards GetInputInfo passes the
    // list to ListTensors to take up the engine's own inputs.
    std::vector<std::string> m_inputNames{"hough_0", "hough_1", "hough_2", "hough_3"};
    std::vector<std::vector<int32_t>> m_inputShapes;
    // Batch, channels, angles, distance bins. The bins are four times the width of the backbone's
    // maps, so 256, 128, 64 and 64 belong to maps 64, 32, 16 and 16 wide. Changing the backbone's
    // input size means changing these.
    TensorShapeMap m_dynamicInputShapes{{"hough_0", {1, 32, 256, 256}},
                                        {"hough_1", {1, 32, 256, 128}},
                                        {"hough_2", {1, 32, 256, 64}},
                                        {"hough_3", {1, 32, 256, 64}}};
    float m_detThreshold = 0.98f;
    std::string m_heatmapName = "y";
    // Points into the engine's results and is not owned here; GetOutData replaces it for each
    // frame.
    const float* m_heatmapData = nullptr;
    std::vector<int32_t> m_heatmapShape;
    std::string m_coordsName = "coords";
    const float* m_coordsData = nullptr;
    int64_t m_coordsCount = 1;
    std::string m_coordsVarName = "coords_var";
    const float* m_coordsVarData = nullptr;
    int64_t m_coordsVarCount = 1;
};
