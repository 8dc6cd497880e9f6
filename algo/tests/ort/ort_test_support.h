// What the ONNX Runtime back-end tests share: an engine whose tables can be read,
// records that load a model on it, a patterned frame, and log matchers.
#pragma once

#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "infer/ort/infer_engine_ort.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"

#include <tqlu/security/archive_password.h>

#include <gmock/gmock.h>
#include <opencv2/core.hpp>

#include <filesystem>
#include <string>

namespace ort_test {

inline constexpr float kTolerance = 1e-5f;

class InspectableOrt : public InferEngineOrt {
public:
    using InferEngineOrt::m_inputNames;
    using InferEngineOrt::m_inputShapes;
    using InferEngineOrt::m_inputSizes;
    using InferEngineOrt::m_outputNames;
    using InferEngineOrt::m_outputShapes;
    using InferEngineOrt::m_outputSizes;

    // Where the outputs the engine holds keep their values.
    std::vector<const float*> HeldOutputs() const {
        std::vector<const float*> data;
        for (const auto& value : m_outputValues)
            data.push_back(value.GetTensorData<float>());
        return data;
    }
};

// ONNX Runtime on the CPU with a pre-processing that hands the pixels on unchanged:
// BGR, stretched, no scaling, no means, no stds.
inline _InferenceParam OrtParam(const std::filesystem::path& modelPath, bool isEncrypted) {
    _InferenceParam param;
    param.inferenceType = kInferOnnxRuntime;
    param.modelParam.modelPath = modelPath;
    param.modelParam.isEncrypted = isEncrypted;
    param.modelParam.colorType = 1;
    param.modelParam.scaleType = 1;
    param.modelParam.isScale255 = false;
    param.modelParam.means = {0.f, 0.f, 0.f};
    param.modelParam.stds = {1.f, 1.f, 1.f};
    return param;
}

// Every pixel distinct enough to catch swapped channels or rows; values 0..255.
inline cv::Mat PatternFrame(int width, int height) {
    cv::Mat frame(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<uchar>((x + 3 * y) % 256), static_cast<uchar>((2 * x + y + 50) % 256),
                          static_cast<uchar>((x * y + 7) % 256));
    return frame;
}

inline std::string WriteModel(const algo_test::TempDir& dir, const std::string& name, const std::string& bytes) {
    const auto path = dir / name;
    algo_test::WriteText(path, bytes);
    return path.string();
}

// The fixture of every engine test: an empty log, the stand-in password and an
// application folder that each test may move.
class OrtTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
        m_savedAppPath = AlgoConfigs::m_appPath.get();
    }
    void TearDown() override { AlgoConfigs::m_appPath = m_savedAppPath; }

    algo_test::TempDir m_dir;

private:
    std::filesystem::path m_savedAppPath;
};

using RecordMatcher = testing::Matcher<algo_test::LogEntry>;

inline RecordMatcher Record(plog::Severity severity, const std::string& func,
                            testing::Matcher<const std::string&> message) {
    return testing::AllOf(testing::Field("severity", &algo_test::LogEntry::severity, severity),
                          testing::Field("func", &algo_test::LogEntry::func, func),
                          testing::Field("message", &algo_test::LogEntry::message, message));
}

inline RecordMatcher Record(plog::Severity severity, const std::string& func, const char* message) {
    return Record(severity, func, testing::Matcher<const std::string&>(std::string(message)));
}

inline constexpr const char* kInitTag = "InferEngineOrt::Init";
inline constexpr const char* kLoadTag = "InferEngineOrt::LoadModel";
inline constexpr const char* kProcessTag = "InferEngineOrt::Process";
inline constexpr const char* kMultiTag = "InferEngineOrt::ProcessMultiInputs";
inline constexpr const char* kOrtProcessTag = "InferEngineOrt::OrtProcess";
inline constexpr const char* kOrtMultiTag = "InferEngineOrt::OrtProcessMultiInputs";

} // namespace ort_test
