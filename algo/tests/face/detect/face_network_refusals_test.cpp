// Models whose tensors do not fit what the decoders read are refused when the
// detector is initialised, so that no run can read past an output.
#include "face/detect/retinaface.h"
#include "face/detect/yolov7_face.h"
#include "face/detect/yolox_face.h"

#include "facenet_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace facenet_test;
using testing::ElementsAreArray;

// One row of the refusal table: a network type, the tensors its engine reports, and the exact
// error log its Init must leave behind.
struct RefusalCase {
    std::string name;
    // A factory instead of a finished network, because a unique_ptr would make the case uncopyable
    // and the parameter generator copies its cases. It also lets the test build the network after
    // the back end is in place.
    std::function<std::unique_ptr<FaceNetwork>()> make;
    EngineTensors tensors;
    std::vector<LogEntry> errors;

    // Found by gtest through argument lookup, so a failing case prints its name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

std::unique_ptr<FaceNetwork> MakeRetinaface() {
    return std::make_unique<Retinaface>(_LogParam{});
}
std::unique_ptr<FaceNetwork> MakeYoloV7() {
    return std::make_unique<YoloV7Face>(_LogParam{});
}
std::unique_ptr<FaceNetwork> MakeYoloX() {
    return std::make_unique<YoloXFace>(_LogParam{});
}

// Takes the tensors by value and returns the changed copy, so every case starts from an intact
// valid model and differs in one respect. The index is not checked and must name an existing
// output. The output keeps its name, so it is still found and fails on its shape.
EngineTensors With(EngineTensors tensors, size_t output, std::vector<int64_t> shape) {
    tensors.outputShapes[output] = std::move(shape);
    return tensors;
}

// Replaces the shape of the first input only. The outputs stay as they were, which is how a case
// gets outputs that belong to another input size.
EngineTensors WithInput(EngineTensors tensors, std::vector<int64_t> shape) {
    tensors.inputShapes[0] = std::move(shape);
    return tensors;
}

// Names and shapes are parallel lists, so both lose the same index. Erasing only one would pair
// the later names with the wrong shapes.
EngineTensors Without(EngineTensors tensors, size_t output) {
    tensors.outputNames.erase(tensors.outputNames.begin() + static_cast<std::ptrdiff_t>(output));
    tensors.outputShapes.erase(tensors.outputShapes.begin() + static_cast<std::ptrdiff_t>(output));
    return tensors;
}

// Builds the table. The expected errors run from the inside out: the method that found the fault,
// then the prepare step that called it, then Init. A fault found by the prepare step itself
// therefore gives two records instead of three.
std::vector<RefusalCase> Cases() {
    // The closing record of each network type, shared by all of its cases, since a refusal always
    // ends in Init.
    const LogEntry retinaInit = Error("Retinaface::Init", "RetinaFaceInit failed.");
    const LogEntry y7Init = Error("YoloV7Face::Init", "YoloV7FaceInit failed.");
    const LogEntry yxInit = Error("YoloXFace::Init", "YoloXFaceInit failed.");
    const std::string retinaPrepare = "Retinaface::RetinaFaceInit";
    const std::string y7Prepare = "YoloV7Face::YoloV7FaceInit";
    const std::string y7Outputs = "YoloV7Face::GetOutputShape";
    const std::string yxPrepare = "YoloXFace::YoloXFaceInit";
    // The expected sizes are products of the shapes. Retinaface has 9240 anchors, so boxes need
    // 9240 * 4 = 36960 values, scores 9240 * 2 = 18480 and landmarks 9240 * 10 = 92400. A flat {1,
    // 92400} has the right count and is still refused for its rank. For YOLOv7, 63 * 20 * 20 =
    // 25200, while 60 channels give 24000. YOLOX needs 4620 * 6 = 27720. With a 320 x 320 input it
    // needs (1600 + 400 + 100) * 6 = 12600, so an output that is too large is refused as well.
    return {
        {"retina_input_missing",
         MakeRetinaface,
         [] {
             // Only the name changes and the shape stays valid, so the failure comes from the
             // lookup by name and not from a shape check.
             EngineTensors t = RetinafaceTensors();
             t.inputNames = {"data"};
             return t;
         }(),
         {Error("Retinaface::GetInputShape", "input's shape not found."), Error(retinaPrepare, "GetInputShape failed."),
          retinaInit}},
        {"retina_input_not_nchw",
         MakeRetinaface,
         WithInput(RetinafaceTensors(), {1, 352, 640}),
         {Error("Retinaface::GetInputShape", "input's shape size should be 4."),
          Error(retinaPrepare, "GetInputShape failed."), retinaInit}},
        {"retina_input_without_height",
         MakeRetinaface,
         WithInput(RetinafaceTensors(), {1, 3, -1, 640}),
         {Error("Retinaface::GetInputShape", "input's height and width should be positive."),
          Error(retinaPrepare, "GetInputShape failed."), retinaInit}},
        {"retina_output_missing",
         MakeRetinaface,
         Without(RetinafaceTensors(), 2),
         {Error("Retinaface::GetOutputShape", "landmarks's shape not found."),
          Error(retinaPrepare, "GetOutputShape failed."), retinaInit}},
        {"retina_box_count",
         MakeRetinaface,
         With(RetinafaceTensors(), 0, {1, 9000, 4}),
         {Error(retinaPrepare, "Mismatch numAnchors with bboxNum."), retinaInit}},
        {"retina_box_values",
         MakeRetinaface,
         With(RetinafaceTensors(), 0, {1, 9240, 3}),
         {Error(retinaPrepare, "bbox's size should be 36960."), retinaInit}},
        {"retina_one_score_per_anchor",
         MakeRetinaface,
         With(RetinafaceTensors(), 1, {1, 9240, 1}),
         {Error(retinaPrepare, "conf's size should be 18480."), retinaInit}},
        {"retina_scores_of_fewer_anchors",
         MakeRetinaface,
         With(RetinafaceTensors(), 1, {1, 9000, 2}),
         {Error(retinaPrepare, "conf's size should be 18480."), retinaInit}},
        {"retina_landmarks_flat",
         MakeRetinaface,
         With(RetinafaceTensors(), 2, {1, 92400}),
         {Error(retinaPrepare, "landmarks's shape size should be 3."), retinaInit}},
        {"retina_landmarks_of_fewer_anchors",
         MakeRetinaface,
         With(RetinafaceTensors(), 2, {1, 9000, 10}),
         {Error(retinaPrepare, "landmarks's size should be 92400."), retinaInit}},
        {"yolov7_head_not_nchw",
         MakeYoloV7,
         With(YoloV7FaceTensors(), 2, {1, 63, 100}),
         {Error(y7Outputs, "out_2's shape size should be 4."), Error(y7Prepare, "GetOutputShape failed."), y7Init}},
        {"yolov7_strides_differ",
         MakeYoloV7,
         With(YoloV7FaceTensors(), 0, {1, 63, 40, 20}),
         {Error(y7Outputs, "out_0's stride compute error."), Error(y7Prepare, "GetOutputShape failed."), y7Init}},
        {"yolov7_empty_grid",
         MakeYoloV7,
         With(YoloV7FaceTensors(), 1, {1, 63, 0, 0}),
         {Error(y7Outputs, "out_1's stride compute error."), Error(y7Prepare, "GetOutputShape failed."), y7Init}},
        {"yolov7_grid_finer_than_a_pixel",
         MakeYoloV7,
         With(YoloV7FaceTensors(), 0, {1, 63, 640, 640}),
         {Error(y7Outputs, "out_0's stride compute error."), Error(y7Prepare, "GetOutputShape failed."), y7Init}},
        {"yolov7_head_missing",
         MakeYoloV7,
         Without(YoloV7FaceTensors(), 1),
         {Error(y7Outputs, "out_1's shape not found."), Error(y7Prepare, "GetOutputShape failed."), y7Init}},
        {"yolov7_fewer_channels",
         MakeYoloV7,
         With(YoloV7FaceTensors(), 1, {1, 60, 20, 20}),
         {Error(y7Prepare, "out_1's size should be 25200."), y7Init}},
        {"yolov7_input_not_nchw",
         MakeYoloV7,
         WithInput(YoloV7FaceTensors(), {3, 320, 320}),
         {Error("YoloV7Face::GetInputShape", "images's shape size should be 4."),
          Error(y7Prepare, "GetInputShape failed."), y7Init}},
        {"yolox_fewer_rows",
         MakeYoloX,
         With(YoloXFaceTensors(), 0, {1, 4000, 6}),
         {Error(yxPrepare, "output's size should be 27720."), yxInit}},
        {"yolox_fewer_values_per_row",
         MakeYoloX,
         With(YoloXFaceTensors(), 0, {1, 4620, 5}),
         {Error(yxPrepare, "output's size should be 27720."), yxInit}},
        {"yolox_rows_for_another_input",
         MakeYoloX,
         WithInput(YoloXFaceTensors(), {1, 3, 320, 320}),
         {Error(yxPrepare, "output's size should be 12600."), yxInit}},
        {"yolox_output_missing",
         MakeYoloX,
         Without(YoloXFaceTensors(), 0),
         {Error("YoloXFace::GetOutputShape", "output's shape not found."), Error(yxPrepare, "GetOutputShape failed."),
          yxInit}},
        {"yolox_input_missing",
         MakeYoloX,
         [] {
             // The same idea as for Retinaface: a well-formed input under a name this network does
             // not look up.
             EngineTensors t = YoloXFaceTensors();
             t.inputNames = {"input"};
             return t;
         }(),
         {Error("YoloXFace::GetInputShape", "images's shape not found."), Error(yxPrepare, "GetInputShape failed."),
          yxInit}},
    };
}

// The fixture already has a test base that captures the log, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class FaceNetworkRefusalTest : public WrapperTest, public testing::WithParamInterface<RefusalCase> {};

// Checks both halves of a refusal: Init reports the precise reason, and the refused network then
// stays unusable without reaching the engine.
TEST_P(FaceNetworkRefusalTest, InitFailsWithItsReasonAndNothingRuns) {
    const RefusalCase& c = GetParam();
    // Has to exist before Init, which gets its tensors from this script.
    ScriptedBackEnd backEnd(c.tensors);
    const std::unique_ptr<FaceNetwork> network = c.make();

    EXPECT_FALSE(network->Init(Param(kInferOnnxRuntime)));
    // Compares count and order too, so an extra or repeated error fails the case. Records of other
    // severities are filtered out first.
    EXPECT_THAT(Errors(Logged()), ElementsAreArray(c.errors));

    // Starts with one element, so the emptiness check below proves that Process clears old results
    // even when it fails.
    std::vector<_FaceBox> faces(1);
    // An ordinary 352 x 640 colour frame, so the failure stems from the refused model and not from
    // the image.
    EXPECT_FALSE(network->Process(cv::Mat(352, 640, CV_8UC3, cv::Scalar::all(0)), faces));
    EXPECT_TRUE(faces.empty());
    // The engine's run counter shows that Process gave up before inference, not after it.
    EXPECT_EQ(backEnd.last->runs, 0);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Models, FaceNetworkRefusalTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

} // namespace
