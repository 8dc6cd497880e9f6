// The face segmenter's three ways of initialisation: the settings each takes, the
// engine each makes, and the network shapes each accepts.
#include "seg_test_support.h"

#include "face/seg/face_seg.h"
#include "infer/path_text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace faceseg_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Initialises the segmenter from a configuration path, from the algorithm parameters and from an
// FSParam record, and checks what reaches the engine. Most tests put a scripted engine in place of
// the real back end, let Init load it and then read the settings it received, its run count and
// the log. Color type and scaling live in settings shared by the whole process, so the order in
// which segmenters are made, files read and records used decides some results. Failures are
// checked by their log entries, which run from the innermost step outwards.
constexpr const char* kInitTag = "FaceSeg::Init";

// The smallest record the tests need: only the back end is chosen and the rest keeps the defaults
// of FSParam. Tests change single fields on top of it.
FSParam OrtParam() {
    FSParam param;
    param.inferParam.inferenceType = kInferOnnxRuntime;
    return param;
}

class SegInitTest : public SegModuleTest {
protected:
    // Each test gets its own back end. Its last engine stays null until one is made, which the
    // failure tests use to show that Init stopped earlier.
    ScriptedBackEnd m_backEnd{SegTensors()};
};

// The module state is process-wide, so this runs in a fresh copy of the program in
// which nothing has prepared the module yet.
TEST_F(SegInitTest, EmptyPathBeforeAnyPreparationFails) {
    // The threadsafe style starts the program again for the child process. A plain fork would
    // inherit the module state that earlier tests have already prepared.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation inside the child would not reach the parent, so the outcome is gathered
    // in one bool and passed on as the exit code. The size checks come before back() and the
    // indexing, so a short log gives false instead of an invalid access. The child prints its log
    // to stderr to explain a failure.
    EXPECT_EXIT(
        {
            algo_test::TestLog().clear();
            const bool result = FaceSeg().Init(fs::path());
            const auto errors = Errors();
            const auto infos = MessagesOf(kInitTag);
            const bool expected = !result && !errors.empty() &&
                                  errors.back() == Error(kInitTag, "ReadInferConfig failed.") && infos.size() >= 2 &&
                                  infos[0] == "FaceSeg Init start..." &&
                                  infos[1] == "ConfigFile is empty, use best config: ";
            for (const LogEntry& entry : Logged())
                std::cerr << entry.func << ": " << entry.message << "\n";
            std::exit(expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SegInitTest, EmptyPathTakesTheBestConfiguration) {
    fs::path best;
    // An empty path works only after a preparation in this process, so the best configuration is
    // made first. Clearing the log then leaves only what Init itself writes.
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), best));
    algo_test::TestLog().clear();

    FaceSeg seg{_LogParam{}};
    ASSERT_TRUE(seg.Init(fs::path()));

    ASSERT_TRUE(m_backEnd.last);
    const _InferenceParam& received = m_backEnd.last->received;
    EXPECT_EQ(received.inferenceType, kInferOnnxRuntime);
    EXPECT_EQ(PathToUtf8(received.modelParam.modelPath), "models/fs/TQFaceSeg.edat");
    EXPECT_TRUE(received.modelParam.isEncrypted);
    // Both values come from the preset just written, which holds colorType = 2 and isScale255 = 1.
    EXPECT_EQ(m_backEnd.last->ColorType(), 2);
    EXPECT_TRUE(m_backEnd.last->IsScale255());
    EXPECT_THAT(m_backEnd.last->dynamicNames, IsEmpty()) << "ONNX Runtime reads its shapes from the model";
    EXPECT_THAT(MessagesOf(kInitTag),
                ElementsAre("FaceSeg Init start...", "ConfigFile is empty, use best config: " + best.string(),
                            "FaceSeg init end with: " + best.string()));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SegInitTest, GivenPathIsUsedAsGiven) {
    fs::path best;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), best));
    // The copy has the same content as the best preset, so only the path in the log can tell which
    // file was used. The name contains a space, which the path must survive.
    const fs::path given = m_temp / "my seg.ini";
    fs::copy_file(best, given);
    algo_test::TestLog().clear();

    ASSERT_TRUE(FaceSeg().Init(given));

    EXPECT_THAT(MessagesOf(kInitTag), Contains("ConfigFile is not empty, use input config: " + given.string()));
    EXPECT_THAT(MessagesOf(kInitTag), Contains("FaceSeg init end with: " + given.string()));
}

TEST_F(SegInitTest, MissingFileFailsWithoutLoadingAnEngine) {
    EXPECT_FALSE(FaceSeg().Init(m_temp / "none.ini"));
    // Reading the file comes before making the engine, so the error is the last entry and no
    // engine exists.
    EXPECT_EQ(Errors().back(), Error(kInitTag, "ReadInferConfig failed."));
    EXPECT_EQ(m_backEnd.last, nullptr);
}

// This form of Init joins the two steps that other tests run by hand: it prepares the store, then
// initialises from the path that was chosen.
TEST_F(SegInitTest, FromAlgorithmParametersPreparesAndLoadsTheChosenPreset) {
    FaceSeg seg;
    ASSERT_TRUE(seg.Init(Param()));
    EXPECT_TRUE(fs::exists(CpuPreset()));
    EXPECT_THAT(MessagesOf(kInitTag), Contains("FaceSeg init end with: " + CpuPreset().string()));
}

TEST_F(SegInitTest, FromAlgorithmParametersReportsAnEngineThatDoesNotLoad) {
    SetInferEngineCreator(nullptr); // the real back end, and no model archive in the application folder
    FaceSeg seg;
    EXPECT_FALSE(seg.Init(Param()));
    // The back end may log errors of its own first, so the two entries are counted from the end.
    // The outer message names the store passed in the parameters, not the preset that failed to
    // load.
    const auto errors = Errors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2], Error(kInitTag, "Init failed."));
    EXPECT_EQ(errors.back(), Error(kInitTag, "Init by config failed: " + m_store.string()));
}

// The debug switch of the per-user file names a configuration that is not there.
TEST_F(SegInitTest, FromAlgorithmParametersReportsAFailedPreparation) {
    // A normal preparation writes a valid per-user file, which is then edited so that only the two
    // changes can cause the failure.
    fs::path best;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), best));
    std::string text = ReadText(UserFile());
    // Turns the debug switch on and renames the faceSeg key, so no faceSeg entry is left to find.
    // The first pair spells out its type so that the compiler can deduce the type of the list.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"debug = 0", "debug = 1"}, {"faceSeg = ", "faceDet = "}}) {
        const size_t at = text.find(from);
        // Stops the test if the file's wording has changed; otherwise replace would get npos and
        // throw.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    algo_test::WriteText(UserFile(), text);
    algo_test::TestLog().clear();

    FaceSeg seg;
    EXPECT_FALSE(seg.Init(Param()));

    const auto errors = Errors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2],
              Error("FaceSeg::GetBestConfigByDeviceInfo", "faceSeg UpdateAlgoConfig failed."));
    EXPECT_EQ(errors.back(), Error(kInitTag, "GetBestConfigByDeviceInfo failed: " + m_store.string()));
    // The failed preparation ends Init before an engine is made.
    EXPECT_EQ(m_backEnd.last, nullptr);
}

// OpenCV DNN learns the input shape from the segmenter; the other back ends read it
// from the model.
TEST_F(SegInitTest, OnlyOpenCvDnnGetsTheDynamicInputShape) {
    FSParam param;
    param.inferParam.inferenceType = kInferOpenCVDnn;
    ASSERT_TRUE(FaceSeg().Init(param));
    // The shape reads as one image, 3 channels, 218 rows and 178 columns, under the input name X.
    EXPECT_EQ(m_backEnd.last->dynamicShapes, (TensorShapeMap{{"X", {1, 3, 218, 178}}}));
    EXPECT_THAT(m_backEnd.last->dynamicNames, ElementsAre("X"));

    // OpenVINO, which this build cannot run, takes its shapes from the model too.
    param.inferParam.inferenceType = kInferOnnxRuntime;
    // The same record is used again with only the back end changed, so empty shapes also show that
    // nothing is carried over from the OpenCV DNN run.
    ASSERT_TRUE(FaceSeg().Init(param));
    EXPECT_TRUE(m_backEnd.last->dynamicShapes.empty());
    EXPECT_THAT(m_backEnd.last->dynamicNames, IsEmpty());
}

TEST_F(SegInitTest, RecordKeepsItsSettingsButTheModulesColourAndScaling) {
    FSParam param = OrtParam();
    InferModelParam& model = param.inferParam.modelParam;
    // Each value is chosen to differ from what the module would use. Color type 3 and scaling off
    // come out as 2 and on, while scale type, means, stds and thread count arrive unchanged.
    model.colorType = 3;
    model.isScale255 = false;
    model.scaleType = 3;
    model.means = {1.f, 2.f, 3.f};
    model.stds = {0.5f, 0.5f, 0.5f};
    param.inferParam.ortThreads = 3;

    // The default constructor logs nothing; the one taking a _LogParam reports success. The first
    // check has to come before the second segmenter is made.
    FaceSeg quiet;
    EXPECT_THAT(MessagesOf("FaceSeg::FaceSeg"), IsEmpty());
    FaceSeg seg{_LogParam{}};
    EXPECT_THAT(MessagesOf("FaceSeg::FaceSeg"), ElementsAre("FaceSegs plog init success."));
    ASSERT_TRUE(seg.Init(param));

    const auto& engine = *m_backEnd.last;
    EXPECT_EQ(engine.ColorType(), 2);
    EXPECT_TRUE(engine.IsScale255());
    EXPECT_EQ(engine.ScaleType(), 3);
    EXPECT_EQ(engine.Means(), (std::vector<float>{1.f, 2.f, 3.f}));
    EXPECT_EQ(engine.Stds(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(engine.received.ortThreads, 3);
    EXPECT_THAT(MessagesOf(kInitTag), ElementsAre("FaceSeg init start.", "FaceSeg init end."));
}

// The colour type and scaling come from the shared settings, which a file read
// changes and every new segmenter puts back to the defaults.
TEST_F(SegInitTest, RecordTakesTheColourAndScalingTheModuleHoldsNow) {
    fs::path best;
    ASSERT_TRUE(FaceSeg::GetBestConfigByDeviceInfo(Param(), best));
    const fs::path edited = m_temp / "grey.ini";
    std::string text = ReadText(best);
    // Both values are moved away from the defaults: color type 2 becomes 3 and scaling 1 becomes
    // 0.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"colorType = 2", "colorType = 3"},
                                   {"isScale255 = 1", "isScale255 = 0"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    algo_test::WriteText(edited, text);

    FaceSeg seg;
    ASSERT_TRUE(seg.Init(edited));
    EXPECT_EQ(m_backEnd.last->ColorType(), 3);
    // The record does not bring back the defaults: the engine still gets 3 and no scaling, left in
    // the shared settings by the file read before. Making another segmenter between the two Init
    // calls would reset them and change this result.
    ASSERT_TRUE(seg.Init(OrtParam()));
    EXPECT_EQ(m_backEnd.last->ColorType(), 3);
    EXPECT_FALSE(m_backEnd.last->IsScale255());

    // Constructing the segmenter is what restores the defaults here, since its Init reads no file.
    FaceSeg fresh;
    ASSERT_TRUE(fresh.Init(OrtParam()));
    EXPECT_EQ(m_backEnd.last->ColorType(), 2);
    EXPECT_TRUE(m_backEnd.last->IsScale255());
}

TEST_F(SegInitTest, SecondInitReplacesTheEngine) {
    FaceSeg seg;
    ASSERT_TRUE(seg.Init(OrtParam()));
    // A weak pointer does not keep the engine alive. The back end's last moves on to the second
    // engine, so the first one expires unless the segmenter still holds it.
    const std::weak_ptr<facenet_test::ScriptedFaceEngine> first = m_backEnd.last;

    ASSERT_TRUE(seg.Init(OrtParam()));

    // Once the first engine is gone, lock() gives null, so this line asks only for a new engine to
    // exist. The release itself is checked by expired().
    EXPECT_NE(m_backEnd.last, first.lock());
    EXPECT_TRUE(first.expired()) << "the first engine is released";
    cv::Mat mask;
    EXPECT_TRUE(seg.Process(cv::Mat(40, 60, CV_8UC3, cv::Scalar::all(0)), mask));
    // One Process call makes one run, counted on the new engine.
    EXPECT_EQ(m_backEnd.last->runs, 1);
}

// One network that Init must refuse, with the complete list of errors in the order they are
// logged.
struct ShapeRefusal {
    std::string name;
    EngineTensors tensors;
    std::vector<LogEntry> errors;

    // GoogleTest finds this function by argument lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ShapeRefusal& c, std::ostream* os) { *os << c.name; }
};

// The output must have exactly three dimensions, batch, height and width, each above zero: {1,
// 218, 178} fits, {218, 178} has too few, and {-1, 218, 178} is refused because even the batch may
// not be dynamic. For the missing tensors only the name is changed, so it is the lookup of X or
// 698 that fails.
std::vector<ShapeRefusal> ShapeRefusals() {
    const LogEntry outputFailed = Error("FaceSeg::FaceSegInit", "GetOutputShape failed.");
    const LogEntry initFailed = Error(kInitTag, "FaceSegInit failed.");
    const std::string outputTag = "FaceSeg::GetOutputShape";
    EngineTensors noInput = SegTensors();
    noInput.inputNames = {"input"};
    EngineTensors noOutput = SegTensors();
    noOutput.outputNames = {"mask"};
    return {
        {"two_dims", WithOutputShape({218, 178}), {Error(outputTag, "Output shape error."), outputFailed, initFailed}},
        {"four_dims",
         WithOutputShape({1, 1, 218, 178}),
         {Error(outputTag, "Output shape error."), outputFailed, initFailed}},
        {"zero_height",
         WithOutputShape({1, 0, 178}),
         {Error(outputTag, "698's dims out of range."), outputFailed, initFailed}},
        {"dynamic_width",
         WithOutputShape({1, 218, -1}),
         {Error(outputTag, "698's dims out of range."), outputFailed, initFailed}},
        {"dynamic_batch",
         WithOutputShape({-1, 218, 178}),
         {Error(outputTag, "698's dims out of range."), outputFailed, initFailed}},
        {"output_missing", noOutput, {Error(outputTag, "698's shape not found."), outputFailed, initFailed}},
        {"input_missing",
         noInput,
         {Error("FaceSeg::GetInputShape", "X's shape not found."),
          Error("FaceSeg::FaceSegInit", "GetInputShape failed."), initFailed}},
    };
}

// Built on SegModuleTest and not SegInitTest, because each case needs a back end with its own
// tensors.
class SegShapeRefusalTest : public SegModuleTest, public ::testing::WithParamInterface<ShapeRefusal> {};

// A refused network leaves a segmenter that runs nothing and hands the frame back.
TEST_P(SegShapeRefusalTest, InitFailsWithItsReasonAndProcessGivesTheFrameBack) {
    ScriptedBackEnd backEnd(GetParam().tensors);
    FaceSeg seg;

    EXPECT_FALSE(seg.Init(OrtParam()));
    EXPECT_THAT(Errors(), ElementsAreArray(GetParam().errors));

    const cv::Mat frame(72, 128, CV_8UC3, cv::Scalar::all(200));
    cv::Mat mask;
    EXPECT_FALSE(seg.Process(frame, mask));
    // Equal data pointers mean that the mask shares the frame's pixels and is not a copy, so
    // writing to one would change the other.
    EXPECT_EQ(mask.data, frame.data);
    // The engine does exist, since the shapes are checked after it is made, but it must not have
    // run.
    EXPECT_EQ(backEnd.last->runs, 0);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SegShapeRefusalTest, ::testing::ValuesIn(ShapeRefusals()),
                         [](const ::testing::TestParamInfo<ShapeRefusal>& info) { return info.param.name; });

// Segmenters made and initialised on several threads at once, while the module's
// configuration is prepared on others: each gets the settings it asked for.
TEST_F(SegModuleTest, InitFromSeveralThreadsAtOnce) {
    std::mutex mutex;
    std::vector<std::shared_ptr<facenet_test::ScriptedFaceEngine>> engines;
    // A creator of its own keeps every engine, where the scripted back end offers only the last.
    // Several threads call it at once, so the lock guards the shared vector.
    SetInferEngineCreator([&](int32_t) -> std::shared_ptr<IInferEngine> {
        auto engine = std::make_shared<facenet_test::ScriptedFaceEngine>(SegTensors());
        const std::lock_guard lock(mutex);
        engines.push_back(engine);
        return engine;
    });

    constexpr int kThreads = 8;
    // Each thread writes only its own element, which needs no lock. A vector of bool would pack
    // neighbours into shared bytes and make those writes a data race.
    std::vector<int> initialised(kThreads, 0);
    std::vector<fs::path> chosen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value, because the loop changes it while the threads run.
        threads.emplace_back([&, i] {
            // Odd threads prepare the configuration, even ones initialise. Threads 0, 2, 4 and 6
            // ask for 10, 12, 14 and 16 ONNX Runtime threads, so each engine can be traced to its
            // request.
            if (i % 2) {
                FaceSeg::GetBestConfigByDeviceInfo(Param(), chosen[i]);
                return;
            }
            FSParam param = OrtParam();
            param.inferParam.ortThreads = 10 + i;
            FaceSeg seg;
            initialised[i] = seg.Init(param) ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The creator refers to the local mutex and vector, so it has to be removed before they go out
    // of scope, and only after all threads have joined.
    SetInferEngineCreator(nullptr);

    std::vector<int> threadsAsked;
    for (const auto& engine : engines)
        threadsAsked.push_back(engine->received.ortThreads);
    // Engines are made in no fixed order, so the counts are sorted. Settings mixed up between
    // threads would show as a repeated or missing number.
    std::sort(threadsAsked.begin(), threadsAsked.end());
    EXPECT_THAT(threadsAsked, ElementsAre(10, 12, 14, 16));
    for (int i = 0; i < kThreads; ++i) {
        if (i % 2)
            EXPECT_EQ(chosen[i], CpuPreset()) << i;
        else
            EXPECT_EQ(initialised[i], 1) << i;
    }
    // Four preparations at once must still leave a single preset and no stray file beside it.
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
}

} // namespace
} // namespace faceseg_test
