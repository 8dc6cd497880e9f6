// The three detectors on their stand-in models, through the real back end of the CPU
// preset: archives laid out under an application folder as shipped, the preset file
// written by the detector, a 1280 x 720 frame with one bright square.
#include "face/detect/retinaface.h"
#include "face/detect/yolov7_face.h"
#include "face/detect/yolox_face.h"

#include "../../support/temp_dir.h"
#include "facenet_fixture.h"
#include "infer/infer_engine_factory.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

#include <tqlu/security/archive_password.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace facenet_test;
using testing::Contains;
using testing::SizeIs;

struct EndToEndCase {
    std::string name;
    std::function<std::unique_ptr<FaceNetwork>()> make;
    std::string section;
    bool runsOnDnn;
    cv::Rect square;                 // in the frame
    cv::Rect2f box;                  // expected, in frame pixels
    std::vector<cv::Point2f> points; // expected first and third landmark points, if any

    friend void PrintTo(const EndToEndCase& c, std::ostream* os) { *os << c.name; }
};

// Each stand-in finds the bright 16-pixel cell (10, 20) of stride 16 in its input, or
// for the letterboxed one cell (8, 10); the squares are that cell seen in the frame.
std::vector<EndToEndCase> Cases() {
    const float sy = 720.f / 352.f;      // rows stretched onto 352
    const float toFrame = 720.f / 352.f; // aspect kept at the top left: scale 352 / 720
    return {
        {"Retinaface",
         [] { return std::make_unique<Retinaface>(_LogParam{}); },
         "FaceDetModelParam",
         true,
         {640, 327, 32, 33},
         {640.f, 160 * sy, 32.f, 16 * sy},
         {{640.f, 160 * sy}, {656.f, 168 * sy}}},
        {"YoloV7Face",
         [] { return std::make_unique<YoloV7Face>(_LogParam{}); },
         "Y7FaceDetModelParam",
         false,
         {640, 232, 64, 64},
         {640.f, 232.f, 64.f, 64.f},
         {{640.f, 232.f}, {672.f, 264.f}}},
        {"YoloXFace",
         [] { return std::make_unique<YoloXFace>(_LogParam{}); },
         "YXFaceDetModelParam",
         false,
         {655, 327, 33, 33},
         {320 * toFrame, 160 * toFrame, 16 * toFrame, 16 * toFrame},
         {}},
    };
}

class FaceNetworkEndToEndTest : public WrapperTest, public testing::WithParamInterface<EndToEndCase> {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        const std::filesystem::path models = m_app / "models" / "fd";
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(lumora::standin::kTQFaceDet.archivePath, models / "TQFaceDet.edat");
        std::filesystem::copy_file(lumora::standin::kY7Face.archivePath, models / "TQY7Face.edat");
        std::filesystem::copy_file(lumora::standin::kYXFace.archivePath, models / "TQYXFace.edat");
        AlgoConfigs::m_appPath = m_app.path();
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = std::filesystem::path();
    }

    // The CPU preset, written by the detector itself.
    std::filesystem::path WritePreset() {
        _AlgoParam algoParam;
        algoParam.appPath = m_app.path();
        const std::filesystem::path preset = m_app / "cpu.ini";
        EXPECT_TRUE(GetParam().make()->WriteBasicInferConfig(algoParam, preset, m_app / "cache"));
        return preset;
    }

    void ExpectTheSquareFound(FaceNetwork& network) {
        const EndToEndCase& c = GetParam();
        cv::Mat frame(720, 1280, CV_8UC3, cv::Scalar::all(0));
        frame(c.square).setTo(cv::Scalar::all(255));
        std::vector<_FaceBox> faces;
        ASSERT_TRUE(network.Process(frame, faces));

        ASSERT_THAT(faces, SizeIs(1u));
        const _FaceBox& face = faces[0];
        EXPECT_NEAR(face.x1, c.box.x, 0.5);
        EXPECT_NEAR(face.y1, c.box.y, 0.5);
        EXPECT_NEAR(face.x2, c.box.x + c.box.width, 0.5);
        EXPECT_NEAR(face.y2, c.box.y + c.box.height, 0.5);
        EXPECT_GT(face.score, 0.99f);
        if (c.points.empty()) {
            EXPECT_TRUE(face.landmarks.empty());
        } else {
            ASSERT_THAT(face.landmarks, SizeIs(5u));
            EXPECT_NEAR(face.landmarks[0].x, c.points[0].x, 0.5);
            EXPECT_NEAR(face.landmarks[0].y, c.points[0].y, 0.5);
            EXPECT_NEAR(face.landmarks[2].x, c.points[1].x, 0.5);
            EXPECT_NEAR(face.landmarks[2].y, c.points[1].y, 0.5);
        }

        // The same frame without the square holds no face.
        frame.setTo(cv::Scalar::all(0));
        ASSERT_TRUE(network.Process(frame, faces));
        EXPECT_TRUE(faces.empty());
    }

    algo_test::TempDir m_app;
};

TEST_P(FaceNetworkEndToEndTest, BrightSquareGivesOneFaceWhereItLies) {
    if (!CreateInferEngine(kInferOnnxRuntime))
        GTEST_SKIP() << "this build has no ONNX Runtime back end";
    const std::unique_ptr<FaceNetwork> network = GetParam().make();
    ASSERT_TRUE(network->Init(WritePreset(), 0.8f));
    EXPECT_THAT(Logged(), Contains(Info("BInferenceEngine::MakeEngine", "Inference engine is OnnxRuntime.")));
    ExpectTheSquareFound(*network);
}

// The prior-box detector also runs on OpenCV DNN, which learns its input shape from it.
using FaceNetworkOnDnnTest = FaceNetworkEndToEndTest;

TEST_P(FaceNetworkOnDnnTest, BrightSquareGivesOneFaceWhereItLies) {
    if (!CreateInferEngine(kInferOpenCVDnn))
        GTEST_SKIP() << "this build has no OpenCV DNN back end";
    FDParam param;
    ASSERT_TRUE(TQInferEngine().ReadInferConfig(WritePreset(), GetParam().section, param.inferParam));
    param.inferParam.inferenceType = kInferOpenCVDnn;
    const std::unique_ptr<FaceNetwork> network = GetParam().make();
    ASSERT_TRUE(network->Init(param));
    ExpectTheSquareFound(*network);
}

std::string CaseName(const testing::TestParamInfo<EndToEndCase>& info) {
    return info.param.name;
}

std::vector<EndToEndCase> DnnCases() {
    std::vector<EndToEndCase> cases;
    for (EndToEndCase& c : Cases())
        if (c.runsOnDnn)
            cases.push_back(std::move(c));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, FaceNetworkEndToEndTest, testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Models, FaceNetworkOnDnnTest, testing::ValuesIn(DnnCases()), CaseName);

} // namespace
