// The segmenter on its stand-in model through the real back ends: the archive laid
// out under an application folder as shipped, the preset written and chosen by the
// module itself. The stand-in answers 2 * red - 0.6, so a frame's red value r gives
// the mask 2 * r - 153 held to 0..255, whatever its blue and green.
#include "seg_test_support.h"

#include "infer/infer_engine_factory.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_face_seg.h"
#include "tqalgo/tq_infer_engine.h"

#include <tqlu/security/archive_password.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace faceseg_test {
namespace {

using ::testing::Contains;

// Bands of red 0 on white-ish blue and green, red 128, red 255, in BGR.
const cv::Scalar kDarkRed(255, 255, 0);
const cv::Scalar kMidRed(0, 0, 128);
const cv::Scalar kBrightRed(0, 0, 255);
const std::vector<int> kBandMasks = {0, 103, 255};

class SegEndToEndTest : public SegModuleTest {
protected:
    void SetUp() override {
        SegModuleTest::SetUp();
        const fs::path models = m_app / "models" / "fs";
        fs::create_directories(models);
        fs::copy_file(lumora::standin::kTQFaceSeg.archivePath, models / "TQFaceSeg.edat");
        // The library file whose version stamps the presets.
        fs::copy_file(StampedAppDir() / "libTQAlgo.so", m_app / "libTQAlgo.so");
        AlgoConfigs::m_appPath = m_app.path();
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = fs::path();
    }

    _AlgoParam AppParam() const {
        _AlgoParam param = Param();
        param.appPath = m_app.path();
        return param;
    }

    static void ExpectBands(TQFaceSeg& seg, cv::Size size) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const cv::Mat frame = BandedFrame(size, kDarkRed, kMidRed, kBrightRed);
        cv::Mat mask;
        ASSERT_TRUE(seg.Process(frame, mask));
        ASSERT_EQ(mask.size(), size);
        ASSERT_EQ(mask.type(), CV_8UC1);
        const std::vector<cv::Point> centres = BandCentres(size);
        for (size_t i = 0; i < centres.size(); ++i)
            EXPECT_EQ(mask.at<uint8_t>(centres[i]), kBandMasks[i]) << "band " << i;

        cv::UMat umask;
        ASSERT_TRUE(seg.Process(frame.getUMat(cv::ACCESS_READ), umask));
        EXPECT_LE(cv::norm(umask.getMat(cv::ACCESS_READ), mask, cv::NORM_INF), 1.0);
    }

    static void ExpectBandsAtSeveralSizes(TQFaceSeg& seg) {
        for (const cv::Size size : {cv::Size(1280, 720), cv::Size(640, 480), cv::Size(97, 61)})
            ExpectBands(seg, size);
    }

    algo_test::TempDir m_app;
};

TEST_F(SegEndToEndTest, OnnxRuntimeFromTheChosenPreset) {
    if (!CreateInferEngine(kInferOnnxRuntime))
        GTEST_SKIP() << "this build has no ONNX Runtime back end";
    TQFaceSeg seg{_LogParam{}};
    ASSERT_TRUE(seg.Init(AppParam()));
    EXPECT_THAT(Logged(), Contains(Info("BInferenceEngine::MakeEngine", "Inference engine is OnnxRuntime.")));
    ExpectBandsAtSeveralSizes(seg);
    EXPECT_TRUE(Errors().empty());
}

// OpenCV DNN is not a preset of this machine: the preset's settings go in as a record.
TEST_F(SegEndToEndTest, OpenCvDnnFromARecord) {
    if (!CreateInferEngine(kInferOpenCVDnn))
        GTEST_SKIP() << "this build has no OpenCV DNN back end";
    fs::path chosen;
    ASSERT_TRUE(TQFaceSeg::GetBestConfigByDeviceInfo(AppParam(), chosen));
    FSParam param;
    ASSERT_TRUE(TQInferEngine().ReadInferConfig(chosen, "FaceSegModelParam", param.inferParam));
    param.inferParam.inferenceType = kInferOpenCVDnn;

    TQFaceSeg seg;
    ASSERT_TRUE(seg.Init(param));
    ExpectBandsAtSeveralSizes(seg);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace faceseg_test
