// A back end without a runtime: it takes its tensors from a script, runs the
// shared pre-processing and answers with one output that follows the input.
#pragma once

#include "infer/infer_engine_base.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace algo_test {

// Lets tests drive the base class's parameter handling and pre-processing and see what came out.
// The constructor copies the script's names and shapes into the base class's tensor fields, so
// they are set before Init runs. Both processing calls leave the prepared image in m_blob, and
// Publish turns that blob into one float per output name. The result map holds pointers into
// m_outputBuffers, so a fetched map is usable just as long as the engine lives and those buffers
// are not reassigned.
struct FakeEngineScript {
    bool initResult = true;
    std::vector<std::string> inputNames{"images"};
    std::vector<std::vector<int64_t>> inputShapes{{1, 3, 352, 640}};
    std::vector<std::string> outputNames{"scores"};
    std::vector<std::vector<int64_t>> outputShapes{{1, 1}};
};

class FakeInferEngine : public InferEngineBase {
public:
    explicit FakeInferEngine(FakeEngineScript script = {}) : m_script(std::move(script)) {
        m_engineKind = 2;
        m_inputNames = m_script.inputNames;
        m_inputShapes = m_script.inputShapes;
        m_outputNames = m_script.outputNames;
        m_outputShapes = m_script.outputShapes;
        // One buffer per output name, each one float long: Publish walks the names and writes
        // element 0 of the buffer with the same index.
        m_outputBuffers.assign(m_outputNames.size(), std::vector<float>(1, 0.f));
    }

    bool Init(const _InferenceParam& param) override {
        ++initCalls;
        SetOpenCL(param);
        // The parameters are taken over before the scripted result counts, so an Init that is
        // scripted to fail still leaves them readable through the accessors.
        return SetPreprocessParam(param.modelParam) && m_script.initResult;
    }
    void Uninit() override {}

    // The output is the mean of the prepared blob.
    bool Process(const InferImage& image) override {
        if (!PreProcess(image))
            return false;
        ++runs;
        Publish();
        return true;
    }

    bool ProcessMultiInputs(const InferImageMap& inputs) override {
        preparedInputs.clear();
        // Walks the expected names, not the map: an extra input is ignored, a missing one fails
        // the call. After a failure midway, preparedInputs keeps the blobs made so far, while runs
        // and the published results stay as they were.
        for (size_t i = 0; i < m_preNames.size(); ++i) {
            const auto found = inputs.find(m_preNames[i]);
            if (found == inputs.end() || !PreProcess(found->second, m_preSizes[i]))
                return false;
            // The clone is needed because copies of a cv::Mat share their pixels, and the next
            // PreProcess works on the same m_blob.
            preparedInputs.emplace_back(m_preNames[i], m_blob.clone());
        }
        ++runs;
        // m_blob now holds the last input, so with several inputs the published mean is that of
        // the last name in m_preNames alone.
        Publish();
        return true;
    }

    bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) override {
        dynamicShapes = shapes;
        dynamicNames = names;
        return true;
    }

    InferResultMap GetInferResults() override { return m_inferResults; }

    // What the tests look at.
    const cv::Mat& Blob() const { return m_blob; }
    const std::string& ModelName() const { return m_modelName; }
    const std::vector<std::string>& PreNames() const { return m_preNames; }
    const std::vector<cv::Size>& PreSizes() const { return m_preSizes; }
    bool UsesOpenCL() const { return m_useOpenCL; }
    void* OpenCLContext() const { return m_clContext; }
    int32_t ColorType() const { return m_colorType; }
    int32_t ScaleType() const { return m_scaleType; }
    bool IsScale255() const { return m_isScale255; }
    const std::string& Precision() const { return m_precision; }
    const cv::Scalar& MeanScalar() const { return m_meanScalar; }
    const cv::Scalar& StdScalar() const { return m_stdScalar; }
    const std::vector<float>& Means() const { return m_means; }
    const std::vector<float>& Stds() const { return m_stds; }
    void SetInputs(std::vector<std::string> names, std::vector<std::vector<int64_t>> shapes) {
        m_inputNames = std::move(names);
        m_inputShapes = std::move(shapes);
    }
    void SetOutputs(std::vector<std::string> names, std::vector<std::vector<int64_t>> shapes) {
        m_outputNames = std::move(names);
        m_outputShapes = std::move(shapes);
        // Replaces the buffers that earlier results point into; run the engine again before
        // reading results.
        m_outputBuffers.assign(m_outputNames.size(), std::vector<float>(1, 0.f));
    }

    int initCalls = 0;
    int runs = 0;
    TensorShapeMap dynamicShapes;
    std::vector<std::string> dynamicNames;
    std::vector<std::pair<std::string, cv::Mat>> preparedInputs;

private:
    void Publish() {
        cv::Mat values;
        m_blob.convertTo(values, CV_32F);
        // total() leaves channels out, so they are multiplied in: a single-channel 1x3x352x640
        // blob gives 675840 values, a 2x3 image with 3 channels gives 18.
        const size_t count = values.total() * static_cast<size_t>(values.channels());
        double sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += values.ptr<float>()[i];
        for (size_t i = 0; i < m_outputNames.size(); ++i) {
            // An empty blob yields 0 instead of a division by zero. Values 0, 0.5 and 1 give 0.5,
            // the same for every output.
            m_outputBuffers[i][0] = count ? static_cast<float>(sum / static_cast<double>(count)) : 0.f;
            m_inferResults[m_outputNames[i]] = m_outputBuffers[i].data();
        }
    }

    FakeEngineScript m_script;
};

} // namespace algo_test
