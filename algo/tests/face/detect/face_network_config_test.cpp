// Each detector writes its inference sections into a device preset and initialises
// from that preset.
#include "face/detect/retinaface.h"
#include "face/detect/yolov7_face.h"
#include "face/detect/yolox_face.h"

#include "../../support/temp_dir.h"
#include "facenet_fixture.h"
#include "infer/path_text.h"
#include "tqalgo/tq_infer_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace facenet_test;
using testing::Contains;
using testing::ElementsAre;

// One detector together with the settings its own preset section must hold. The same record drives
// the writing, reading and initialising tests.
struct PresetCase {
    // Also the prefix of the detector's log entries and the name of the test instance, so it has
    // to match the class and contain only characters allowed in a test name.
    std::string className;
    // A factory and not an instance, because a test needs separate objects to write the preset and
    // to initialise from it.
    std::function<std::unique_ptr<FaceNetwork>()> make;
    // Given to the scripted back end, which stands in for the engine so that Init needs no model
    // file.
    EngineTensors tensors;
    std::string section;
    std::string archive;
    int32_t colorType;
    int32_t scaleType;
    bool isScale255;
    std::vector<float> means;

    friend void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.className; }
};

// The expected values differ between detectors on purpose: just one subtracts means that are not
// zero, just one scales by 255, and each has its own scaleType. A detector that wrote another's
// settings would be caught.
std::vector<PresetCase> Cases() {
    return {
        {"Retinaface",
         [] { return std::make_unique<Retinaface>(); },
         RetinafaceTensors(),
         "FaceDetModelParam",
         "models/fd/TQFaceDet.edat",
         1,
         1,
         false,
         {104.f, 117.f, 123.f}},
        {"YoloV7Face",
         [] { return std::make_unique<YoloV7Face>(); },
         YoloV7FaceTensors(),
         "Y7FaceDetModelParam",
         "models/fd/TQY7Face.edat",
         2,
         3,
         true,
         {0.f, 0.f, 0.f}},
        {"YoloXFace",
         [] { return std::make_unique<YoloXFace>(); },
         YoloXFaceTensors(),
         "YXFaceDetModelParam",
         "models/fd/TQYXFace.edat",
         1,
         2,
         false,
         {0.f, 0.f, 0.f}},
    };
}

class FaceNetworkPresetTest : public WrapperTest, public testing::WithParamInterface<PresetCase> {
protected:
    // Application and store folder are the same temporary directory, which belongs to this one
    // test.
    _AlgoParam AlgoParam() const {
        _AlgoParam param;
        param.appPath = m_dir.path();
        param.storePath = m_dir.path();
        return param;
    }
    algo_test::TempDir m_dir;
};

TEST_P(FaceNetworkPresetTest, CpuPresetRunsOnnxRuntimeWithTheModelsOwnPreProcessing) {
    const PresetCase& c = GetParam();
    const std::filesystem::path preset = m_dir / "cpu.ini";
    ASSERT_TRUE(c.make()->WriteBasicInferConfig(AlgoParam(), preset, m_dir / "cache"));

    _InferenceParam read;
    // Reads the section back through the engine's own reader, so the test covers what a later Init
    // will receive and not the layout of the text.
    ASSERT_TRUE(TQInferEngine().ReadInferConfig(preset, c.section, read));
    EXPECT_EQ(read.inferenceType, kInferOnnxRuntime);
    EXPECT_EQ(read.ortType, 0);
    // The path must be stored relative and with forward slashes, as in the table, without the
    // temporary application folder in front.
    EXPECT_EQ(PathToUtf8(read.modelParam.modelPath), c.archive);
    EXPECT_TRUE(read.modelParam.isEncrypted);
    EXPECT_EQ(read.modelParam.colorType, c.colorType);
    EXPECT_EQ(read.modelParam.scaleType, c.scaleType);
    EXPECT_EQ(read.modelParam.isScale255, c.isScale255);
    EXPECT_EQ(read.modelParam.means, c.means);
    EXPECT_EQ(read.modelParam.stds, (std::vector<float>{1.f, 1.f, 1.f}));
}

TEST_P(FaceNetworkPresetTest, InitialisesFromThePreset) {
    const PresetCase& c = GetParam();
    const std::filesystem::path preset = m_dir / "cpu.ini";
    ASSERT_TRUE(c.make()->WriteBasicInferConfig(AlgoParam(), preset, m_dir / "cache"));
    // Has to exist before Init, which creates the engine; backEnd.last then gives access to the
    // engine that was made and the parameters it received.
    ScriptedBackEnd backEnd(c.tensors);
    // A second object, distinct from the one that wrote the preset, so that settings can reach it
    // only through the file.
    const std::unique_ptr<FaceNetwork> network = c.make();
    // Drops the entries logged while writing the preset; otherwise the first entry of this class
    // might not be the start of Init.
    algo_test::TestLog().clear();

    ASSERT_TRUE(network->Init(preset, 0.5f));

    EXPECT_EQ(backEnd.last->ColorType(), c.colorType);
    EXPECT_EQ(backEnd.last->ScaleType(), c.scaleType);
    EXPECT_EQ(PathToUtf8(backEnd.last->received.modelParam.modelPath), c.archive);
    const std::vector<LogEntry> logged = OfClass(Logged(), c.className);
    // Stops here on an empty list, since front() and back() below would be undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), Info(c.className + "::Init", c.className + " Init start with: " + PathToUtf8(preset)));
    EXPECT_EQ(logged.back(), Info(c.className + "::Init", c.className + " Init end with: " + PathToUtf8(preset)));
}

TEST_P(FaceNetworkPresetTest, MissingPresetFailsTheInit) {
    const PresetCase& c = GetParam();
    ScriptedBackEnd backEnd(c.tensors);
    EXPECT_FALSE(c.make()->Init(m_dir / "none.ini", 0.5f));
    EXPECT_THAT(Errors(Logged()), Contains(Error(c.className + "::Init", "ReadInferConfig failed.")));
    // The scripted back end is installed only to observe this: when the preset cannot be read,
    // Init must stop before making an engine.
    EXPECT_EQ(backEnd.last, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Models, FaceNetworkPresetTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PresetCase>& info) { return info.param.className; });

// One preset file holds the sections of all three detectors.
TEST(FaceNetworkPresets, ShareOneFile) {
    algo_test::TempDir dir;
    _AlgoParam param;
    param.appPath = dir.path();
    const std::filesystem::path preset = dir / "cpu.ini";
    // The three writes go to one path in turn, so each must keep the sections already there. One
    // that started the file afresh would lose the earlier detectors' settings.
    ASSERT_TRUE(Retinaface().WriteBasicInferConfig(param, preset, dir / "cache"));
    ASSERT_TRUE(YoloV7Face().WriteBasicInferConfig(param, preset, dir / "cache"));
    ASSERT_TRUE(YoloXFace().WriteBasicInferConfig(param, preset, dir / "cache"));
    const std::string text = algo_test::ReadText(preset);
    // The opening bracket is needed in the search: without it "FaceDetModelParam]" would also be
    // found inside "[Y7FaceDetModelParam]", and a lost first section would go unnoticed.
    for (const char* section : {"[FaceDetModelParam]", "[Y7FaceDetModelParam]", "[YXFaceDetModelParam]"})
        EXPECT_NE(text.find(section), std::string::npos) << section;
}

} // namespace
