/*
 * Drives the Retinaface wrapper through Init and Process against a scripted engine, so that
 * priors, box decoding, scaling back to the frame and logging are checked without a real network.
 * Init makes the engine, whose output buffers start at zero; a test then plants faces in them at
 * chosen prior indices and runs a blank frame. Filling buffers or setting omitted and nulled
 * outputs therefore has to come after Init. The expected boxes follow from the anchor geometry,
 * the planted offsets and the ratio of frame size to input size.
 */
#include "face/detect/retinaface.h"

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

constexpr const char* kInit = "Retinaface::Init";
constexpr const char* kPrepare = "Retinaface::RetinaFaceInit";
constexpr const char* kProcess = "Retinaface::RetinaProcess";

// Anchor of step 16, minimum size 64, at (row, column) of the 352 x 640 input.
size_t Step16Anchor(int row, int col) {
    // Step 8 comes first with 44 x 80 cells of two anchors, 7040 priors in all; step 16 follows
    // with 40 cells a row. The factor 2 lands on the first anchor of a cell, so (10, 20) gives
    // 7040 + 2 * 420 = 7880.
    return 44 * 80 * 2 + 2 * (40 * row + col);
}

class RetinafaceTest : public WrapperTest {
protected:
    // A face at the anchor: its score, and offsets that make its box the 16-pixel cell.
    void Face(size_t anchor, float score) {
        // Each prior has two values in "conf"; the second is the face score.
        m_backEnd.last->Buffer("conf")[2 * anchor + 1] = score;
        // Size offsets are scaled by 0.2 and go through exp, so 5 * log(0.25) shrinks the 64-pixel
        // anchor to 64 * 0.25 = 16. The centre offsets stay zero, which keeps the box centred on
        // its cell.
        m_backEnd.last->Buffer("bbox")[4 * anchor + 2] = 5.f * std::log(0.25f);
        m_backEnd.last->Buffer("bbox")[4 * anchor + 3] = 5.f * std::log(0.25f);
        // Landmark offsets count in tenths of the anchor size: -1.25 * 0.1 * 64 = -8 pixels, from
        // the cell's centre to its left edge. The other landmark values stay zero and so decode to
        // the centre.
        m_backEnd.last->Buffer("landmarks")[10 * anchor] = -1.25f;
    }

    // Declared before m_net, so the creator is installed before the wrapper is built and removed
    // after it is destroyed.
    ScriptedBackEnd m_backEnd{RetinafaceTensors()};
    Retinaface m_net{_LogParam{}};
};

TEST_F(RetinafaceTest, RecordGivesItsDeviceAndScaleTheModelItsColourAndMeans) {
    // The colour, scaling and mean values below differ from those the model uses, so an override
    // shows in the engine's getters.
    FDParam param = Param(kInferOpenCVDnn, 0.5f);
    param.inferParam.modelParam.colorType = 2;
    param.inferParam.modelParam.scaleType = 3;
    param.inferParam.modelParam.isScale255 = true;
    param.inferParam.modelParam.means = {1.f, 2.f, 3.f};
    param.inferParam.modelParam.stds = {2.f, 2.f, 2.f};
    param.inferParam.ortThreads = 3;

    ASSERT_TRUE(m_net.Init(param));

    const ScriptedFaceEngine& engine = *m_backEnd.last;
    EXPECT_EQ(engine.ColorType(), 1);
    EXPECT_FALSE(engine.IsScale255());
    EXPECT_THAT(engine.Means(), ElementsAre(104.f, 117.f, 123.f));
    EXPECT_EQ(engine.ScaleType(), 3);
    EXPECT_THAT(engine.Stds(), ElementsAre(2.f, 2.f, 2.f));
    EXPECT_EQ(engine.received.ortThreads, 3);
    // OpenCV DNN is told the fixed input shape.
    EXPECT_EQ(engine.dynamicShapes, (TensorShapeMap{{"input", {1, 3, 352, 640}}}));
    EXPECT_THAT(engine.dynamicNames, ElementsAre("input"));
    EXPECT_THAT(OfClass(Logged(), "Retinaface"),
                ElementsAre(Info(kInit, "Retinaface Init start."), Info(kPrepare, "Start GenerateAnchors."),
                            Info(kPrepare, "GenerateAnchors completed."), Info(kInit, "Retinaface Init end.")));
}

TEST_F(RetinafaceTest, StretchedFrameGivesTheCellBackInFramePixels) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime, 0.5f)));
    EXPECT_TRUE(m_backEnd.last->dynamicNames.empty()); // only OpenCV DNN needs the shapes
    Face(Step16Anchor(10, 20), 0.5f);
    Face(Step16Anchor(2, 2), 0.45f); // below the record's threshold

    // Starts with three stale entries; a final size of 1 shows that Process replaces the list
    // instead of appending to it.
    std::vector<_FaceBox> faces(3);
    ASSERT_TRUE(m_net.Process(cv::Mat(720, 1280, CV_8UC3, cv::Scalar::all(0)), faces));

    ASSERT_THAT(faces, SizeIs(1u));
    // Cell (10, 20) spans x 320 to 336 and y 160 to 176 in the input. The frame is stretched
    // separately per axis, so x goes back by 1280 / 640 = 2 and y by 720 / 352.
    EXPECT_NEAR(faces[0].x1, 640, 1e-2);
    EXPECT_NEAR(faces[0].y1, 160.0 * 720 / 352, 1e-2);
    EXPECT_NEAR(faces[0].x2, 672, 1e-2);
    EXPECT_NEAR(faces[0].y2, 176.0 * 720 / 352, 1e-2);
    // A score equal to the threshold of 0.5 is kept.
    EXPECT_FLOAT_EQ(faces[0].score, 0.5f);
    ASSERT_THAT(faces[0].landmarks, SizeIs(5u));
    EXPECT_NEAR(faces[0].landmarks[0].x, 640, 1e-2);
    EXPECT_NEAR(faces[0].landmarks[1].x, 656, 1e-2);
}

TEST_F(RetinafaceTest, UMatFramesRunTheSameWay) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime, 0.5f)));
    Face(Step16Anchor(10, 20), 0.9f);
    std::vector<_FaceBox> faces;
    // The frame already has the input's size, so the box comes back unscaled, with x1 at 20 * 16 =
    // 320.
    ASSERT_TRUE(m_net.Process(cv::UMat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    ASSERT_THAT(faces, SizeIs(1u));
    EXPECT_NEAR(faces[0].x1, 320, 1e-2);
}

TEST_F(RetinafaceTest, ProcessBeforeInitIsRefused) {
    // The stale entries must be gone after a failed call too, so a caller can't mistake old faces
    // for new ones.
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_net.Process(cv::Mat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error(kProcess, "faceBoxes->Process failed.")));
}

TEST_F(RetinafaceTest, MissingOutputFailsTheRun) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    // Set on the engine that Init has just made; its result map then lacks this name and the
    // lookup fails before any decoding.
    m_backEnd.last->omitted = {"landmarks"};
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_net.Process(cv::Mat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("Retinaface::GetOutData", "landmarks's out not found."),
                                              Error(kProcess, "GetOutData failed.")));
}

TEST_F(RetinafaceTest, OutputWithoutDataFailsThePostProcessing) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    // The name stays in the result map with a null pointer, so the lookup passes and the failure
    // surfaces one stage later. The errors are logged from the innermost function outwards.
    m_backEnd.last->nulled = {"conf"};
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_net.Process(cv::Mat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("Retinaface::GenerateBboxes", "input param is empty."),
                                              Error("Retinaface::PostProcess", "GenerateBboxes failed."),
                                              Error(kProcess, "PostProcess failed.")));
}

TEST_F(RetinafaceTest, EmptyFrameIsRefusedByThePreProcessing) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_net.Process(cv::Mat(), faces));
    EXPECT_THAT(faces, IsEmpty());
    // Filtered by class, so entries logged elsewhere, such as by the shared pre-processing, don't
    // affect the match.
    EXPECT_THAT(OfClass(Errors(Logged()), "Retinaface"), ElementsAre(Error(kProcess, "faceBoxes->Process failed.")));
}

// Another input size makes other priors; a model whose boxes do not match them is refused.
TEST_F(RetinafaceTest, PriorsFollowTheReportedInputShape) {
    // Takes over the creator from the fixture's back end for this test. A height of 360 isn't a
    // multiple of 16 or 32, so the grids round up: 45 x 80, 23 x 40 and 12 x 20 cells with two
    // anchors each give 7200 + 1840 + 480 = 9520 priors.
    ScriptedBackEnd backEnd(
        {{"input"}, {{1, 3, 360, 640}}, {"bbox", "conf", "landmarks"}, {{1, 9520, 4}, {1, 9520, 2}, {1, 9520, 10}}});
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));

    // Changes what the next engine reports, which is the one the second Init makes; 9240 boxes
    // then face 9520 priors.
    backEnd.Tensors().outputShapes[0] = {1, 9240, 4};
    EXPECT_FALSE(m_net.Init(Param(kInferOnnxRuntime)));
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error(kPrepare, "Mismatch numAnchors with bboxNum."),
                                              Error(kInit, "RetinaFaceInit failed.")));
    // Nothing runs on a wrapper whose last initialisation failed.
    std::vector<_FaceBox> faces;
    EXPECT_FALSE(m_net.Process(cv::Mat(360, 640, CV_8UC3, cv::Scalar::all(0)), faces));
}

} // namespace
