// The per-frame pipeline on a scripted segmenter: the optical-flow cadence, a failing
// network, and what Process does before a successful Init.
#include "bkg_test_support.h"

#include "bkg/bkg_seg.h"
#include "tqalgo/tq_bkg_seg.h"

#include <gmock/gmock.h>

#include <vector>

namespace bkg_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;

BkgParam FlowParam() {
    BkgParam param;
    param.useOpticalFlow = true;
    param.algoType = 1;
    param.inferenceParam.inferenceType = kInferOnnxRuntime;
    return param;
}

class BkgPipelineTest : public BkgModuleTest {
protected:
    // Runs the frames and returns the network's run count after each.
    std::vector<int> RunsAfterEach(const std::vector<cv::Size>& sizes) {
        std::vector<int> runs;
        for (const cv::Size size : sizes) {
            const cv::Mat frame = NoiseFrame(size);
            cv::Mat out;
            EXPECT_TRUE(m_module.Process(frame, _ReplaceParam{}, out));
            EXPECT_EQ(out.size(), size);
            runs.push_back(m_backEnd.last->runs);
        }
        return runs;
    }

    ScriptedBackEnd m_backEnd{YXSegTensors()};
    BkgSeg m_module{_LogParam{}};
};

TEST_F(BkgPipelineTest, EveryThirdFrameIsAFlowFrameAndASizeChangeForcesInference) {
    ASSERT_TRUE(m_module.Init(FlowParam()));
    const cv::Size a(96, 64);
    const cv::Size b(80, 48);
    // Frames 1, 4, 7 are flow frames; frame 10 would be one but comes at a new size,
    // so the cadence goes on from there and frame 13 is the next flow frame.
    EXPECT_THAT(RunsAfterEach({a, a, a, a, a, a, a, a, a, a, b, b, b, b}),
                ElementsAreArray({1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10}));
}

TEST_F(BkgPipelineTest, AFailingNetworkKeepsTheCadenceAndTheFrame) {
    ASSERT_TRUE(m_module.Init(FlowParam()));
    const cv::Size size(96, 64);
    EXPECT_THAT(RunsAfterEach({size, size, size}), ElementsAreArray({1, 1, 2}));

    m_backEnd.last->omitted = {"output0"};
    const cv::Mat frame = NoiseFrame(size, 3);
    cv::Mat out;
    EXPECT_FALSE(m_module.Process(frame, _ReplaceParam{}, out));
    EXPECT_EQ(out.data, frame.data);
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Process", "Process failed.")));
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::BkgInference", "Process failed. ")));

    m_backEnd.last->omitted.clear();
    // Again an inference frame, then the flow frame the failure put off.
    EXPECT_THAT(RunsAfterEach({size, size, size}), ElementsAreArray({4, 4, 5}));
}

TEST_F(BkgPipelineTest, WithoutFlowEveryFrameRunsTheNetwork) {
    BkgParam param = FlowParam();
    param.useOpticalFlow = false;
    ASSERT_TRUE(m_module.Init(param));
    const cv::Size size(64, 64);
    EXPECT_THAT(RunsAfterEach({size, size, size, size}), ElementsAreArray({1, 2, 3, 4}));
}

TEST_F(BkgPipelineTest, ProcessBeforeASuccessfulInitIsRefused) {
    const cv::Mat frame = NoiseFrame(cv::Size(32, 32));
    for (const bool failedInit : {false, true}) {
        if (failedInit) {
            BkgParam param = FlowParam();
            param.algoType = 2;
            EXPECT_FALSE(m_module.Init(param));
        }
        cv::Mat out;
        EXPECT_FALSE(m_module.Process(frame, _ReplaceParam{}, out));
        EXPECT_EQ(out.data, frame.data);
        cv::UMat umatOut;
        EXPECT_FALSE(m_module.Process(frame.getUMat(cv::ACCESS_READ), _ReplaceParam{}, umatOut));
        EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Process", "BkgSeg is not initialised.")));
    }
}

// An empty frame is a failed frame like any other: false, the (empty) source as the
// destination and the error in the log, never an exception out of the library.
TEST_F(BkgPipelineTest, AnEmptyFrameFailsWithoutThrowing) {
    for (const bool flow : {false, true}) {
        BkgParam param = FlowParam();
        param.useOpticalFlow = flow;
        TQBkgSeg facade{_LogParam{}};
        ASSERT_TRUE(facade.Init(param));
        for (int frame = 0; frame < 3; ++frame) {
            cv::Mat out = NoiseFrame(cv::Size(8, 8));
            EXPECT_NO_THROW(EXPECT_FALSE(facade.Process(cv::Mat(), _ReplaceParam{}, out))) << flow;
            EXPECT_TRUE(out.empty());
            cv::UMat umatOut;
            EXPECT_NO_THROW(EXPECT_FALSE(facade.Process(cv::UMat(), _ReplaceParam{}, umatOut))) << flow;
            EXPECT_TRUE(umatOut.empty());
        }
        EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Process", "Process failed."))) << flow;
        // A real frame after them is processed as usual.
        cv::Mat out;
        EXPECT_TRUE(facade.Process(NoiseFrame(cv::Size(32, 32)), _ReplaceParam{}, out)) << flow;
    }
}

TEST_F(BkgPipelineTest, UninitChangesNothing) {
    ASSERT_TRUE(m_module.Init(FlowParam()));
    m_module.Uninit();
    cv::Mat out;
    EXPECT_TRUE(m_module.Process(NoiseFrame(cv::Size(32, 32)), _ReplaceParam{}, out));
}

} // namespace
} // namespace bkg_test
