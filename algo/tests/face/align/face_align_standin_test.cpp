// The aligner on its stand-in model, from an application folder as installed: the
// preset the module writes, the real back ends, a crop with one bright square. The
// stand-in rings its 68 points around the brightness centroid at 1/8 of the width
// and height (tools/model_gen/generate_models.py).
#include "face_align_test_support.h"

#include "standin_models.h"
#include "tqalgo/algo_configs.h"

#include <tqlu/security/archive_password.h>

#include <gmock/gmock.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace facealign_test {
namespace {

using ::testing::SizeIs;

class AlignStandinTest : public AlignModuleTest {
protected:
    void SetUp() override {
        AlignModuleTest::SetUp();
        m_savedAppPath = AlgoConfigs::m_appPath.get();
        const fs::path models = m_app / "models" / "fa";
        fs::create_directories(models);
        fs::copy_file(StampedAppDir() / "libTQAlgo.so", m_app / "libTQAlgo.so");
        fs::copy_file(lumora::standin::kTQFaceAlign.archivePath, models / "TQFaceAlign.edat");
        AlgoConfigs::m_appPath = m_app;
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = m_savedAppPath;
    }
    _AlgoParam AppParam() const {
        _AlgoParam param = AlgoParam();
        param.appPath = m_app;
        return param;
    }
    fs::path PreparedPreset() {
        fs::path preset;
        EXPECT_TRUE(TQFaceAlign::GetBestConfigByDeviceInfo(AppParam(), preset));
        return preset;
    }

    // A 200 x 160 crop, black but for a 20-pixel square centred on (130, 50).
    static cv::Mat Crop() {
        cv::Mat crop(160, 200, CV_8UC3, cv::Scalar::all(0));
        cv::rectangle(crop, cv::Rect(120, 40, 20, 20), cv::Scalar::all(255), cv::FILLED);
        return crop;
    }

    static void ExpectRingAroundTheSquare(const std::vector<cv::Point2f>& points) {
        ASSERT_THAT(points, SizeIs(68u));
        const double pi = std::acos(-1.0);
        for (size_t k = 0; k < points.size(); ++k) {
            const double angle = 2 * pi * static_cast<double>(k) / 68;
            EXPECT_NEAR(points[k].x, 130 + 25 * std::cos(angle), 0.5) << "point " << k;
            EXPECT_NEAR(points[k].y, 50 + 20 * std::sin(angle), 0.5) << "point " << k;
        }
    }

    fs::path m_app = m_temp / "app";
    fs::path m_savedAppPath;
};

TEST_F(AlignStandinTest, OnnxRuntimeAndOpenCvDnnFindTheSquareAlike) {
    const fs::path preset = PreparedPreset();
    TQFaceAlign onOrt(_LogParam{});
    ASSERT_TRUE(onOrt.Init(fs::path()));
    std::vector<cv::Point2f> fromOrt;
    ASSERT_TRUE(onOrt.Process(Crop(), fromOrt));
    ExpectRingAroundTheSquare(fromOrt);

    EditText(preset, "inferenceType = 2", "inferenceType = 0");
    TQFaceAlign onDnn;
    ASSERT_TRUE(onDnn.Init(preset));
    std::vector<cv::Point2f> fromDnn;
    ASSERT_TRUE(onDnn.Process(Crop(), fromDnn));
    ASSERT_THAT(fromDnn, SizeIs(fromOrt.size()));
    for (size_t k = 0; k < fromOrt.size(); ++k) {
        EXPECT_NEAR(fromDnn[k].x, fromOrt[k].x, 1e-3) << "point " << k;
        EXPECT_NEAR(fromDnn[k].y, fromOrt[k].y, 1e-3) << "point " << k;
    }

    // The same crop on the OpenCL-capable path.
    std::vector<cv::Point2f> fromUMat;
    ASSERT_TRUE(onDnn.Process(Crop().getUMat(cv::ACCESS_READ), fromUMat));
    ExpectRingAroundTheSquare(fromUMat);
}

// A record in memory with the shipped archive, on OpenCV DNN, which needs the
// input shape from the aligner; the caller's colour setting does not matter.
TEST_F(AlignStandinTest, RecordOnOpenCvDnnFindsTheSquare) {
    FAParam param;
    param.inferParam.inferenceType = kInferOpenCVDnn;
    param.inferParam.modelParam.modelPath = "models/fa/TQFaceAlign.edat";
    param.inferParam.modelParam.colorType = 1;
    TQFaceAlign aligner(_LogParam{});
    ASSERT_TRUE(aligner.Init(param));

    std::vector<cv::Point2f> points;
    ASSERT_TRUE(aligner.Process(Crop(), points));
    ExpectRingAroundTheSquare(points);
}

TEST_F(AlignStandinTest, AlgoParamInitRunsOnTheChosenPreset) {
    TQFaceAlign aligner(_LogParam{});
    ASSERT_TRUE(aligner.Init(AppParam()));

    std::vector<cv::Point2f> points;
    ASSERT_TRUE(aligner.Process(Crop(), points));
    ExpectRingAroundTheSquare(points);
}

} // namespace
} // namespace facealign_test
