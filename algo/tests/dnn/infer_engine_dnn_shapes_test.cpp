/*
 * Checks what SetDynamicInputShapes stores in the OpenCV DNN engine and logs, on success and on
 * failure. Input shapes are taken from the caller's map in the order of the names list, then the
 * output names, shapes and sizes are worked out from the network. The tests read the engine's
 * members directly, and since loading clears the log, the records they compare come from the shape
 * calls alone. Failures also show how far the call got before it stopped.
 */
#include "../support/log_capture.h"
#include "dnn_log_matchers.h"
#include "dnn_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dnn_test::InspectableDnn;
using dnn_test::Record;
using lumora::standin::kConvIdentity;
using lumora::standin::kDynamicInput;
using lumora::standin::kTwoInputs;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kTag = "InferEngineDnn::SetDynamicInputShapes";
constexpr const char* kOutputsTag = "InferEngineDnn::GetOutputInfos";

class DnnShapesTest : public algo_test::LoggedTest {
protected:
    void Load(const lumora::standin::StandinModel& model) {
        ASSERT_TRUE(m_engine.Init(dnn_test::PlainRecord(model)));
        // Init may log too; without this the exact record lists below would include its messages.
        algo_test::TestLog().clear();
    }

    InspectableDnn m_engine;
};

TEST_F(DnnShapesTest, InputsComeFromTheCallerAndOutputsFromTheNetwork) {
    Load(kConvIdentity);
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"input", {1, 3, 352, 640}}}, {"input"}));
    EXPECT_THAT(m_engine.m_inputNames, ElementsAre("input"));
    EXPECT_THAT(m_engine.m_inputShapes, ElementsAre(ElementsAre(1, 3, 352, 640)));
    // OpenCV lists the outputs by name.
    EXPECT_THAT(m_engine.m_outputNames, ElementsAre("mean", "output"));
    EXPECT_THAT(m_engine.m_outputShapes, ElementsAre(ElementsAre(1, 3), ElementsAre(1, 3, 352, 640)));
    // A size is the element count of one output, the product of its shape: 1 * 3 = 3 for mean and
    // 1 * 3 * 352 * 640 = 675840 for output.
    EXPECT_THAT(m_engine.m_outputSizes, ElementsAre(3, 3 * 352 * 640));
    EXPECT_THAT(Logged(),
                ElementsAre(Record(plog::info, kTag, "input name: input, input shape: {1, 3, 352, 640}."),
                            Record(plog::info, kOutputsTag, "output name: mean, output shape: {1, 3}. "),
                            Record(plog::info, kOutputsTag, "output name: output, output shape: {1, 3, 352, 640}. ")));
    // Setting shapes runs nothing, so there are no results yet.
    EXPECT_THAT(m_engine.GetInferResults(), IsEmpty());
}

TEST_F(DnnShapesTest, InputsFollowTheNamesListAndIgnoreUnlistedShapes) {
    Load(kTwoInputs);
    // The map lists bias first and holds an extra entry. The members must still follow the names
    // list, image then bias, and "unused" must not appear.
    const TensorShapeMap shapes{{"bias", {1, 3, 1, 1}}, {"image", {1, 3, 64, 64}}, {"unused", {1, 1}}};
    ASSERT_TRUE(m_engine.SetDynamicInputShapes(shapes, {"image", "bias"}));
    EXPECT_THAT(m_engine.m_inputNames, ElementsAre("image", "bias"));
    EXPECT_THAT(m_engine.m_inputShapes, ElementsAre(ElementsAre(1, 3, 64, 64), ElementsAre(1, 3, 1, 1)));
    EXPECT_THAT(m_engine.m_outputNames, ElementsAre("product", "sum"));
    // This getter returns the pairs sorted by name, so bias comes first here, unlike in the member
    // lists above.
    EXPECT_THAT(m_engine.GetInputNameWithShapes(),
                ElementsAre(std::pair{std::string("bias"), std::vector<int64_t>{1, 3, 1, 1}},
                            std::pair{std::string("image"), std::vector<int64_t>{1, 3, 64, 64}}));
}

TEST_F(DnnShapesTest, LaterCallReplacesInputsAndOutputs) {
    Load(kDynamicInput);
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"images", {1, 3, 352, 640}}}, {"images"}));
    // Every value differs from the first call except the channel count, and the batch is now 2,
    // giving 2 * 1 * 48 * 80 = 7680 scores. Appending instead of replacing would leave two entries
    // in each list.
    ASSERT_TRUE(m_engine.SetDynamicInputShapes({{"images", {2, 3, 48, 80}}}, {"images"}));
    EXPECT_THAT(m_engine.m_inputShapes, ElementsAre(ElementsAre(2, 3, 48, 80)));
    EXPECT_THAT(m_engine.m_outputNames, ElementsAre("scores"));
    EXPECT_THAT(m_engine.m_outputShapes, ElementsAre(ElementsAre(2, 1, 48, 80)));
    EXPECT_THAT(m_engine.m_outputSizes, ElementsAre(2 * 48 * 80));
}

TEST_F(DnnShapesTest, MissingShapeStopsWithTheNameListed) {
    Load(kTwoInputs);
    EXPECT_FALSE(m_engine.SetDynamicInputShapes({{"image", {1, 3, 64, 64}}}, {"image", "bias"}));
    EXPECT_THAT(Logged(), ElementsAre(Record(plog::info, kTag, "input name: image, input shape: {1, 3, 64, 64}."),
                                      Record(plog::error, kTag, "bias's shape not found.")));
    // After this failure the lists differ in length: both names are stored but just the shape
    // found before the stop. Code that pairs them by index must not assume a successful call.
    EXPECT_THAT(m_engine.m_inputNames, ElementsAre("image", "bias"));
    EXPECT_THAT(m_engine.m_inputShapes, ElementsAre(ElementsAre(1, 3, 64, 64)));
    EXPECT_THAT(m_engine.m_outputNames, IsEmpty());
}

TEST_F(DnnShapesTest, EmptyNamesListFailsWhateverTheMapHolds) {
    Load(kConvIdentity);
    // The names list decides what is read, so a filled map does not help when the list is empty,
    // even though the message speaks of the shapes.
    EXPECT_FALSE(m_engine.SetDynamicInputShapes({{"input", {1, 3, 352, 640}}}, {}));
    EXPECT_THAT(Logged(), ElementsAre(Record(plog::error, kTag, "dyInputShapes is empty.")));
    EXPECT_THAT(m_engine.m_inputShapes, IsEmpty());
}

// OpenCV throws when the shapes do not fit the network; the call fails instead of
// letting the exception out.
TEST_F(DnnShapesTest, ShapeTheNetworkCannotTakeFails) {
    Load(kDynamicInput);
    // Starts as true so that the false checked below can come from the call alone.
    bool set = true;
    // Four channels where the network takes three.
    EXPECT_NO_THROW(set = m_engine.SetDynamicInputShapes({{"images", {1, 4, 32, 32}}}, {"images"}));
    EXPECT_FALSE(set);
    const auto logged = Logged();
    EXPECT_THAT(logged, Contains(Record(plog::error, kOutputsTag, StartsWith("getLayerShapes failed: "))));
    ASSERT_FALSE(logged.empty());
    EXPECT_THAT(logged.back(), Record(plog::error, kTag, "GetOutputInfos failed."));
    // Nothing can run on such shapes.
    EXPECT_FALSE(m_engine.Process(dnn_test::TestPicture(32, 32)));
}

} // namespace
