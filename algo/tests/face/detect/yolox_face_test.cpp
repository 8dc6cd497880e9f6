#include "face/detect/yolox_face.h"

#include "facenet_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace facenet_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kProcess = "YoloXFace::YoloXProcess";

class YoloXFaceTest : public WrapperTest {
protected:
    // A face at cell (row, col) of stride 16 with the given score and width.
    void Face(int row, int col, float score, float width = 16.f) {
        float* cell = m_backEnd.last->Buffer("output").data() + 6 * (80 * 44 + 40 * row + col);
        const float values[] = {0.5f, 0.5f, std::log(width / 16.f), 0.f, score, 1.f};
        std::copy(std::begin(values), std::end(values), cell);
    }

    ScriptedBackEnd m_backEnd{YoloXFaceTensors()};
    YoloXFace m_net{_LogParam{}};
};

TEST_F(YoloXFaceTest, TheModelKeepsItsPreProcessingTheCallerItsMeans) {
    FDParam param = Param(kInferOnnxRuntime);
    param.inferParam.modelParam.colorType = 2;
    param.inferParam.modelParam.scaleType = 3;
    param.inferParam.modelParam.isScale255 = true;
    param.inferParam.modelParam.means = {10.f, 20.f, 30.f};

    ASSERT_TRUE(m_net.Init(param));

    EXPECT_EQ(m_backEnd.last->ColorType(), 1);
    EXPECT_EQ(m_backEnd.last->ScaleType(), 2);
    EXPECT_FALSE(m_backEnd.last->IsScale255());
    EXPECT_THAT(m_backEnd.last->Means(), ElementsAre(10.f, 20.f, 30.f));
    EXPECT_THAT(OfClass(Logged(), "YoloXFace"), ElementsAre(Info("YoloXFace::Init", "YoloXFace Init start."),
                                                            Info("YoloXFace::Init", "YoloXFace Init end.")));
}

// The detector applies its own threshold (0.3), not the record's.
TEST_F(YoloXFaceTest, TopLeftLetterboxMapsBackAndClips) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime, 0.9f)));
    Face(10, 38, 0.5f, 28.f); // 602..630 in the input

    std::vector<_FaceBox> faces(2);
    ASSERT_TRUE(m_net.Process(cv::Mat(720, 1280, CV_8UC3, cv::Scalar::all(0)), faces));

    ASSERT_THAT(faces, SizeIs(1u));
    const float scale = 352.f / 720.f;
    EXPECT_NEAR(faces[0].x1, 602 / scale, 1e-2);
    EXPECT_NEAR(faces[0].y1, 160 / scale, 1e-2);
    EXPECT_FLOAT_EQ(faces[0].x2, 1279);
    EXPECT_NEAR(faces[0].y2, 176 / scale, 1e-2);
    EXPECT_FLOAT_EQ(faces[0].score, 0.5f);
    EXPECT_THAT(faces[0].landmarks, IsEmpty());
}

TEST_F(YoloXFaceTest, FrameWithoutFacesGivesAnEmptyList) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    std::vector<_FaceBox> faces(2);
    EXPECT_TRUE(m_net.Process(cv::UMat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
}

TEST_F(YoloXFaceTest, EmptyFrameFails) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    Face(10, 20, 0.9f);
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_net.Process(cv::Mat(), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(OfClass(Errors(Logged()), "YoloXFace"), ElementsAre(Error(kProcess, "faceBoxes->Process failed.")));
}

TEST_F(YoloXFaceTest, OpenCvDnnIsRefusedWhateverElseTheRecordHolds) {
    FDParam param = Param(kInferOpenCVDnn);
    param.inferParam.modelParam.modelPath = "models/fd/TQYXFace.edat";
    EXPECT_FALSE(m_net.Init(param));
    EXPECT_EQ(m_backEnd.last, nullptr);
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("YoloXFace::Init", "DNN inference not supported.")));
}

TEST_F(YoloXFaceTest, MissingOutputFails) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    m_backEnd.last->omitted = {"output"};
    std::vector<_FaceBox> faces(1);
    EXPECT_FALSE(m_net.Process(cv::Mat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("YoloXFace::PostProcess", "output's out not found."),
                                              Error(kProcess, "PostProcess failed.")));
}

} // namespace
