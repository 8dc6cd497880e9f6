// Loading: where the model is found, what the records refuse, and how dynamic
// inputs are completed from the settings.
#include "onnx_model_writer.h"
#include "ort_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ort_test;
using algo_test::LogEntry;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;

namespace fs = std::filesystem;

// Start of each record for a load that fails inside the session guard. The tests append the exact
// reason, or match only this start when the rest comes from the runtime.
constexpr const char* kSessionFailed = "Failed to init Ort Session: ";

class OrtLoadTest : public OrtTest {
protected:
    // The load's last two records are the reason and "LoadModel failed.".
    void ExpectLoadFailure(const RecordMatcher& reason) {
        // Looking at the end of the log lets a test load several engines: the records of an
        // earlier successful load do not disturb the check. The size is asserted first because
        // size() - 2 is unsigned and would wrap around on a shorter log.
        const auto logged = Logged();
        ASSERT_GE(logged.size(), 2u);
        EXPECT_THAT(logged[logged.size() - 2], reason);
        EXPECT_EQ(logged.back(), (LogEntry{plog::error, kInitTag, "LoadModel failed."}));
    }
};

TEST_F(OrtLoadTest, HalfPrecisionIsRefusedBeforeTheModelIsLookedFor) {
    // The file is absent on purpose. If the path were looked up before the precision, the refusal
    // would name the path instead of fp32.
    auto param = OrtParam(m_dir / "absent.onnx", false);
    param.modelParam.precision = "fp16";
    InferEngineOrt engine;
    EXPECT_FALSE(engine.Init(param));
    // ElementsAre takes the whole log, so a "LoadModel path" record between these three would fail
    // the test.
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, "InferEngineBase::SetOpenCL", "UseOpenCL: false."},
                                      LogEntry{plog::error, kLoadTag, "ORT only support fp32 input."},
                                      LogEntry{plog::error, kInitTag, "LoadModel failed."}));
}

TEST_F(OrtLoadTest, RelativePathIsFoundBelowTheApplicationFolder) {
    fs::create_directories(m_dir / "models");
    fs::copy_file(lumora::standin::kConvIdentity.onnxPath, m_dir / "models" / "ci.onnx");
    // The application folder has to be set before Init, which joins it with the relative path. The
    // copied model lies only below that folder, so a successful load shows that the join took
    // place.
    AlgoConfigs::m_appPath = m_dir.path();
    InferEngineOrt engine;
    ASSERT_TRUE(engine.Init(OrtParam("models/ci.onnx", false)));
    // The record must hold the joined path, not the relative one given in the settings. Contains
    // leaves room for the other records of a successful load.
    EXPECT_THAT(Logged(),
                Contains(LogEntry{plog::info, kLoadTag, "LoadModel path: " + (m_dir / "models" / "ci.onnx").string()}));
}

TEST_F(OrtLoadTest, PathFoundNowhereNamesBothParts) {
    AlgoConfigs::m_appPath = m_dir.path();
    InferEngineOrt engine;
    EXPECT_FALSE(engine.Init(OrtParam("models/absent.onnx", false)));
    // Both parts are logged as they were given, the folder and then the relative path, with a
    // comma and no space between them.
    ExpectLoadFailure(
        Record(plog::error, kLoadTag,
               "APP path or ModelPath does not exists: " + m_dir.path().string() + ",models/absent.onnx"));
}

TEST_F(OrtLoadTest, GarbageBytesFailInsideTheSessionGuard) {
    static constexpr char kGarbage[] = "\x08\xff\xff\x13not a model at all\x00\x7f";
    // The explicit length keeps the zero byte near the end: the array has 24 bytes plus the
    // terminator that sizeof counts. Built from the pointer alone, the string would stop after 22
    // bytes.
    const auto path = WriteModel(m_dir, "garbage.onnx", std::string(kGarbage, sizeof kGarbage - 1));
    InferEngineOrt engine;
    EXPECT_FALSE(engine.Init(OrtParam(path, false)));
    ExpectLoadFailure(Record(plog::error, kLoadTag, StartsWith(kSessionFailed)));
    // A failed Init must leave an engine that refuses frames by returning false instead of running
    // without a session.
    EXPECT_FALSE(engine.Process(PatternFrame(64, 64)));
}

// The label serves as the suffix of the test's name, where gtest takes only letters, digits and
// underscores, so it must stay one word and be unique within the suite.
struct ArchiveCase {
    const char* label;
    const char* path;
    const char* modelName;
};

// gtest finds PrintTo through the argument's namespace, so it has to stay beside the struct.
// Without it a failure would show the raw bytes of the case.
void PrintTo(const ArchiveCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class OrtArchiveLoadTest : public OrtLoadTest, public testing::WithParamInterface<ArchiveCase> {};

// Whatever keeps the model entry from being found gives the same record.
TEST_P(OrtArchiveLoadTest, MissingModelEntryFailsTheLoad) {
    InferEngineOrt engine;
    // The model name selects the entry in the archive, so it is set before Init opens the file.
    engine.SetModelName(GetParam().modelName);
    EXPECT_FALSE(engine.Init(OrtParam(GetParam().path, true)));
    ExpectLoadFailure(Record(plog::error, kLoadTag, "Dencrypt error for model."));
}

// The first two cases open a real archive with a wrong and an empty name. The third gives the
// right name but a plain ONNX file where an archive is expected.
INSTANTIATE_TEST_SUITE_P(Archives, OrtArchiveLoadTest,
                         testing::Values(ArchiveCase{"OtherModelName", lumora::standin::kConvIdentity.archivePath,
                                                     "two_inputs"},
                                         ArchiveCase{"NoModelName", lumora::standin::kConvIdentity.archivePath, ""},
                                         ArchiveCase{"PlainFileTakenForAnArchive",
                                                     lumora::standin::kConvIdentity.onnxPath, "conv_identity"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OrtLoadTest, WrongArchivePasswordShowsAsAMissingEntry) {
    tqlu::security::setArchivePassword("not the password");
    InferEngineOrt engine;
    // Archive and model name are both right here, so the password alone makes the load fail.
    engine.SetModelName(lumora::standin::kConvIdentity.name);
    EXPECT_FALSE(engine.Init(OrtParam(lumora::standin::kConvIdentity.archivePath, true)));
    ExpectLoadFailure(Record(plog::error, kLoadTag, "Dencrypt error for model."));
}

struct VitisCase {
    const char* label;
    bool fromArchive;
};

void PrintTo(const VitisCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class OrtVitisLoadTest : public OrtLoadTest, public testing::WithParamInterface<VitisCase> {};

// The runtime here has no Vitis AI provider: the load stops before any cache file
// is written, archive or not.
TEST_P(OrtVitisLoadTest, AbsentProviderFailsBeforeTheCacheIsTouched) {
    const auto& model = lumora::standin::kConvIdentity;
    auto param = OrtParam(GetParam().fromArchive ? model.archivePath : model.onnxPath, GetParam().fromArchive);
    // This value makes the load ask for the Vitis AI provider, as the expected reason shows.
    param.ortType = 2;
    param.ortCachePath = m_dir / "cache" / "ort";
    InferEngineOrt engine;
    engine.SetModelName(model.name);
    EXPECT_FALSE(engine.Init(param));
    ExpectLoadFailure(Record(plog::error, kLoadTag,
                             std::string(kSessionFailed) + "The Vitis-AI execution provider is not available."));
    // The parent of the configured cache path is checked, so even a folder created ahead of the
    // session would be noticed.
    EXPECT_FALSE(fs::exists(m_dir / "cache"));
    EXPECT_FALSE(engine.Process(PatternFrame(640, 352)));
}

INSTANTIATE_TEST_SUITE_P(Sources, OrtVitisLoadTest,
                         testing::Values(VitisCase{"Archive", true}, VitisCase{"PlainFile", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The shapes are keyed by input name, and the reason is only the part of the record that follows
// kSessionFailed.
struct DynamicCase {
    const char* label;
    std::map<std::string, std::vector<int32_t>> shapes;
    const char* reason;
};

void PrintTo(const DynamicCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class OrtDynamicSettingsTest : public OrtLoadTest, public testing::WithParamInterface<DynamicCase> {};

TEST_P(OrtDynamicSettingsTest, ContradictorySettingsFailTheLoad) {
    auto param = OrtParam(lumora::standin::kDynamicInput.onnxPath, false);
    param.modelParam.dynamicShapes = GetParam().shapes;
    InferEngineOrt engine;
    EXPECT_FALSE(engine.Init(param));
    ExpectLoadFailure(Record(plog::error, kLoadTag, std::string(kSessionFailed) + GetParam().reason));
    // The frame has the 640 x 352 size named in most of the settings, so the refusal comes from
    // the failed load and not from an odd frame.
    EXPECT_FALSE(engine.Process(PatternFrame(640, 352)));
}

// Each case breaks one rule: the input's name, its rank, its fixed channel count of 3, or a
// positive size. In the last one every dimension is positive, but INT_MAX * 3 * INT_MAX is about
// 1.4e19, beyond the int64_t limit of about 9.2e18, so the product has to be checked as well.
INSTANTIATE_TEST_SUITE_P(
    Settings, OrtDynamicSettingsTest,
    testing::Values(
        DynamicCase{"Missing", {{"other", {1, 3, 352, 640}}}, "Can not find dynamic input info: images"},
        DynamicCase{
            "OtherRank", {{"images", {1, 3, 352}}}, "The dynamic input's shape does not macth the model's: images"},
        DynamicCase{"FixedDimensionContradicted",
                    {{"images", {1, 4, 352, 640}}},
                    "The model input has a fixed dimension, but the input dynamic information does not match it."},
        DynamicCase{"ZeroSize", {{"images", {1, 3, 0, 640}}}, "The dynamic input's shape is not a valid size: images"},
        DynamicCase{
            "NegativeSize", {{"images", {-1, 3, 352, 640}}}, "The dynamic input's shape is not a valid size: images"},
        DynamicCase{"Overflowing",
                    {{"images", {INT_MAX, 3, INT_MAX, INT_MAX}}},
                    "The dynamic input's shape is not a valid size: images"}),
    [](const auto& info) { return std::string(info.param.label); });

// Inputs in model order: fixed a, dynamic b, fixed c.
std::string FixedDynamicFixedModel() {
    // A string in place of a number names a dimension left open. Input b and output yb share "N",
    // so a size set for b also settles yb.
    return IdentityModel(
        {{"a", {int64_t{1}, int64_t{2}}}, {"b", {std::string("N"), int64_t{3}}}, {"c", {int64_t{1}, int64_t{4}}}},
        {{"ya", {int64_t{1}, int64_t{2}}}, {"yb", {std::string("N"), int64_t{3}}}, {"yc", {int64_t{1}, int64_t{4}}}});
}

TEST_F(OrtLoadTest, InputsAfterTheFirstDynamicOneNeedSettingsToo) {
    auto param = OrtParam(WriteModel(m_dir, "fdf.onnx", FixedDynamicFixedModel()), false);
    // Input a may be left out because it comes before the first dynamic input. Input c is fixed
    // too but follows b, so it needs an entry, and that entry repeats the model's own shape.
    param.modelParam.dynamicShapes = {{"b", {5, 3}}, {"c", {1, 4}}};
    InspectableOrt engine;
    ASSERT_TRUE(engine.Init(param));
    EXPECT_EQ(engine.m_inputShapes, (std::vector<std::vector<int64_t>>{{1, 2}, {5, 3}, {1, 4}}));
    // Sizes are the products of the shapes: 1 * 2 = 2, 5 * 3 = 15 and 1 * 4 = 4.
    EXPECT_EQ(engine.m_inputSizes, (std::vector<int64_t>{2, 15, 4}));
    EXPECT_EQ(engine.m_outputShapes, (std::vector<std::vector<int64_t>>{{1, 2}, {5, 3}, {1, 4}}));
    EXPECT_EQ(engine.m_outputSizes, (std::vector<int64_t>{2, 15, 4}));

    param.modelParam.dynamicShapes.erase("c");
    // A new engine is used so that nothing from the first load can stand in for the removed entry.
    InferEngineOrt withoutC;
    EXPECT_FALSE(withoutC.Init(param));
    ExpectLoadFailure(
        Record(plog::error, kLoadTag, std::string(kSessionFailed) + "Can not find dynamic input info: c"));
}

TEST_F(OrtLoadTest, DynamicOutputOfFixedInputsIsReportedAsUnknown) {
    // Resize by scales given at run time: the output size is known only then.
    const auto model = Model({{"x", {int64_t{1}, int64_t{1}, int64_t{2}, int64_t{2}}}, {"scales", {int64_t{4}}}},
                             {{"y", {int64_t{1}, int64_t{1}, std::string("H"), std::string("W")}}},
                             {{"Resize", {"x", "roi", "scales"}, {"y"}}}, {{"roi"}});
    InspectableOrt engine;
    // No dynamic shapes are given, since both inputs are fixed. The load must accept an open
    // output size all the same.
    ASSERT_TRUE(engine.Init(OrtParam(WriteModel(m_dir, "resize.onnx", model), false)));
    EXPECT_THAT(engine.GetOutputNameWithShapes(), ElementsAre(Pair("y", std::vector<int64_t>{1, 1, -1, -1})));
    // An unknown size is marked by -1 and is not the plain product, which would be 1 * 1 * -1 * -1
    // = 1 and look like a valid count.
    EXPECT_EQ(engine.m_outputSizes, std::vector<int64_t>{-1});
    EXPECT_THAT(Logged(), Contains(LogEntry{plog::info, "InferEngineOrt::GetOutputInfos",
                                            "output name: y, output shape: {1, 1, -1, -1}"}));
}

} // namespace
