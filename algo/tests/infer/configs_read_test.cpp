#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "infer/configs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using algo_test::LogEntry;
using algo_test::TempDir;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kModel = "FaceDetModelParam";
constexpr const char* kReadTag = "Configs::ReadInferParam";
constexpr const char* kDynamicTag = "Configs::ReadDynamicParam";

struct Setting {
    std::string section;
    std::string key;
    std::string value;
};

// A complete file whose values all differ from the record's defaults.
std::vector<Setting> CompleteSettings() {
    return {
        {"OpenCLParam", "useOpenCL", "1"},
        {"OpenCLParam", "clDeviceID", "3"},
        {kModel, "modelPath", "models/face.bin"},
        {kModel, "precision", "fp16"},
        {kModel, "isEncrypted", "0"},
        {kModel, "colorType", "2"},
        {kModel, "scaleType", "3"},
        {kModel, "isScale255", "0"},
        {kModel, "means", "104 117 123"},
        {kModel, "stds", "0.5 0.25 2"},
        {kModel, "dynamicNames", "images"},
        {kModel, "dynamicShapes", "1 3 352 640"},
        {"InferenceType", "inferenceType", "2"},
        {"OpenCVDNNParam", "isDnnOpenCL", "1"},
        {"OpenVinoParam", "vinoDy", "1"},
        {"OpenVinoParam", "vinoDeviceID", "1"},
        {"OpenVinoParam", "isOnnxFormat", "1"},
        {"OpenVinoParam", "vinoXmlPath", "vino/model.xml"},
        {"OpenVinoParam", "vinoBinPath", "vino/model.bin"},
        {"OpenVinoParam", "vinoCachePath", "cache/vino"},
        {"OpenVinoParam", "customLibPath", "lib/libHoughops.so"},
        {"OnnxRuntimeParam", "ortThreads", "4"},
        {"OnnxRuntimeParam", "ortType", "1"},
        {"OnnxRuntimeParam", "dmlDeviceID", "2"},
        {"OnnxRuntimeParam", "ortCachePath", "cache/ort"},
        {"TensorRTParam", "trtDy", "1"},
        {"TensorRTParam", "trtModelPath", "cache/trt"},
    };
}

std::string IniText(const std::vector<Setting>& settings) {
    std::string text;
    for (const auto& s : settings)
        text += "[" + s.section + "]\n" + s.key + " = " + s.value + "\n";
    return text;
}

std::vector<Setting> Without(const std::string& key) {
    auto settings = CompleteSettings();
    std::erase_if(settings, [&](const Setting& s) { return s.key == key; });
    return settings;
}

std::vector<Setting> With(const std::string& key, const std::string& value) {
    auto settings = CompleteSettings();
    for (auto& s : settings)
        if (s.key == key)
            s.value = value;
    return settings;
}

class ConfigsRead : public algo_test::LoggedTest {
protected:
    bool Read(const std::vector<Setting>& settings, const std::string& extra = "") {
        algo_test::WriteText(m_file, IniText(settings) + extra);
        Configs configs(m_file, kModel);
        return configs.ReadInferParam(m_param);
    }

    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "cpu.ini";
    _InferenceParam m_param;
};

TEST_F(ConfigsRead, CompleteFileFillsEveryField) {
    m_param.vinoParam.isOnnxFormat = false;
    ASSERT_TRUE(Read(CompleteSettings()));
    EXPECT_THAT(Logged(), IsEmpty());

    EXPECT_TRUE(m_param.useOpenCL);
    EXPECT_EQ(m_param.clDeviceID, 3);
    const InferModelParam& model = m_param.modelParam;
    EXPECT_EQ(model.modelPath, "models/face.bin");
    EXPECT_EQ(model.precision, "fp16");
    EXPECT_FALSE(model.isEncrypted);
    EXPECT_EQ(model.colorType, 2);
    EXPECT_EQ(model.scaleType, 3);
    EXPECT_FALSE(model.isScale255);
    EXPECT_THAT(model.means, ElementsAre(104.f, 117.f, 123.f));
    EXPECT_THAT(model.stds, ElementsAre(0.5f, 0.25f, 2.f));
    EXPECT_EQ(model.dynamicShapes, (std::map<std::string, std::vector<int32_t>>{{"images", {1, 3, 352, 640}}}));
    EXPECT_EQ(m_param.inferenceType, 2);
    EXPECT_TRUE(m_param.isDnnOpenCL);
    EXPECT_TRUE(m_param.vinoParam.vinoDy);
    EXPECT_EQ(m_param.vinoParam.vinoDeviceID, 1);
    EXPECT_TRUE(m_param.vinoParam.isOnnxFormat);
    EXPECT_EQ(m_param.vinoParam.vinoXmlPath, "vino/model.xml");
    EXPECT_EQ(m_param.vinoParam.vinoBinPath, "vino/model.bin");
    EXPECT_EQ(m_param.vinoParam.vinoCachePath, "cache/vino");
    EXPECT_EQ(m_param.vinoParam.customLibPath, "lib/libHoughops.so");
    EXPECT_EQ(m_param.ortThreads, 4);
    EXPECT_EQ(m_param.ortType, 1);
    EXPECT_EQ(m_param.dmlDeviceID, 2);
    EXPECT_EQ(m_param.ortCachePath, "cache/ort");
    EXPECT_TRUE(m_param.trtDy);
    EXPECT_EQ(m_param.trtModelPath, "cache/trt");
}

TEST_F(ConfigsRead, MissingFileFailsSilently) {
    Configs configs(m_dir / "absent.ini", kModel);
    EXPECT_FALSE(configs.ReadInferParam(m_param));
    EXPECT_THAT(Logged(), IsEmpty());
}

struct MissingKeyCase {
    const char* section;
    const char* key;
};

class ConfigsMissingKey : public ConfigsRead, public testing::WithParamInterface<MissingKeyCase> {};

TEST_P(ConfigsMissingKey, WarnsAndFails) {
    const auto& c = GetParam();
    EXPECT_FALSE(Read(Without(c.key)));
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::warning, kReadTag,
                                               std::string("Read ") + c.section + ": " + c.key + " param failed."}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMandatoryKey, ConfigsMissingKey,
    testing::Values(MissingKeyCase{"OpenCLParam", "useOpenCL"}, MissingKeyCase{"OpenCLParam", "clDeviceID"},
                    MissingKeyCase{kModel, "modelPath"}, MissingKeyCase{kModel, "isEncrypted"},
                    MissingKeyCase{kModel, "colorType"}, MissingKeyCase{kModel, "scaleType"},
                    MissingKeyCase{kModel, "isScale255"}, MissingKeyCase{kModel, "means"},
                    MissingKeyCase{kModel, "stds"}, MissingKeyCase{"InferenceType", "inferenceType"},
                    MissingKeyCase{"OpenCVDNNParam", "isDnnOpenCL"}, MissingKeyCase{"OpenVinoParam", "vinoDy"},
                    MissingKeyCase{"OpenVinoParam", "vinoDeviceID"}, MissingKeyCase{"OpenVinoParam", "vinoXmlPath"},
                    MissingKeyCase{"OpenVinoParam", "vinoBinPath"}, MissingKeyCase{"OpenVinoParam", "vinoCachePath"},
                    MissingKeyCase{"OpenVinoParam", "customLibPath"}, MissingKeyCase{"OnnxRuntimeParam", "ortThreads"},
                    MissingKeyCase{"OnnxRuntimeParam", "ortType"}, MissingKeyCase{"OnnxRuntimeParam", "dmlDeviceID"},
                    MissingKeyCase{"OnnxRuntimeParam", "ortCachePath"}, MissingKeyCase{"TensorRTParam", "trtDy"},
                    MissingKeyCase{"TensorRTParam", "trtModelPath"}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(ConfigsRead, FailureKeepsWhatWasReadBefore) {
    EXPECT_FALSE(Read(Without("vinoDy")));
    EXPECT_EQ(m_param.clDeviceID, 3);
    EXPECT_EQ(m_param.inferenceType, 2);
    EXPECT_TRUE(m_param.isDnnOpenCL);
    EXPECT_EQ(m_param.vinoParam.vinoDeviceID, 0); // after the failed key: untouched
    EXPECT_EQ(m_param.ortThreads, 1);
}

TEST_F(ConfigsRead, MissingPrecisionWarnsAndKeepsTheRecordsValue) {
    EXPECT_TRUE(Read(Without("precision")));
    EXPECT_EQ(m_param.modelParam.precision, "fp32");
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::warning, kReadTag, "Read FaceDetModelParam: precision param failed."}));
}

TEST_F(ConfigsRead, OptionalKeysMayBeMissing) {
    m_param.vinoParam.isOnnxFormat = true;
    auto settings = Without("isOnnxFormat");
    std::erase_if(settings, [](const Setting& s) { return s.key == "dynamicNames" || s.key == "dynamicShapes"; });
    EXPECT_TRUE(Read(settings));
    EXPECT_TRUE(m_param.vinoParam.isOnnxFormat);
    EXPECT_TRUE(m_param.modelParam.dynamicShapes.empty());
    EXPECT_THAT(Logged(), IsEmpty());
}

struct CodeCase {
    const char* key;
    const char* value;
    bool accepted;
    const char* warning;
};

class ConfigsCodeRange : public ConfigsRead, public testing::WithParamInterface<CodeCase> {};

TEST_P(ConfigsCodeRange, AcceptsOneToThree) {
    const auto& c = GetParam();
    EXPECT_EQ(Read(With(c.key, c.value)), c.accepted);
    if (c.accepted) {
        EXPECT_THAT(Logged(), IsEmpty());
        const int32_t stored =
            std::string(c.key) == "colorType" ? m_param.modelParam.colorType : m_param.modelParam.scaleType;
        EXPECT_EQ(stored, std::stoi(c.value));
    } else {
        EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::warning, kReadTag, c.warning}));
        EXPECT_EQ(m_param.modelParam.scaleType, 1); // read after the colour type: untouched either way
        if (std::string(c.key) == "colorType") {
            EXPECT_EQ(m_param.modelParam.colorType, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigsCodeRange,
    testing::Values(CodeCase{"colorType", "0", false, "ColorType is not supported: 0. support(0,4)."},
                    CodeCase{"colorType", "4", false, "ColorType is not supported: 4. support(0,4)."},
                    CodeCase{"colorType", "1", true, nullptr}, CodeCase{"colorType", "3", true, nullptr},
                    CodeCase{"scaleType", "-2", false, "ScaleType is not supported: -2. support(0,4)."},
                    CodeCase{"scaleType", "7", false, "ScaleType is not supported: 7. support(0,4)."},
                    CodeCase{"scaleType", "2", true, nullptr}));

TEST_F(ConfigsRead, MeansAndStdsMustHoldThreeValues) {
    EXPECT_FALSE(Read(With("means", "0.5 0.5")));
    EXPECT_TRUE(m_param.modelParam.means.empty());
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kReadTag, "Means size is not 3."}));

    algo_test::TestLog().clear();
    EXPECT_FALSE(Read(With("stds", "1 1 1 1")));
    EXPECT_TRUE(m_param.modelParam.stds.empty());
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kReadTag, "Stds size is not 3."}));
}

struct DynamicCase {
    const char* name;
    const char* names;  // null: key absent
    const char* shapes; // null: key absent
    bool accepted;
    std::map<std::string, std::vector<int32_t>> expected; // with the entry "kept" present before the read
};

class ConfigsDynamic : public ConfigsRead, public testing::WithParamInterface<DynamicCase> {};

TEST_P(ConfigsDynamic, NamesPairWithShapes) {
    const auto& c = GetParam();
    auto settings = CompleteSettings();
    std::erase_if(settings, [](const Setting& s) { return s.key == "dynamicNames" || s.key == "dynamicShapes"; });
    if (c.names)
        settings.push_back({kModel, "dynamicNames", c.names});
    if (c.shapes)
        settings.push_back({kModel, "dynamicShapes", c.shapes});
    m_param.modelParam.dynamicShapes = {{"kept", {7}}, {"a", {9}}};

    EXPECT_EQ(Read(settings), c.accepted);
    EXPECT_EQ(m_param.modelParam.dynamicShapes, c.expected);
    if (c.accepted)
        EXPECT_THAT(Logged(), IsEmpty());
    else
        EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kDynamicTag, "DyNames does not match dyShapes."}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigsDynamic,
    testing::Values(
        DynamicCase{
            "OneShape", "images", "1 3 352 640", true, {{"kept", {7}}, {"a", {9}}, {"images", {1, 3, 352, 640}}}},
        DynamicCase{"TwoShapesReplaceAnEqualName",
                    "a b",
                    "1 3 8 8 || 1 1 4 4",
                    true,
                    {{"kept", {7}}, {"a", {1, 3, 8, 8}}, {"b", {1, 1, 4, 4}}}},
        DynamicCase{"TrailingSeparatorAddsAnEmptyShape", "a", "1 3 8 8 ||", false, {{"kept", {7}}, {"a", {9}}}},
        DynamicCase{"NamesWithoutShapes", "a", nullptr, false, {{"kept", {7}}, {"a", {9}}}},
        DynamicCase{"ShapesWithoutNames", nullptr, "1 3 8 8", false, {{"kept", {7}}, {"a", {9}}}},
        DynamicCase{"NeitherKey", nullptr, nullptr, true, {{"kept", {7}}, {"a", {9}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigsRead, ModelSectionOverridesTheSharedSections) {
    auto settings = With("inferenceType", "0");
    settings.push_back({kModel, "inferType", "2"});
    settings.push_back({kModel, "ortType", "2"});
    settings.push_back({kModel, "dmlDeviceID", "5"});
    settings.push_back({kModel, "vinoDeviceID", "2"});
    ASSERT_TRUE(Read(settings));
    EXPECT_EQ(m_param.inferenceType, 2);
    EXPECT_EQ(m_param.ortType, 2);
    EXPECT_EQ(m_param.dmlDeviceID, 5);
    EXPECT_EQ(m_param.vinoParam.vinoDeviceID, 2);
}

TEST_F(ConfigsRead, OverridesOfAnotherModelSectionDoNotApply) {
    auto settings = With("inferenceType", "0");
    settings.push_back({"FaceAlignModelParam", "inferType", "2"});
    ASSERT_TRUE(Read(settings));
    EXPECT_EQ(m_param.inferenceType, 0);
}

TEST_F(ConfigsRead, UnparsableFileThrowsTheIniMessage) {
    algo_test::WriteText(m_file, "\xEF\xBB\xBF[OpenCLParam]\nuseOpenCL = 1\n");
    Configs configs(m_file, kModel);
    EXPECT_THROW(configs.ReadInferParam(m_param), std::string);
}

} // namespace
