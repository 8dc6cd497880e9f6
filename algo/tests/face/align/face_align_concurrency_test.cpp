// Aligners made, prepared and initialised on several threads at once, as the host's
// model-cache threads do: the module's shared settings are never torn or crossed.
#include "face_align_test_support.h"

#include "face/align/face_align.h"

#include <latch>
#include <thread>

namespace facealign_test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 100;
// Added to the thread number, this lets an engine's ortThreads tell which thread configured it:
// 105 means thread 5. Values below 100 mark engines set up from the preset.
constexpr int32_t kMarker = 100; // ortThreads of a record-based Init: kMarker + thread

TEST_F(AlignModuleTest, InitsFromManyThreadsEachGetTheirOwnSettings) {
    RecordingBackEnd backEnd;
    // Holds every thread until all eight have arrived, so that their first rounds overlap.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                FaceAlign aligner;
                // True for threads 0 and 4 in rounds 0, 10, up to 90. The preset must be prepared
                // before the empty-path Init, which uses the best choice made so far.
                if (t % 4 == 0 && round % 10 == 0) {
                    fs::path chosen;
                    EXPECT_TRUE(FaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), chosen));
                    EXPECT_TRUE(aligner.Init(fs::path()));
                    EXPECT_TRUE(aligner.Init(AlgoParam()));
                } else {
                    FAParam param = Param(t % 2 ? kInferOpenCVDnn : kInferOnnxRuntime);
                    param.inferParam.ortThreads = kMarker + t;
                    param.inferParam.modelParam.scaleType = 1 + t % 3;
                    // Colour type 2 and 255 scaling are given on purpose: the engines must still
                    // receive 3 and false, as checked below.
                    param.inferParam.modelParam.colorType = 2;
                    param.inferParam.modelParam.isScale255 = true;
                    EXPECT_TRUE(aligner.Init(param));
                }
                std::vector<cv::Point2f> points;
                EXPECT_TRUE(aligner.Process(cv::Mat(8, 8, CV_8UC3), points));
            }
        });
    }
    // Joining first means no thread is still adding engines while the list is read.
    for (std::thread& thread : threads)
        thread.join();

    int fromRecords = 0;
    for (const auto& engine : backEnd.Made()) {
        const _InferenceParam& received = engine->received;
        EXPECT_EQ(received.modelParam.colorType, 3);
        EXPECT_FALSE(received.modelParam.isScale255);
        if (received.ortThreads >= kMarker) {
            const int t = received.ortThreads - kMarker;
            // Settings derive from the thread number, so a mix-up shows. Thread 5 must have scale
            // type 1 + 5 % 3 = 3 and OpenCV DNN, as 5 is odd.
            EXPECT_EQ(received.modelParam.scaleType, 1 + t % 3);
            EXPECT_EQ(received.inferenceType, t % 2 ? kInferOpenCVDnn : kInferOnnxRuntime);
            EXPECT_EQ(engine->runs, 1);
            ++fromRecords;
        } else {
            EXPECT_EQ(received.modelParam.scaleType, 1);
            EXPECT_EQ(received.modelParam.modelPath, fs::path("models/fa/TQFaceAlign.edat"));
            EXPECT_EQ(received.inferenceType, kInferOnnxRuntime);
        }
    }
    // 8 * 100 rounds less the 2 * 100 / 10 = 20 preset rounds leaves 780 engines.
    EXPECT_EQ(fromRecords, kThreads * kRounds - 2 * kRounds / 10);
}

} // namespace
} // namespace facealign_test
