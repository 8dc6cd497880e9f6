#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "dnn_log_matchers.h"
#include "dnn_test_support.h"
#include "tqalgo/algo_configs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using dnn_test::InspectableDnn;
using dnn_test::Record;
using dnn_test::RecordMatcher;
using lumora::standin::kConvIdentity;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kOpenCLTag = "InferEngineBase::SetOpenCL";
constexpr const char* kInitTag = "InferEngineDnn::Init";
constexpr const char* kLoadTag = "InferEngineDnn::LoadModel";

std::string PathText(const std::filesystem::path& path) {
    return path.generic_string();
}

class DnnLoadTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        dnn_test::UseStandinArchivePassword();
        m_savedAppPath = AlgoConfigs::m_appPath.get();
        algo_test::WriteText(m_dir / "garbage.onnx", "this is not a model");
    }
    void TearDown() override { AlgoConfigs::m_appPath = m_savedAppPath; }

    // Init with the record; expects the loading records between the OpenCL note and
    // Init's own verdict.
    void ExpectInit(const _InferenceParam& param, const std::string& modelName, bool loads,
                    std::vector<RecordMatcher> loadRecords) {
        m_engine.SetModelName(modelName);
        EXPECT_EQ(m_engine.Init(param), loads);
        std::vector<RecordMatcher> expected{Record(plog::info, kOpenCLTag, "UseOpenCL: false.")};
        expected.insert(expected.end(), loadRecords.begin(), loadRecords.end());
        if (loads) {
            expected.push_back(Record(plog::info, kInitTag, "LoadModel success."));
            expected.push_back(Record(plog::info, kInitTag, "SetPreprocessParam success."));
        } else {
            expected.push_back(Record(plog::error, kInitTag, "LoadModel failed."));
        }
        EXPECT_THAT(Logged(), ElementsAreArray(expected));
    }

    algo_test::TempDir m_dir;
    InspectableDnn m_engine;
    std::filesystem::path m_savedAppPath;
};

TEST_F(DnnLoadTest, PlainFileLoadsWithoutTouchingTheTables) {
    ExpectInit(dnn_test::PlainRecord(kConvIdentity), "", true,
               {Record(plog::info, kLoadTag, ("LoadModel path: " + PathText(kConvIdentity.onnxPath)).c_str())});
    // The inputs come from the caller and the outputs from them, later.
    EXPECT_THAT(m_engine.m_inputNames, IsEmpty());
    EXPECT_THAT(m_engine.m_inputShapes, IsEmpty());
    EXPECT_THAT(m_engine.m_outputNames, IsEmpty());
    EXPECT_THAT(m_engine.m_outputShapes, IsEmpty());
    EXPECT_THAT(m_engine.GetInferResults(), IsEmpty());
}

TEST_F(DnnLoadTest, ArchiveEntryOfTheModelNameLoads) {
    ExpectInit(dnn_test::ArchiveRecord(kConvIdentity), kConvIdentity.name, true,
               {Record(plog::info, kLoadTag, ("LoadModel path: " + PathText(kConvIdentity.archivePath)).c_str())});
}

TEST_F(DnnLoadTest, RelativePathIsFoundBelowTheApplicationFolder) {
    const std::filesystem::path relative = "dnn_relative_model_test/conv_identity.onnx";
    ASSERT_FALSE(std::filesystem::exists(relative)) << "the working folder must not hold the model";
    std::filesystem::create_directories((m_dir / relative).parent_path());
    std::filesystem::copy_file(kConvIdentity.onnxPath, m_dir / relative);
    AlgoConfigs::m_appPath = m_dir.path();

    ExpectInit(dnn_test::ModelRecord(relative, false), "", true,
               {Record(plog::info, kLoadTag, ("LoadModel path: " + PathText(m_dir.path() / relative)).c_str())});
}

TEST_F(DnnLoadTest, PathFoundNowhereNamesBothParts) {
    AlgoConfigs::m_appPath = m_dir.path();
    ExpectInit(
        dnn_test::ModelRecord("models/missing.onnx", false), "", false,
        {Record(
            plog::error, kLoadTag,
            ("APP path or ModelPath does not exists: " + PathText(m_dir.path()) + ",models/missing.onnx").c_str())});
}

TEST_F(DnnLoadTest, HalfPrecisionIsRefusedBeforeAnythingIsRead) {
    auto param = dnn_test::PlainRecord(kConvIdentity);
    param.modelParam.precision = "fp16";
    ExpectInit(param, "", false, {Record(plog::error, kLoadTag, "DNN only support fp32 input.")});
}

struct BadModelCase {
    const char* name;
    const char* file; // below the test folder, or null for the stand-in archive
    bool encrypted;
    const char* modelName;
    testing::Matcher<const std::string&> error;
};

void PrintTo(const BadModelCase& c, std::ostream* out) {
    *out << c.name;
}

class DnnBadModelTest : public DnnLoadTest, public testing::WithParamInterface<BadModelCase> {};

TEST_P(DnnBadModelTest, FailsWithItsReason) {
    const auto& c = GetParam();
    const std::filesystem::path path = c.file ? m_dir / c.file : std::filesystem::path(kConvIdentity.archivePath);
    ExpectInit(dnn_test::ModelRecord(path, c.encrypted), c.modelName, false,
               {Record(plog::info, kLoadTag, ("LoadModel path: " + PathText(path)).c_str()),
                Record(plog::error, kLoadTag, c.error)});
}

INSTANTIATE_TEST_SUITE_P(Cases, DnnBadModelTest,
                         testing::Values(
                             // The archive unpacks, but holds no entry for this model name.
                             BadModelCase{"ArchiveWithoutTheEntry", nullptr, true, "face_det", "Dencrypt model error."},
                             // A file that does not unpack looks the same: the entry is missing.
                             BadModelCase{"NotAnArchive", "garbage.onnx", true, "garbage", "Dencrypt model error."},
                             BadModelCase{"NotAModel", "garbage.onnx", false, "",
                                          StartsWith("readNetFromONNX failed: ")}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
