// The keystone line detector: the backbone, the Hough voting and the line head run
// in order on one picture, handing their maps on by name.
#pragma once

#include "keystone/dht/dht_data.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/keystone_records.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DHTFirst;
class DHTSecond;
class DHTThird;

class DHT {
public:
    explicit DHT(const _LogParam& logParam);
    // For the base-configuration writer only.
    DHT();
    ~DHT();

    bool Init(const KstParam& param);
    // Call SetConfigInitParam first.
    bool Init(const std::filesystem::path& configFile);
    // Switching OpenCL off does so for the whole process.
    bool SetConfigInitParam(const float& detThreshold, const bool& useOpenCL);

    // Replaces corners with those found, in the picture's coordinates; none is a
    // success. On failure corners keep what they held.
    bool DHTProcess(const InferImage& picture, std::vector<cv::Point2f>& corners);
    bool DHTProcess(const cv::Mat& picture, std::vector<cv::Point2f>& corners);
    bool DHTProcess(const cv::UMat& picture, std::vector<cv::Point2f>& corners);

    bool WriteBaseInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& configFile,
                              const std::filesystem::path& cacheDir);

    const DHTData& Data() const { return m_data; }
    float DetThreshold() const { return m_detThreshold; }

private:
    _LogParam m_logParam;
    bool m_useOpenCL = false;
    float m_detThreshold = 0.98f;
    std::string m_sectionName = "KstModelParam";
    std::shared_ptr<DHTFirst> m_first;
    std::map<std::string, float*> m_firstDataWithNames;
    std::shared_ptr<DHTSecond> m_second;
    std::map<std::string, float*> m_secondDataWithNames;
    std::shared_ptr<DHTThird> m_third;
    DHTData m_data;
};
