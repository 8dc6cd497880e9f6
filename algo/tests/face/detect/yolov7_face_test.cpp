/*
 * Runs the YoloV7Face wrapper from Init to mapped faces on a scripted engine with three output
 * heads. Init comes first because it creates the engine; ClearHeads then silences the zero-filled
 * buffers, and Face plants detections in the middle head. ClearHeads has to precede Face, since it
 * overwrites the objectness that Face sets. The tests cover the settings the model forces, the
 * letterbox mapping, the fixed objectness threshold and the failure paths.
 */
#include "face/detect/yolov7_face.h"

#include "face/detect/yolov7_face_decode.h"
#include "facenet_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace facenet_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kProcess = "YoloV7Face::YoloV7Process";

class YoloV7FaceTest : public WrapperTest {
protected:
    // Every anchor of every head without objectness.
    void ClearHeads() {
        for (const char* name : {"out_0", "out_1", "out_2"}) {
            std::vector<float>& head = m_backEnd.last->Buffer(name);
            // Cells per plane: 1600, 400 and 100 for the three heads.
            const size_t plane = head.size() / (3 * kYoloV7PlanesPerAnchor);
            for (size_t a = 0; a < 3; ++a)
                std::fill_n(head.begin() + static_cast<std::ptrdiff_t>((a * kYoloV7PlanesPerAnchor + 4) * plane), plane,
                            -20.f);
        }
    }
    // A face on anchor 0 of "out_1" (15 x 19, stride 16) whose box is the cell and whose
    // class logit sets the score (objectness 1).
    void Face(int row, int col, float classLogit) {
        std::vector<float>& head = m_backEnd.last->Buffer("out_1");
        const size_t plane = 20 * 20;
        const size_t cell = static_cast<size_t>(row * 20 + col);
        const auto at = [&](int k) -> float& { return head[static_cast<size_t>(k) * plane + cell]; };
        // Inverts the decoder's size formula (2 * sigmoid)^2 * anchor. The sigmoid has to be
        // sqrt(16 / 15) / 2, about 0.516, for a width of 16, and log(s / (1 - s)) is its logit.
        // Planes 0 and 1 stay zero, which puts the centre in the middle of the cell.
        at(2) = std::log(std::sqrt(16.f / 15) / 2 / (1 - std::sqrt(16.f / 15) / 2));
        at(3) = std::log(std::sqrt(16.f / 19) / 2 / (1 - std::sqrt(16.f / 19) / 2));
        at(4) = 20.f;
        at(5) = classLogit;
        for (int l = 0; l < kYoloV7Landmarks; ++l) {
            // Landmark offsets are used without a sigmoid: (2 * 0.25 - 0.5 + col) * 16 is the
            // cell's left edge, and each further 0.125 adds 4 pixels.
            at(6 + 3 * l) = 0.25f + 0.125f * static_cast<float>(l); // x: 4 pixels apart from the cell's left edge
            at(7 + 3 * l) = 0.5f;                                   // y: the cell's centre
        }
    }

    ScriptedBackEnd m_backEnd{YoloV7FaceTensors()};
    YoloV7Face m_net{_LogParam{}};
};

TEST_F(YoloV7FaceTest, TheModelKeepsItsOwnPreProcessing) {
    FDParam param = Param(kInferOnnxRuntime);
    // Colour, scale type and the 255 flag are set against the model's own values and must be
    // overridden; the deviations are the record's to choose and must arrive unchanged.
    param.inferParam.modelParam.colorType = 1;
    param.inferParam.modelParam.scaleType = 1;
    param.inferParam.modelParam.isScale255 = false;
    param.inferParam.modelParam.stds = {2.f, 2.f, 2.f};

    ASSERT_TRUE(m_net.Init(param));

    EXPECT_EQ(m_backEnd.last->ColorType(), 2);
    EXPECT_EQ(m_backEnd.last->ScaleType(), 3);
    EXPECT_TRUE(m_backEnd.last->IsScale255());
    EXPECT_THAT(m_backEnd.last->Stds(), ElementsAre(2.f, 2.f, 2.f));
    EXPECT_THAT(OfClass(Logged(), "YoloV7Face"), ElementsAre(Info("YoloV7Face::Init", "YoloV7Face Init start."),
                                                             Info("YoloV7Face::Init", "YoloV7Face Init end.")));
}

// 1280 x 720 letterboxed into 320 x 320: scale 0.25, the picture between rows 70 and 249.
TEST_F(YoloV7FaceTest, CentredLetterboxMapsBackWithTheEnginesScale) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime, 0.5f)));
    ClearHeads();
    Face(8, 10, 20.f);       // score 1
    Face(2, 2, -0.2006707f); // score 0.45, below the record's threshold

    std::vector<_FaceBox> faces(3);
    ASSERT_TRUE(m_net.Process(cv::Mat(720, 1280, CV_8UC3, cv::Scalar::all(0)), faces));

    ASSERT_THAT(faces, SizeIs(1u));
    // Cell (8, 10) spans x 160 to 176 and y 128 to 144 in the input. Going back, x is divided by
    // 0.25 and y first loses the 70 rows of padding: (128 - 70) / 0.25 = 232.
    EXPECT_NEAR(faces[0].x1, 640, 1e-2);
    EXPECT_NEAR(faces[0].y1, 232, 1e-2);
    EXPECT_NEAR(faces[0].x2, 704, 1e-2);
    EXPECT_NEAR(faces[0].y2, 296, 1e-2);
    ASSERT_THAT(faces[0].landmarks, SizeIs(5u));
    for (size_t l = 0; l < 5; ++l) {
        // The 4 pixels between landmarks become 16 in the frame.
        EXPECT_NEAR(faces[0].landmarks[l].x, 640 + 16 * static_cast<float>(l), 1e-2);
        EXPECT_NEAR(faces[0].landmarks[l].y, 264, 1e-2);
    }
}

TEST_F(YoloV7FaceTest, ObjectnessThresholdStaysWhateverTheRecordSays) {
    // A score threshold of 0 lets every score through, so only the objectness test can reject the
    // face.
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime, 0.f)));
    ClearHeads();
    Face(8, 10, 20.f);
    // Replaces the objectness that Face has just written: plane 4 of 400 cells, row 8, column 10.
    // The sigmoid of 0.4 is 0.599, which the wrapper must still reject.
    m_backEnd.last->Buffer("out_1")[4 * 400 + 8 * 20 + 10] = 0.4f; // objectness 0.599

    std::vector<_FaceBox> faces;
    ASSERT_TRUE(m_net.Process(cv::Mat(320, 320, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
}

TEST_F(YoloV7FaceTest, OpenCvDnnIsRefused) {
    EXPECT_FALSE(m_net.Init(Param(kInferOpenCVDnn)));
    // The creator sets this pointer whenever it is called, so null shows that the refusal comes
    // before an engine is requested.
    EXPECT_EQ(m_backEnd.last, nullptr); // no back end was made
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("YoloV7Face::Init", "DNN inference not supported.")));
}

// The heads decoded before a missing one are dropped, not returned half-done.
TEST_F(YoloV7FaceTest, MissingHeadFailsWithAnEmptyList) {
    ASSERT_TRUE(m_net.Init(Param(kInferOnnxRuntime)));
    ClearHeads();
    Face(8, 10, 20.f);
    // The face sits in "out_1", which is decoded before this head is found missing, so there is a
    // partial result to discard.
    m_backEnd.last->omitted = {"out_2"};

    std::vector<_FaceBox> faces(1);
    EXPECT_FALSE(m_net.Process(cv::Mat(320, 320, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Errors(Logged()), ElementsAre(Error("YoloV7Face::PostProcess", "out_2's out not found."),
                                              Error(kProcess, "PostProcess failed.")));
}

} // namespace
