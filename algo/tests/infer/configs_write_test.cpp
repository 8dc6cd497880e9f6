#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "infer/b_inference_engine.h"
#include "infer/configs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using algo_test::LogEntry;
using algo_test::ReadText;
using algo_test::TempDir;
using algo_test::WriteText;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kModel = "FaceDetModelParam";

// The app directory of these tests holds no library file, so the stamp is empty.
constexpr const char* kDefaultRecordText = R"(
[FaceDetModelParam]
colorType = 1
dynamicNames =
dynamicShapes =
isEncrypted = 1
isScale255 = 1
means = 0 0 0
modelPath = 
precision = fp32
scaleType = 1
stds = 1 1 1

[Global]
version = 

[InferenceType]
inferenceType = 0

[OnnxRuntimeParam]
dmlDeviceID = 0
ortCachePath = ortCache
ortThreads = 1
ortType = 0

[OpenCLParam]
clDeviceID = 1
useOpenCL = 0

[OpenCVDNNParam]
isDnnOpenCL = 0

[OpenVinoParam]
customLibPath = 
vinoBinPath = 
vinoCachePath = 
vinoDeviceID = 0
vinoDy = 0
vinoXmlPath = 

[TensorRTParam]
trtDy = 0
trtModelPath = 
)";

_InferenceParam FilledRecord(const TempDir& dir) {
    _InferenceParam param;
    param.useOpenCL = true;
    param.clDeviceID = 4;
    param.modelParam.modelPath = dir.path() / "models" / "visage été" / "yoloxface.bin";
    param.modelParam.precision = "fp16";
    param.modelParam.isEncrypted = false;
    param.modelParam.colorType = 3;
    param.modelParam.scaleType = 2;
    param.modelParam.isScale255 = false;
    param.modelParam.means = {0.485f, 0.456f, 0.406f};
    param.modelParam.stds = {4.3668f, 4.4643f, 4.4444f};
    param.modelParam.dynamicShapes = {{"images", {1, 3, 352, 640}}, {"state", {1, 16, 45, 80}}};
    param.isDnnOpenCL = true;
    param.vinoParam.vinoDy = true;
    param.vinoParam.vinoDeviceID = 2;
    param.vinoParam.vinoXmlPath = "vino/model.xml";
    param.vinoParam.vinoBinPath = "vino/model.bin";
    param.vinoParam.vinoCachePath = dir.path() / "cache" / "vino";
    param.vinoParam.customLibPath = "libHoughops.so";
    param.ortThreads = 4;
    param.ortType = 2;
    param.dmlDeviceID = 1;
    param.ortCachePath = dir.path() / "cache" / "ort";
    param.trtDy = true;
    param.trtModelPath = dir.path() / "cache" / "trt";
    param.inferenceType = 2;
    return param;
}

void ExpectSameStoredFields(const _InferenceParam& read, const _InferenceParam& written) {
    EXPECT_EQ(read.useOpenCL, written.useOpenCL);
    EXPECT_EQ(read.clDeviceID, written.clDeviceID);
    const InferModelParam& r = read.modelParam;
    const InferModelParam& w = written.modelParam;
    EXPECT_EQ(r.modelPath, w.modelPath);
    EXPECT_EQ(r.precision, w.precision);
    EXPECT_EQ(r.isEncrypted, w.isEncrypted);
    EXPECT_EQ(r.colorType, w.colorType);
    EXPECT_EQ(r.scaleType, w.scaleType);
    EXPECT_EQ(r.isScale255, w.isScale255);
    ASSERT_EQ(r.means.size(), 3u);
    ASSERT_EQ(r.stds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.means[i], w.means[i], 1e-5);
        EXPECT_NEAR(r.stds[i], w.stds[i], 1e-4);
    }
    EXPECT_EQ(r.dynamicShapes, w.dynamicShapes);
    EXPECT_EQ(read.isDnnOpenCL, written.isDnnOpenCL);
    EXPECT_EQ(read.vinoParam.vinoDy, written.vinoParam.vinoDy);
    EXPECT_EQ(read.vinoParam.vinoDeviceID, written.vinoParam.vinoDeviceID);
    EXPECT_EQ(read.vinoParam.vinoXmlPath, written.vinoParam.vinoXmlPath);
    EXPECT_EQ(read.vinoParam.vinoBinPath, written.vinoParam.vinoBinPath);
    EXPECT_EQ(read.vinoParam.vinoCachePath, written.vinoParam.vinoCachePath);
    EXPECT_EQ(read.vinoParam.customLibPath, written.vinoParam.customLibPath);
    EXPECT_EQ(read.ortThreads, written.ortThreads);
    EXPECT_EQ(read.ortType, written.ortType);
    EXPECT_EQ(read.dmlDeviceID, written.dmlDeviceID);
    EXPECT_EQ(read.ortCachePath, written.ortCachePath);
    EXPECT_EQ(read.trtDy, written.trtDy);
    EXPECT_EQ(read.trtModelPath, written.trtModelPath);
    EXPECT_EQ(read.inferenceType, written.inferenceType);
}

class ConfigsWrite : public algo_test::LoggedTest {
protected:
    bool Write(const _InferenceParam& param, const std::string& section = kModel) {
        return BInferenceEngine::WriteInferConfig(m_dir.path(), m_file, section, param);
    }

    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "cpu.ini";
};

TEST_F(ConfigsWrite, DefaultRecordIntoANewFile) {
    ASSERT_TRUE(Write(_InferenceParam()));
    EXPECT_EQ(ReadText(m_file), kDefaultRecordText);
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(ConfigsWrite, FilledRecordText) {
    const _InferenceParam param = FilledRecord(m_dir);
    ASSERT_TRUE(Write(param));
    const std::string dir = m_dir.path().string();
    const std::string expected = "\n[FaceDetModelParam]\n"
                                 "colorType = 3\n"
                                 "dynamicNames = images state\n"
                                 "dynamicShapes = 1 3 352 640 || 1 16 45 80\n"
                                 "isEncrypted = 0\n"
                                 "isScale255 = 0\n"
                                 "means = 0.485 0.456 0.406\n"
                                 "modelPath = \"" +
                                 dir + "/models/visage été/yoloxface.bin\"\n" +
                                 "precision = fp16\n"
                                 "scaleType = 2\n"
                                 "stds = 4.3668 4.4643 4.4444\n"
                                 "\n[Global]\nversion = \n"
                                 "\n[InferenceType]\ninferenceType = 2\n"
                                 "\n[OnnxRuntimeParam]\n"
                                 "dmlDeviceID = 1\n"
                                 "ortCachePath = " +
                                 dir + "/cache/ort\n" +
                                 "ortThreads = 4\n"
                                 "ortType = 2\n"
                                 "\n[OpenCLParam]\nclDeviceID = 4\nuseOpenCL = 1\n"
                                 "\n[OpenCVDNNParam]\nisDnnOpenCL = 1\n"
                                 "\n[OpenVinoParam]\n"
                                 "customLibPath = libHoughops.so\n"
                                 "vinoBinPath = vino/model.bin\n"
                                 "vinoCachePath = " +
                                 dir + "/cache/vino\n" +
                                 "vinoDeviceID = 2\n"
                                 "vinoDy = 1\n"
                                 "vinoXmlPath = vino/model.xml\n"
                                 "\n[TensorRTParam]\n"
                                 "trtDy = 1\n"
                                 "trtModelPath = " +
                                 dir + "/cache/trt\n";
    EXPECT_EQ(ReadText(m_file), expected);
}

TEST_F(ConfigsWrite, ReadBackGivesTheWrittenRecord) {
    _InferenceParam written = FilledRecord(m_dir);
    written.vinoParam.isOnnxFormat = true; // not stored
    written.vinoParam.compileOnly = 1;     // not stored
    written.trtShapes = {{1, 2}};          // not stored
    ASSERT_TRUE(Write(written));

    _InferenceParam read;
    ASSERT_TRUE(Configs(m_file, kModel).ReadInferParam(read));
    ExpectSameStoredFields(read, written);
    EXPECT_FALSE(read.vinoParam.isOnnxFormat);
    EXPECT_EQ(read.vinoParam.compileOnly, 0);
    EXPECT_TRUE(read.trtShapes.empty());
}

TEST_F(ConfigsWrite, ShapesWithAZeroOrNoDimensionDoNotSurvive) {
    _InferenceParam written;
    written.modelParam.dynamicShapes = {{"a", {}}, {"b", {1, 0, 4}}};
    ASSERT_TRUE(Write(written));
    EXPECT_THAT(ReadText(m_file), testing::HasSubstr("dynamicNames = a b\ndynamicShapes = 1 0 4\n"));
    _InferenceParam read;
    ASSERT_TRUE(Configs(m_file, kModel).ReadInferParam(read));
    EXPECT_EQ(read.modelParam.dynamicShapes, (std::map<std::string, std::vector<int32_t>>{{"a", {1}}, {"b", {4}}}));
}

TEST_F(ConfigsWrite, ExistingFileKeepsItsOtherSections) {
    WriteText(m_file, "[faceDet]\nthreshold = 0.6\n[FaceAlignModelParam]\nmodelPath = align.bin\n"
                      "[OpenCLParam]\nuseOpenCL = 1\n");
    ASSERT_TRUE(Write(_InferenceParam()));
    const std::string text = ReadText(m_file);
    EXPECT_THAT(text, testing::HasSubstr("\n[FaceAlignModelParam]\nmodelPath = align.bin\n"));
    EXPECT_THAT(text, testing::HasSubstr("\n[faceDet]\nthreshold = 0.6\n"));
    EXPECT_THAT(text, testing::HasSubstr("\n[OpenCLParam]\nclDeviceID = 1\nuseOpenCL = 0\n"));

    // A second network's section joins the first one's.
    _InferenceParam align;
    align.modelParam.modelPath = "align-v2.bin";
    ASSERT_TRUE(Write(align, "FaceAlignModelParam"));
    _InferenceParam det;
    _InferenceParam alignRead;
    ASSERT_TRUE(Configs(m_file, kModel).ReadInferParam(det));
    ASSERT_TRUE(Configs(m_file, "FaceAlignModelParam").ReadInferParam(alignRead));
    EXPECT_EQ(det.modelParam.modelPath, "");
    EXPECT_EQ(alignRead.modelParam.modelPath, "align-v2.bin");
    EXPECT_THAT(ReadText(m_file), testing::HasSubstr("\n[faceDet]\nthreshold = 0.6\n"));
}

TEST_F(ConfigsWrite, UnwritableFileFailsAtTheVersion) {
    const auto file = m_dir / "missing-dir" / "cpu.ini";
    EXPECT_FALSE(BInferenceEngine::WriteInferConfig(m_dir.path(), file, kModel, _InferenceParam()));
    EXPECT_THAT(Logged(),
                ElementsAre(LogEntry{plog::error, "BInferenceEngine::WriteInferConfig", "WriteVersion failed."}));
}

TEST_F(ConfigsWrite, UnparsableExistingFileIsLeftAlone) {
    const std::string original = "\xEF\xBB\xBF[OpenCLParam]\nuseOpenCL = 1\n";
    WriteText(m_file, original);
    EXPECT_FALSE(Write(_InferenceParam()));
    EXPECT_EQ(ReadText(m_file), original);
    const auto logged = Logged();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].severity, plog::error);
    EXPECT_EQ(logged[0].func, "BInferenceEngine::WriteInferConfig");
    EXPECT_THAT(logged[0].message, testing::StartsWith("WriteVersion failed: "));
}

} // namespace
