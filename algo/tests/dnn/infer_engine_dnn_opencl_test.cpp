#include "../support/log_capture.h"
#include "dnn_log_matchers.h"
#include "standin_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <opencv2/core/ocl.hpp>

#include <string>

namespace {

using dnn_test::Record;
using testing::Contains;
using testing::Not;

constexpr const char* kOpenCLNote = "Dnn inference use OpenCL.";

class DnnOpenCLTest : public algo_test::LoggedTest, public testing::WithParamInterface<dnn_test::StandinRun> {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        if (!cv::ocl::haveOpenCL() || cv::ocl::Context::getDefault().ndevices() == 0)
            GTEST_SKIP() << "OpenCL is not available on this machine.";
        m_savedUse = cv::ocl::useOpenCL();
    }
    void TearDown() override { cv::ocl::setUseOpenCL(m_savedUse); }

    bool m_savedUse = false;
};

TEST_P(DnnOpenCLTest, OpenCLTargetGivesTheCPUOutputs) {
    const auto& run = GetParam();
    const _InferenceParam onCPU = dnn_test::PlainRecord(run.model);
    const dnn_test::Outputs expected = dnn_test::RunOnFacade(onCPU, run);
    EXPECT_THAT(Logged(), Not(Contains(Record(plog::warning, "InferEngineDnn::LoadModel", kOpenCLNote))));

    // The device chosen at start-up, handed over as the caller's context.
    _InferenceParam onOpenCL = onCPU;
    onOpenCL.useOpenCL = true;
    onOpenCL.clContext = cv::ocl::Context::getDefault().ptr();
    onOpenCL.isDnnOpenCL = true;
    cv::ocl::setUseOpenCL(true);
    algo_test::TestLog().clear();
    const dnn_test::Outputs actual = dnn_test::RunOnFacade(onOpenCL, run);

    int notes = 0;
    for (const auto& entry : Logged())
        notes += entry == algo_test::LogEntry{plog::warning, "InferEngineDnn::LoadModel", kOpenCLNote};
    EXPECT_EQ(notes, 1);
    dnn_test::ExpectSameOutputs(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Models, DnnOpenCLTest, testing::ValuesIn(dnn_test::StandinRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
