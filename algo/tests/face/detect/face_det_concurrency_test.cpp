// Several threads preparing and initialising face detectors at once, as the host's
// model-cache threads do.
#include "face_test_support.h"

#include "face/detect/face_det.h"

#include <gmock/gmock.h>

#include <latch>
#include <thread>

namespace face_test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 200;

class FaceDetConcurrencyTest : public FakeFaceModuleTest {};

TEST_F(FaceDetConcurrencyTest, PreparationAndInitFromManyThreadsAgree) {
    // Two files of their own besides the presets, told apart by type and threshold.
    const fs::path retinaFile = m_temp / "retina.ini";
    const fs::path yoloV7File = m_temp / "yolov7.ini";
    WriteText(retinaFile, "\n[FaceDet]\nalgoType = 0\ndetThreshold = 0.3\n\n[OpenCLParam]\nuseOpenCL = 0\n");
    WriteText(yoloV7File, "\n[FaceDet]\nalgoType = 1\ndetThreshold = 0.6\n\n[OpenCLParam]\nuseOpenCL = 0\n");

    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            FaceDet det;
            for (int round = 0; round < kRounds; ++round) {
                if (t % 4 == 0 && round % 10 == 0) {
                    fs::path chosen;
                    EXPECT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));
                    EXPECT_EQ(chosen, CpuPreset());
                    fs::path best;
                    EXPECT_TRUE(det.Init(best));
                    EXPECT_EQ(best, CpuPreset());
                    EXPECT_TRUE(det.Init(Param(), chosen));
                } else {
                    fs::path own = (t + round) % 2 ? retinaFile : yoloV7File;
                    EXPECT_TRUE(det.Init(own));
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // The preset was written once, and every network was initialised from the
    // file that its detector chose, with that file's settings.
    int writers = 0;
    for (const auto& network : Created()) {
        writers += static_cast<int>(network->writtenPresets.size());
        if (!network->initFile)
            continue;
        if (*network->initFile == retinaFile) {
            EXPECT_EQ(network->algoType, kFaceDetRetinaFace);
            EXPECT_EQ(network->initThreshold, 0.3f);
        } else if (*network->initFile == yoloV7File) {
            EXPECT_EQ(network->algoType, kFaceDetYoloV7);
            EXPECT_EQ(network->initThreshold, 0.6f);
        } else {
            EXPECT_EQ(*network->initFile, CpuPreset());
            EXPECT_EQ(network->algoType, kFaceDetYoloX);
            EXPECT_EQ(network->initThreshold, 0.8f);
        }
    }
    EXPECT_EQ(writers, 3);
    EXPECT_THAT(PresetNames(), ::testing::ElementsAre("cpu.ini"));
}

} // namespace
} // namespace face_test
