// The face detector's three ways of initialisation, its settings check and the
// run of the chosen network.
#include "face_test_support.h"

#include "face/detect/face_det.h"

#include <gmock/gmock.h>

#include <opencv2/core/ocl.hpp>

#include <cstdlib>
#include <iostream>
#include <limits>
#include <ostream>

namespace face_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// All three Init overloads log under this one name, so a single tag selects the entries of
// whichever overload a test calls.
constexpr const char* kInitTag = "FaceDet::Init";

// Both module keys are valid here and the [OpenCLParam] section is absent, so a file with just
// this text can fail only on the missing switch.
const std::string kModuleKeys = "\n[FaceDet]\nalgoType = 2\ndetThreshold = 0.8\n";

// A configuration file holding the module keys and the OpenCL switch.
std::string ConfigText(const std::string& faceDet, const std::string& openCL = "useOpenCL = 0\n") {
    // Each argument must end with its own newline. "algoType = 0\ndetThreshold = 0.5\n" gives the
    // [FaceDet] header, those two lines, a blank line, then [OpenCLParam] with the switch turned
    // off by default.
    return "\n[FaceDet]\n" + faceDet + "\n[OpenCLParam]\n" + openCL;
}

class FaceDetInitTest : public FakeFaceModuleTest {
protected:
    // The default name matters to BadConfigFileTest, which builds m_temp / "face.ini" itself and
    // ignores the path returned here. Change both together.
    fs::path WriteConfig(const std::string& text, const std::string& name = "face.ini") {
        const fs::path file = m_temp / name;
        WriteText(file, text);
        return file;
    }
    // Gives null for no network and also for two or more, so ASSERT_TRUE on the result checks the
    // count as well as guarding the dereference.
    std::shared_ptr<FakeFaceNetwork> OnlyCreated() const {
        const auto created = Created();
        return created.size() == 1 ? created[0] : nullptr;
    }

    // Built with a log parameter so that tests can check, through withLogParam, that the detector
    // hands it on to the network it creates.
    FaceDet m_det{_LogParam{}};
};

// The module state is process-wide, so this runs in a fresh copy of the program
// in which nothing has prepared the module yet.
TEST_F(FaceDetInitTest, EmptyPathBeforeAnyPreparationFails) {
    // The "threadsafe" style runs the test program again from its start for the child. The "fast"
    // style only forks, and the child would inherit a module that an earlier test had already
    // prepared.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed EXPECT inside the child would not reach the parent, so every condition is folded
    // into the exit code and the log goes to stderr for diagnosis. The size checks come before the
    // indexing and short-circuit it when entries are missing.
    EXPECT_EXIT(
        {
            algo_test::TestLog().clear();
            fs::path configFile;
            const bool result = FaceDet().Init(configFile);
            const auto errors = Errors();
            const bool expected =
                !result && configFile.empty() && errors.size() == 2 && errors[0].message == "ConfigFile not exist: " &&
                errors[1].message == "ReadFaceDetConfig failed." && MessagesOf(kInitTag).size() >= 2 &&
                MessagesOf(kInitTag)[1] == "ConfigFile is empty, use best config: ";
            for (const LogEntry& entry : Logged())
                std::cerr << entry.func << ": " << entry.message << "\n";
            std::exit(expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FaceDetInitTest, EmptyPathTakesTheBestConfigurationAndReturnsIt) {
    fs::path best;
    // The static call prepares the module for the whole process; m_det, which took no part in it,
    // must then find the same file when given an empty path.
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), best));
    // Preparation creates networks and log entries of its own. Without these two resets
    // OnlyCreated would count them and the exact message lists below would not match.
    FakeNetworks::Get().Reset();
    algo_test::TestLog().clear();

    fs::path configFile;
    ASSERT_TRUE(m_det.Init(configFile));

    // The path is an in-out argument: it goes in empty and comes back naming the file that was
    // used.
    EXPECT_EQ(configFile, best);
    const auto network = OnlyCreated();
    ASSERT_TRUE(network);
    EXPECT_EQ(network->algoType, kFaceDetYoloX);
    EXPECT_TRUE(network->withLogParam);
    EXPECT_EQ(network->initFile, best);
    EXPECT_EQ(network->initThreshold, 0.8f);
    // ElementsAre compares the full sequence, so an added, dropped or reordered message under this
    // tag fails the test.
    EXPECT_THAT(MessagesOf(kInitTag),
                ElementsAre("FaceDet Init start...", "ConfigFile is empty, use best config: " + best.string(),
                            "YoloXfaceEngine Init success.", "FaceDet Init end with: " + best.string()));
    EXPECT_THAT(MessagesOf("FaceDet::FaceDetInit"), ElementsAre("UseOpenCL: false.", "detThreshold is: 0.8"));
    // OpenCV keeps this switch per thread, so the check is meaningful because Init ran on this
    // same thread.
    EXPECT_FALSE(cv::ocl::useOpenCL());
}

TEST_F(FaceDetInitTest, GivenPathIsUsedAndLeftAsGiven) {
    // Type 0 and threshold 0.5 both differ from the preset's 2 and 0.8, so the checks below show
    // which file the settings came from.
    const fs::path given = WriteConfig(ConfigText("algoType = 0\ndetThreshold = 0.5\n"));
    fs::path configFile = given;

    ASSERT_TRUE(m_det.Init(configFile));

    EXPECT_EQ(configFile, given);
    const auto network = OnlyCreated();
    ASSERT_TRUE(network);
    EXPECT_EQ(network->algoType, kFaceDetRetinaFace);
    EXPECT_EQ(network->initThreshold, 0.5f);
    EXPECT_THAT(MessagesOf(kInitTag), Contains("ConfigFile is not empty, use input config: " + given.string()));
}

TEST_F(FaceDetInitTest, FromAlgorithmParametersPreparesAndReturnsTheFileUsed) {
    fs::path configFile;
    ASSERT_TRUE(m_det.Init(Param(), configFile));

    EXPECT_EQ(configFile, CpuPreset());
    // The preparation inside this Init creates networks too, for writing the preset. The one that
    // gets initialised is created after them, hence back() and not OnlyCreated.
    EXPECT_EQ(Created().back()->initFile, CpuPreset());
    EXPECT_THAT(MessagesOf(kInitTag), Contains("configStorePath:" + m_store.string()));
}

TEST_F(FaceDetInitTest, FromAlgorithmParametersReportsAFailedPreparation) {
    FakeScript failing;
    failing.writeResult = false;
    // Scripts are kept per algorithm type. One network that cannot write its part of the preset is
    // enough to make the whole preparation, and so Init, fail.
    FakeNetworks::Get().Script(kFaceDetYoloX, failing);

    fs::path configFile;
    EXPECT_FALSE(m_det.Init(Param(), configFile));

    EXPECT_EQ(Errors().back(),
              (LogEntry{plog::error, kInitTag, "GetBestConfigByDeviceInfo failed: " + m_store.string()}));
}

TEST_F(FaceDetInitTest, HandEditedThresholdSurvivesTheNextPreparation) {
    fs::path configFile;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), configFile));
    // The edit falls between two preparations: the call above wrote the file, and the Init below
    // prepares again before reading it. A preparation that rewrote the preset would bring 0.8
    // back.
    EditText(CpuPreset(), "detThreshold = 0.8", "detThreshold = 0.55");

    ASSERT_TRUE(m_det.Init(Param(), configFile));

    EXPECT_EQ(Created().back()->initThreshold, 0.55f);
    // The newline in the pattern ends the value, so a longer number such as 0.551 would not match.
    EXPECT_THAT(ReadText(CpuPreset()), ::testing::HasSubstr("detThreshold = 0.55\n"));
}

struct FileCase {
    const char* name;
    std::string text; // empty: no file at all
    // Expected error messages in the order they are logged, innermost cause first. An entry that
    // ends in the bare "ConfigFile not exist: " gets the path appended by the test.
    std::vector<std::string> errors;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of its raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class BadConfigFileTest : public FaceDetInitTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadConfigFileTest, IsRefusedWithItsCause) {
    const FileCase& c = GetParam();
    fs::path configFile = m_temp / "face.ini";
    // For an empty text nothing is written, so Init gets a path that is not empty but names no
    // file.
    if (!c.text.empty())
        WriteConfig(c.text);
    // The temporary folder is known only at run time, so the path cannot stand in the case table
    // and is added to the marker entry here.
    std::vector<std::string> expected;
    for (const std::string& error : c.errors)
        expected.push_back(error == "ConfigFile not exist: " ? error + configFile.string() : error);

    EXPECT_FALSE(m_det.Init(configFile));

    std::vector<std::string> errors;
    for (const LogEntry& entry : Errors())
        errors.push_back(entry.message);
    // Comparing whole vectors pins the number and order of the errors, not just their presence.
    EXPECT_EQ(errors, expected);
    EXPECT_THAT(Created(), IsEmpty());
}

// A missing key is reported three times on its way up: by the key's read, by the parameter read
// and by the file read. A threshold of 1.5 reads well and fails later in FaceDetInit, so its
// second message differs. An unknown type, here 3 or -1 beside a valid threshold, gives a single
// error.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigFileTest,
    ::testing::Values(
        FileCase{"Missing", "", {"ConfigFile not exist: ", "ReadFaceDetConfig failed."}},
        FileCase{
            "NoOpenCLSwitch",
            kModuleKeys,
            {"Read OpenCLParam: useOpenCL param failed.", "ReadFaceDetParam failed.", "ReadFaceDetConfig failed."}},
        FileCase{"NoThreshold",
                 ConfigText("algoType = 2\n"),
                 {"Read FaceDet: detThreshold param failed.", "ReadFaceDetParam failed.", "ReadFaceDetConfig failed."}},
        FileCase{"NoAlgoType",
                 ConfigText("detThreshold = 0.8\n"),
                 {"Read FaceDet: algoType param failed.", "ReadFaceDetParam failed.", "ReadFaceDetConfig failed."}},
        FileCase{"ThresholdAboveOne",
                 ConfigText("algoType = 2\ndetThreshold = 1.5\n"),
                 {"detThreshold error: 1.5", "FaceDetInit failed."}},
        FileCase{"UnknownAlgoType", ConfigText("algoType = 3\ndetThreshold = 0.8\n"), {"AlgoType not support: 3"}},
        FileCase{"NegativeAlgoType", ConfigText("algoType = -1\ndetThreshold = 0.8\n"), {"AlgoType not support: -1"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(FaceDetInitTest, UnreadableFileIsRefusedWithoutThrowing) {
    fs::path configFile = WriteConfig("[FaceDet\n");

    // Starting from true makes an Init that throws fail the second check as well, since the
    // assignment would never happen.
    bool result = true;
    EXPECT_NO_THROW(result = m_det.Init(configFile));

    EXPECT_FALSE(result);
    // Only the last error is compared, which leaves the wording of anything logged before it open.
    EXPECT_EQ(Errors().back().message, "ReadFaceDetConfig failed.");
}

struct ThresholdCase {
    float threshold;
    bool accepted;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.threshold << (c.accepted ? " accepted" : " refused");
}

class ThresholdTest : public FaceDetInitTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Init from a record takes no file, so the range check is seen on its own. The type stays at its
// default, and an accepted value must reach the network's record unchanged.
TEST_P(ThresholdTest, OnlyValuesFromZeroToOneAreAccepted) {
    FDParam param;
    param.detThreshold = GetParam().threshold;

    EXPECT_EQ(m_det.Init(param), GetParam().accepted);

    if (GetParam().accepted) {
        ASSERT_EQ(Created().size(), 1u);
        EXPECT_EQ(Created()[0]->initParam->detThreshold, GetParam().threshold);
    } else {
        EXPECT_THAT(Created(), IsEmpty()) << "no network is created for refused settings";
        const std::vector<LogEntry> errors = Errors();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].func, "FaceDet::FaceDetInit");
        // rfind with position 0 tests for a prefix. The number after it is left out because the
        // text of a NaN or of 1.0001 depends on formatting.
        EXPECT_EQ(errors[0].message.rfind("detThreshold error: ", 0), 0u) << errors[0].message;
        EXPECT_EQ(errors[1], (LogEntry{plog::error, kInitTag, "FaceDetInit failed."}));
    }
}

// Both ends of the range are accepted. NaN compares false with everything, so a check written as
// "below 0 or above 1" would let it through; the accepted range has to be tested positively.
INSTANTIATE_TEST_SUITE_P(Values, ThresholdTest,
                         ::testing::Values(ThresholdCase{0.f, true}, ThresholdCase{1.0f, true},
                                           ThresholdCase{1.0001f, false}, ThresholdCase{-0.1f, false},
                                           ThresholdCase{std::numeric_limits<float>::quiet_NaN(), false}));

TEST_F(FaceDetInitTest, DefaultRecordSelectsYoloXFace) {
    const FDParam param;

    ASSERT_TRUE(m_det.Init(param));

    const auto network = OnlyCreated();
    ASSERT_TRUE(network);
    EXPECT_EQ(network->algoType, kFaceDetYoloX);
    EXPECT_TRUE(network->withLogParam);
    EXPECT_EQ(network->initParam->detThreshold, 0.8f);
    EXPECT_THAT(MessagesOf(kInitTag),
                ElementsAre("FaceDet Init start.", "YoloXfaceEngine Init success.", "FaceDet Init end."));
}

TEST_F(FaceDetInitTest, UnknownTypeInRecordIsRefused) {
    FDParam param;
    // Types 0, 1 and 2 are the known ones, so 3 is the first value past them.
    param.algoType = 3;

    EXPECT_FALSE(m_det.Init(param));

    EXPECT_THAT(Errors(), ElementsAre(LogEntry{plog::error, kInitTag, "AlgoType not support: 3"}));
    EXPECT_THAT(Created(), IsEmpty());
}

struct NetworkFailure {
    int32_t algoType;
    const char* message;
};

void PrintTo(const NetworkFailure& c, std::ostream* out) {
    *out << "type " << c.algoType;
}

class NetworkInitFailureTest : public FaceDetInitTest, public ::testing::WithParamInterface<NetworkFailure> {};

TEST_P(NetworkInitFailureTest, FailsWithTheNetworksTextAndRefusesToRun) {
    FakeScript failing;
    failing.initResult = false;
    // The script has to be in place before Init, because that is when the detector creates its
    // network.
    FakeNetworks::Get().Script(GetParam().algoType, failing);
    FDParam param;
    param.algoType = GetParam().algoType;

    EXPECT_FALSE(m_det.Init(param));
    // Two placeholder entries make it visible that a refused run does not touch the caller's list.
    std::vector<_FaceBox> faces(2);
    EXPECT_FALSE(m_det.Process(cv::Mat(8, 8, CV_8UC3), faces));

    // The failed Init logs first and the refused Process may add its own error after it, so
    // front() picks the right one. The network itself was created, and its run count must still be
    // 0.
    EXPECT_EQ(Errors().front(), (LogEntry{plog::error, kInitTag, GetParam().message}));
    EXPECT_EQ(Created().at(0)->runs, 0);
    EXPECT_EQ(faces.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Networks, NetworkInitFailureTest,
                         ::testing::Values(NetworkFailure{0, "RetinafaceEngine Init failed."},
                                           NetworkFailure{1, "YoloV7faceEngine Init failed."},
                                           NetworkFailure{2, "YoloXfaceEngine Init failed."}));

class FaceDetProcessTest : public FaceDetInitTest {
protected:
    void SetUp() override {
        FaceDetInitTest::SetUp();
        FakeScript script;
        _FaceBox face;
        face.x1 = 1.f;
        face.y1 = 2.f;
        face.x2 = 30.f;
        face.y2 = 40.f;
        face.score = 0.9f;
        face.landmarks = {{5.f, 6.f}};
        script.faces = {face};
        // Every type returns the same single face, so the tests can tell which network ran only by
        // its counters, not by the result.
        for (int32_t type = 0; type < 3; ++type)
            FakeNetworks::Get().Script(type, script);
    }
};

TEST_F(FaceDetProcessTest, BeforeAnyInitIsRefusedAndLeavesTheList) {
    // One entry with score 0.5 serves as a marker: both the Mat and the UMat overload must refuse
    // without clearing or changing it.
    std::vector<_FaceBox> faces(1);
    faces[0].score = 0.5f;

    EXPECT_FALSE(m_det.Process(cv::Mat(8, 8, CV_8UC3), faces));
    EXPECT_FALSE(m_det.Process(cv::UMat(8, 8, CV_8UC3), faces));

    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].score, 0.5f);
    EXPECT_THAT(Errors(), Contains(LogEntry{plog::error, "FaceDet::Process", "FaceDet is not initialized."}));
}

TEST_F(FaceDetProcessTest, UninitLeavesTheDetectorUsable) {
    ASSERT_TRUE(m_det.Init(FDParam{}));
    m_det.Uninit();

    // Three stale entries go in and one face comes out, which shows that a successful run replaces
    // the list and does not append to it.
    std::vector<_FaceBox> faces(3);
    ASSERT_TRUE(m_det.Process(cv::Mat(48, 64, CV_8UC3), faces));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].x2, 30.f);
    EXPECT_EQ(faces[0].landmarks.size(), 1u);

    faces.clear();
    ASSERT_TRUE(m_det.Process(cv::UMat(48, 64, CV_8UC3), faces));
    EXPECT_EQ(faces.size(), 1u);

    const auto network = OnlyCreated();
    EXPECT_EQ(network->runs, 2);
    EXPECT_EQ(network->umatRuns, 1);
    // cv::Mat takes rows then columns while cv::Size takes width then height, so the 48 by 64
    // frames appear as Size(64, 48). Of the two runs counted above, one came through the UMat
    // overload.
    EXPECT_THAT(network->frameSizes, ElementsAre(cv::Size(64, 48), cv::Size(64, 48)));
}

TEST_F(FaceDetProcessTest, RunsTheNetworkOfTheLatestSuccessfulInit) {
    ASSERT_TRUE(m_det.Init(FDParam{}));
    FDParam retina;
    retina.algoType = kFaceDetRetinaFace;
    ASSERT_TRUE(m_det.Init(retina));

    std::vector<_FaceBox> faces;
    ASSERT_TRUE(m_det.Process(cv::Mat(8, 8, CV_8UC3), faces));

    const auto created = Created();
    ASSERT_EQ(created.size(), 2u);
    // The first network is still on record after the second Init replaced it, so its zero run
    // count proves that frames go to the latest one alone.
    EXPECT_EQ(created[0]->runs, 0);
    EXPECT_EQ(created[1]->algoType, kFaceDetRetinaFace);
    EXPECT_EQ(created[1]->runs, 1);
}

TEST_F(FaceDetProcessTest, FailedReInitRefusesToRunTheEarlierNetwork) {
    ASSERT_TRUE(m_det.Init(FDParam{}));
    FDParam refused;
    // A threshold of 2 is refused before any network is created, so Created() still holds only the
    // earlier one. That network was initialised well, yet the failed Init must leave the detector
    // refusing to run.
    refused.detThreshold = 2.f;
    ASSERT_FALSE(m_det.Init(refused));

    std::vector<_FaceBox> faces;
    EXPECT_FALSE(m_det.Process(cv::Mat(8, 8, CV_8UC3), faces));
    EXPECT_EQ(Created().at(0)->runs, 0);
}

TEST_F(FaceDetProcessTest, NetworkFailureIsReported) {
    // This replaces the script set in SetUp and lists no faces. After a run that fails in the
    // network the caller's list is empty, unlike a run refused for want of an Init, which leaves
    // it alone.
    FakeScript failing;
    failing.processResult = false;
    FakeNetworks::Get().Script(kFaceDetYoloX, failing);
    ASSERT_TRUE(m_det.Init(FDParam{}));

    std::vector<_FaceBox> faces(1);
    EXPECT_FALSE(m_det.Process(cv::Mat(8, 8, CV_8UC3), faces));
    EXPECT_TRUE(faces.empty());
}

} // namespace
} // namespace face_test
