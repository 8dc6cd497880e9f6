// The aligner's three ways of initialisation and what each hands the engine.
#include "face_align_test_support.h"

#include "face/align/face_align.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <type_traits>

namespace facealign_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The record, path and algo-parameter forms of Init all log under this one tag, so the tests tell
// them apart by the message text.
constexpr const char* kInitTag = "FaceAlign::Init";

// A copy would share the implementation and its engine.
static_assert(!std::is_copy_constructible_v<TQFaceAlign>);
static_assert(!std::is_copy_assignable_v<TQFaceAlign>);

TEST_F(AlignModuleTest, LoggingConstructorSaysSoAndTheOtherIsSilent) {
    const TQFaceAlign quiet;
    // Checked before the second aligner exists, so a record found here could only come from the
    // default constructor.
    EXPECT_THAT(Logged(), IsEmpty());

    const TQFaceAlign logged(_LogParam{plog::info, nullptr, nullptr});
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, "FaceAlign::FaceAlign", "FaceAlign plog init success."}));
}

// Each test gets an aligner with scripted engines already behind it: Init asks the process-wide
// creator for an engine, and m_backEnd keeps that engine so the test can inspect what it received.
class AlignInitTest : public AlignModuleTest {
protected:
    // Runs the device-based preparation, which writes the presets and leaves the chosen path with
    // the module, then clears the log so that later checks see only what Init says. EXPECT is used
    // because a fatal ASSERT cannot return from a function with a result.
    fs::path PreparedPreset() {
        fs::path preset;
        EXPECT_TRUE(FaceAlign::GetBestConfigByDeviceInfo(AlgoParam(), preset));
        algo_test::TestLog().clear();
        return preset;
    }

    // Declared before the aligner, so it is installed first and destroyed last; its destructor
    // takes the creator away again.
    RecordingBackEnd m_backEnd;
    FaceAlign m_aligner{_LogParam{}};
};

// The network needs grey values 0..255 whatever the caller asks; every other
// setting is the caller's.
TEST_F(AlignInitTest, RecordKeepsTheCallersSettingsButTheColourAndRange) {
    FAParam param = Param();
    // These first two values are the ones that must not get through: the engine is expected to
    // receive 3 and false instead. The remaining settings are given recognisable values to show
    // that they pass unchanged.
    param.inferParam.modelParam.colorType = 1;
    param.inferParam.modelParam.isScale255 = true;
    param.inferParam.modelParam.scaleType = 2;
    param.inferParam.modelParam.means = {1.f, 2.f, 3.f};
    param.inferParam.modelParam.modelPath = "my/model.onnx";
    param.inferParam.ortThreads = 3;

    ASSERT_TRUE(m_aligner.Init(param));

    const auto engine = m_backEnd.Last();
    ASSERT_TRUE(engine);
    const InferModelParam& received = engine->received.modelParam;
    EXPECT_EQ(received.colorType, 3);
    EXPECT_FALSE(received.isScale255);
    EXPECT_EQ(received.scaleType, 2);
    EXPECT_EQ(received.means, (std::vector<float>{1.f, 2.f, 3.f}));
    EXPECT_EQ(received.modelPath, fs::path("my/model.onnx"));
    EXPECT_EQ(engine->received.ortThreads, 3);
    EXPECT_TRUE(engine->dynamicShapes.empty()) << "only OpenCV DNN is told its input shape";
    EXPECT_THAT(MessagesOf(kInitTag), ElementsAre("FacAlign Init start.", "FacAlign Init end."));
    EXPECT_THAT(AlignErrors(), IsEmpty());

    // The crop is pre-processed in grey and stretched with the caller's scaling.
    std::vector<cv::Point2f> points;
    ASSERT_TRUE(m_aligner.Process(cv::Mat(60, 40, CV_8UC3, cv::Scalar(10, 20, 30)), points));
    EXPECT_EQ(engine->ColorType(), 3);
    EXPECT_EQ(engine->ScaleType(), 2);
    ASSERT_EQ(engine->Blob().dims, 4);
    // The blob is laid out as batch, channels, height, width, so index 1 is the channel count: the
    // three-channel crop has become one.
    EXPECT_EQ(engine->Blob().size[1], 1) << "one grey channel";
}

TEST_F(AlignInitTest, OpenCvDnnGetsTheFixedInputShape) {
    ASSERT_TRUE(m_aligner.Init(Param(kInferOpenCVDnn)));

    const auto engine = m_backEnd.Last();
    ASSERT_TRUE(engine);
    // The shape equals the one the scripted network declares for input0; the name has to match as
    // well, since the shape is passed by tensor name.
    EXPECT_EQ(engine->dynamicShapes, (TensorShapeMap{{"input0", {1, 1, 128, 128}}}));
    EXPECT_THAT(engine->dynamicNames, ElementsAre("input0"));
}

TEST_F(AlignInitTest, FileSettingsAreUsedAsRead) {
    const fs::path preset = PreparedPreset();
    // The preset is written with scaleType 1, so a 3 at the engine can only have come from reading
    // the edited file.
    EditText(preset, "scaleType = 1", "scaleType = 3");

    ASSERT_TRUE(m_aligner.Init(preset));

    const auto engine = m_backEnd.Last();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->received.inferenceType, kInferOnnxRuntime);
    // Here the 3 comes from the preset itself. A path-based Init does not force the colour type,
    // as ColourAndRangeComeFromTheSharedSettings shows with a preset that says 1.
    EXPECT_EQ(engine->received.modelParam.colorType, 3);
    EXPECT_EQ(engine->received.modelParam.scaleType, 3);
    // The model path reaches the engine still relative, exactly as the preset spells it.
    EXPECT_EQ(engine->received.modelParam.modelPath, fs::path("models/fa/TQFaceAlign.edat"));
    EXPECT_THAT(MessagesOf(kInitTag),
                ElementsAre("FaceAlign Init start...", "ConfigFile is not empty, use input config: " + preset.string(),
                            "FacAlign Init end with: " + preset.string()));
}

TEST_F(AlignInitTest, EmptyPathTakesTheBestConfiguration) {
    const fs::path preset = PreparedPreset();
    // Edited after the preparation: if Init reused settings from then instead of reading the file
    // again, the engine would still be asked for type 2 and no input shape would be set.
    EditText(preset, "inferenceType = 2", "inferenceType = 0");

    ASSERT_TRUE(m_aligner.Init(fs::path()));

    EXPECT_THAT(MessagesOf(kInitTag), ::testing::Contains("ConfigFile is empty, use best config: " + preset.string()));
    ASSERT_TRUE(m_backEnd.Last());
    EXPECT_EQ(m_backEnd.Last()->received.inferenceType, kInferOpenCVDnn);
    EXPECT_EQ(m_backEnd.Last()->dynamicShapes, (TensorShapeMap{{"input0", {1, 1, 128, 128}}}));
}

TEST_F(AlignInitTest, AlgoParamsPrepareTheStoreAndInitialiseFromTheChoice) {
    // PreparedPreset is deliberately not called, so this overload has to write the presets, choose
    // one and read it by itself.
    ASSERT_TRUE(m_aligner.Init(AlgoParam()));

    EXPECT_TRUE(fs::exists(CpuPreset()));
    EXPECT_THAT(MessagesOf(kInitTag), ::testing::Contains("FacAlign Init end with: " + CpuPreset().string()));
    // One engine in total: preparing the presets creates none, only the final initialisation does.
    ASSERT_EQ(m_backEnd.Made().size(), 1u);
}

// The module state is process-wide, so this runs in a fresh copy of the program
// in which nothing has prepared the module yet.
TEST_F(AlignInitTest, EmptyPathBeforeAnyPreparationFails) {
    // The threadsafe style starts the program again for the child and runs just this test there.
    // The fast style would fork the current process and inherit a best path left by an earlier
    // test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Assertions made in the child would not reach the parent, so the verdict travels as the exit
    // code, 0 for the expected outcome. The log goes to stderr, which the parent shows when the
    // exit code is wrong.
    EXPECT_EXIT(
        {
            algo_test::TestLog().clear();
            const bool result = FaceAlign().Init(fs::path());
            const auto messages = MessagesOf(kInitTag);
            const bool expected =
                !result && messages.size() == 3 && messages[1] == "ConfigFile is empty, use best config: " &&
                AlignErrors() == std::vector{Error(kInitTag, "ReadInferConfig failed.")} && m_backEnd.Made().empty();
            for (const LogEntry& entry : Logged())
                std::cerr << entry.func << ": " << entry.message << "\n";
            std::exit(expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Settings are shared by the module: what one Init read stays in force for the
// next record-based Init, until a new aligner puts the network's defaults back.
TEST_F(AlignInitTest, ColourAndRangeComeFromTheSharedSettings) {
    const fs::path preset = PreparedPreset();
    // 1 differs from the network's default of 3, so each later check can tell which of the two
    // settings is in force.
    EditText(preset, "colorType = 3", "colorType = 1");
    ASSERT_TRUE(m_aligner.Init(preset));
    EXPECT_EQ(m_backEnd.Last()->received.modelParam.colorType, 1);

    // The same aligner is initialised again and no new one is constructed in between, since
    // construction is what restores the defaults.
    ASSERT_TRUE(m_aligner.Init(Param()));
    EXPECT_EQ(m_backEnd.Last()->received.modelParam.colorType, 1);

    FaceAlign another;
    ASSERT_TRUE(another.Init(Param()));
    EXPECT_EQ(m_backEnd.Last()->received.modelParam.colorType, 3);
}

// A file that cannot be read in full changes nothing that other aligners share.
TEST_F(AlignInitTest, HalfReadFileLeavesTheSharedSettings) {
    // The file offers colorType = 1 ahead of the point where reading fails. If values were applied
    // while being read, that 1 would show up in the next record-based Init.
    const fs::path broken = m_temp / "broken.ini";
    algo_test::WriteText(broken, "\n[FaceAlignModelParam]\ncolorType = 1\nisEncrypted = 0\nmodelPath = x\n"
                                 "\n[OpenCLParam]\nclDeviceID = 1\nuseOpenCL = 0\n");

    EXPECT_FALSE(m_aligner.Init(broken));
    EXPECT_EQ(AlignErrors(), (std::vector{Error(kInitTag, "ReadInferConfig failed.")}));

    // Uses the same aligner on purpose: constructing a new one would restore colour type 3 and
    // hide a leaked setting.
    ASSERT_TRUE(m_aligner.Init(Param()));
    EXPECT_EQ(m_backEnd.Last()->received.modelParam.colorType, 3);
}

// One network the aligner must turn down, with the errors it is expected to log. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct Refusal {
    const char* name;
    EngineTensors tensors;
    std::vector<LogEntry> errors; // the aligner's, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Builds the three records of one refusal, innermost first: the step that read the shape, then
// FacAlignInit, then Init. With step GetInputShape the first record carries the tag
// FaceAlign::GetInputShape.
std::vector<LogEntry> ShapeRefusal(const std::string& step, const std::string& stepError, const std::string& reason) {
    return {Error("FaceAlign::" + step, reason), Error("FaceAlign::FacAlignInit", stepError),
            Error(kInitTag, "FacAlignInit failed.")};
}

// Each case departs from the accepted network in one respect. Renaming a tensor leaves its shape
// intact, so only the lookup by name fails; the other cases keep the name and spoil the output
// shape, by its rank or by a dimension that is zero or negative.
std::vector<Refusal> Refusals() {
    const EngineTensors good = AlignerTensors();
    EngineTensors otherInput = good;
    otherInput.inputNames = {"data"};
    EngineTensors otherOutput = good;
    otherOutput.outputNames = {"landmarks"};
    return {
        {"InputMissing", otherInput,
         ShapeRefusal("GetInputShape", "GetInputShape failed.", "input0's shape not found.")},
        {"OutputMissing", otherOutput,
         ShapeRefusal("GetOutputShape", "GetOutputShape failed.", "output0's shape not found.")},
        {"OutputOfOneDimension", AlignerTensors({143}),
         ShapeRefusal("GetOutputShape", "GetOutputShape failed.", "output0's shape size should be at least 2.")},
        {"OutputWithoutBatch", AlignerTensors({0, 143}),
         ShapeRefusal("GetOutputShape", "GetOutputShape failed.", "output0's dimensions should be positive.")},
        {"OutputOfOpenLength", AlignerTensors({1, -1}),
         ShapeRefusal("GetOutputShape", "GetOutputShape failed.", "output0's dimensions should be positive.")},
    };
}

// Derives from AlignModuleTest rather than AlignInitTest because the back end must be built from
// the parameter's tensors.
class AlignRefusalTest : public AlignModuleTest, public ::testing::WithParamInterface<Refusal> {};

// A network whose tensors the points cannot be read from is refused at Init, and
// the aligner never runs it.
TEST_P(AlignRefusalTest, RefusesTheNetworkAndNeverRunsIt) {
    RecordingBackEnd backEnd(GetParam().tensors);
    FaceAlign aligner;

    EXPECT_FALSE(aligner.Init(Param()));

    // Compared in full before Process is called, because the refused run adds a record of its own.
    EXPECT_EQ(AlignErrors(), GetParam().errors);
    // Starts with one point, so an empty vector afterwards proves that Process cleared it even
    // though it refused.
    std::vector<cv::Point2f> points{{1.f, 1.f}};
    EXPECT_FALSE(aligner.Process(cv::Mat(8, 8, CV_8UC3), points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(AlignErrors().back(), Error("FaceAlign::AlignProcess", "FaceAlign is not initialized."));
    ASSERT_EQ(backEnd.Made().size(), 1u);
    // The engine was created, since its tensors had to be queried, but it was never run.
    EXPECT_EQ(backEnd.Made()[0]->runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Tensors, AlignRefusalTest, ::testing::ValuesIn(Refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// No scripted back end is installed here, so the request goes to the real engine factory.
TEST_F(AlignModuleTest, EngineThatCannotLoadFailsTheInit) {
    FaceAlign aligner;
    // No OpenVINO in this build.
    EXPECT_FALSE(aligner.Init(Param(kInferOpenVino)));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(AlignErrors().empty());
    EXPECT_EQ(AlignErrors().back(), Error(kInitTag, "Init failed."));
}

// OpenCV DNN learns its input shape from the aligner; an engine that cannot take
// it fails the Init.
class ShapeRefusingEngine : public ScriptedFaceEngine {
public:
    using ScriptedFaceEngine::ScriptedFaceEngine;
    // Only this answer differs from the scripted engine, so a failed Init can be put down to the
    // shape being refused.
    bool SetDynamicInputShapes(const TensorShapeMap&, const std::vector<std::string>&) override { return false; }
};

TEST_F(AlignModuleTest, DnnEngineRefusingTheInputShapeFailsTheInit) {
    // The maker replaces the default construction, so each engine this back end hands out refuses
    // the shape.
    RecordingBackEnd backEnd(
        AlignerTensors(), [](const EngineTensors& tensors) { return std::make_shared<ShapeRefusingEngine>(tensors); });
    FaceAlign aligner;

    EXPECT_FALSE(aligner.Init(Param(kInferOpenCVDnn)));
    EXPECT_EQ(AlignErrors(), (std::vector{Error(kInitTag, "SetDynamicInputShapes failed.")}));

    // Other back ends are not asked.
    EXPECT_TRUE(aligner.Init(Param(kInferOnnxRuntime)));
}

TEST_F(AlignModuleTest, ConfigurationWhoseEngineFailsFailsTheAlgoParamInit) {
    // The one-dimensional output is refused when the engine is initialised, after the
    // configuration has been prepared and read.
    RecordingBackEnd backEnd(AlignerTensors({143}));
    FaceAlign aligner;

    EXPECT_FALSE(aligner.Init(AlgoParam()));

    ASSERT_FALSE(AlignErrors().empty());
    // The last record names the store folder, not the preset that was chosen.
    EXPECT_EQ(AlignErrors().back(), Error(kInitTag, "Init by config failed: " + m_store.string()));
}

} // namespace
} // namespace facealign_test
