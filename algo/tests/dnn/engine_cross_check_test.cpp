// The same stand-in model must answer the same through OpenCV DNN and ONNX Runtime.
#include "../support/log_capture.h"
#include "infer/infer_engine_factory.h"
#include "standin_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EngineCrossCheckTest : public algo_test::LoggedTest, public testing::WithParamInterface<dnn_test::StandinRun> {};

TEST_P(EngineCrossCheckTest, OpenCVDnnAndOnnxRuntimeAgree) {
    if (!CreateInferEngine(kInferOnnxRuntime))
        GTEST_SKIP() << "No ONNX Runtime back end is registered for inference type 2 in this build.";
    const auto& run = GetParam();
    _InferenceParam dnn = dnn_test::PlainRecord(run.model);
    dnn.inferenceType = kInferOpenCVDnn;
    _InferenceParam ort = dnn;
    ort.inferenceType = kInferOnnxRuntime;
    dnn_test::ExpectSameOutputs(dnn_test::RunOnFacade(dnn, run), dnn_test::RunOnFacade(ort, run));
}

INSTANTIATE_TEST_SUITE_P(Models, EngineCrossCheckTest, testing::ValuesIn(dnn_test::StandinRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
