// The module's and the networks' initialisation: the configuration each reads, the
// network each makes, and the network shapes each refuses.
#include "bkg_test_support.h"

#include "bkg/bkg_seg.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "infer/path_text.h"

#include <opencv2/core/ocl.hpp>

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

BkgParam OrtParam(int32_t algoType) {
    BkgParam param;
    param.algoType = algoType;
    param.inferenceParam.inferenceType = kInferOnnxRuntime;
    return param;
}

class BkgInitTest : public BkgModuleTest {
protected:
    void SetUp() override {
        BkgModuleTest::SetUp();
        ASSERT_TRUE(BkgSeg::GetBestConfigByDeviceInfo(AlgoParam(), m_preset));
        algo_test::TestLog().clear();
    }
    fs::path m_preset;
};

TEST_F(BkgInitTest, ExplicitPathIsNamedAtStartAndEnd) {
    ScriptedBackEnd backEnd(YXSegTensors());
    BkgSeg module{_LogParam{}};
    ASSERT_TRUE(module.Init(m_preset));
    const std::string path = PathToUtf8(m_preset);
    EXPECT_THAT(MessagesOf("BkgSeg::Init"),
                IsSupersetOf(std::vector<std::string>{"ConfigFile is not empty, use input config: " + path,
                                                      "TQYXSeg Init success.", "BkgSeg Init end with: " + path}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BkgInitTest, FromTheAlgorithmParametersTheChosenPresetIsUsed) {
    ScriptedBackEnd backEnd(YXSegTensors());
    BkgSeg module{_LogParam{}};
    ASSERT_TRUE(module.Init(AlgoParam()));
    EXPECT_THAT(MessagesOf("BkgSeg::Init"), Contains("BkgSeg Init end with: " + PathToUtf8(m_preset)));

    _AlgoParam unwritable = AlgoParam();
    unwritable.storePath = m_temp.path() / "file";
    algo_test::WriteText(unwritable.storePath, "");
    EXPECT_FALSE(module.Init(unwritable));
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Init",
                                         "GetBestConfigByDeviceInfo failed: " + PathToUtf8(unwritable.storePath))));
}

TEST_F(BkgInitTest, UnknownAlgoTypeCreatesNoNetwork) {
    ScriptedBackEnd backEnd(YXSegTensors());
    algo_test::EditText(m_preset, "algoType = 1", "algoType = 2");
    BkgSeg module{_LogParam{}};
    EXPECT_FALSE(module.Init(m_preset));
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Init", "AlgoType not support: 2")));
    EXPECT_EQ(backEnd.last, nullptr);
}

TEST_F(BkgInitTest, AMissingOpticalFlowKeyFailsAndAMissingThresholdDoesNot) {
    ScriptedBackEnd backEnd(YXSegTensors());
    algo_test::EditText(m_preset, "detThreshold = 0.4\n", "");
    BkgSeg module{_LogParam{}};
    EXPECT_TRUE(module.Init(m_preset));
    algo_test::EditText(m_preset, "useOpticalFlow = 0\n", "");
    EXPECT_FALSE(module.Init(m_preset));
    EXPECT_THAT(Errors(),
                Contains(Error("BkgSegConfigs::ReadBkgSegParam", "Read BkgSeg: useOpticalFlow param failed.")));
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::Init", "ReadBkgSegConfig failed.")));
}

TEST_F(BkgInitTest, AMissingFileFailsBeforeAnyNetwork) {
    BkgSeg module{_LogParam{}};
    const fs::path missing = m_temp.path() / "none.ini";
    EXPECT_FALSE(module.Init(missing));
    EXPECT_THAT(Errors(), Contains(Error("BkgSeg::ReadBkgSegConfig", "ConfigFile not exist: " + PathToUtf8(missing))));
}

TEST_F(BkgInitTest, OpenClOffInTheConfigurationIsOffForTheProcess) {
    ScriptedBackEnd backEnd(YXSegTensors());
    BkgSeg module{_LogParam{}};
    ASSERT_TRUE(module.Init(m_preset));
    EXPECT_THAT(MessagesOf("BkgSeg::ReadBkgSegConfig"), Contains("UseOpenCL: false."));
    EXPECT_FALSE(cv::ocl::useOpenCL());
}

TEST_F(BkgInitTest, SegmenterTakesTheModulesThreshold) {
    ScriptedBackEnd backEnd(YXSegTensors());
    TQYXSeg seg{_LogParam{}};
    BkgParam param = OrtParam(1);
    param.detThreshold = 0.25f;
    ASSERT_TRUE(seg.Init(param));
    EXPECT_FLOAT_EQ(seg.ScoreThreshold(), 0.25f);
    ASSERT_TRUE(seg.Init(m_preset, 0.6f));
    EXPECT_FLOAT_EQ(seg.ScoreThreshold(), 0.6f);
}

TEST_F(BkgInitTest, NetworksRefuseOpenCvDnn) {
    ScriptedBackEnd backEnd(YXSegTensors());
    BkgParam param = OrtParam(1);
    param.inferenceParam.inferenceType = kInferOpenCVDnn;
    EXPECT_FALSE(TQYXSeg{_LogParam{}}.Init(param));
    EXPECT_FALSE(Rvm{_LogParam{}}.Init(param));
    EXPECT_THAT(Errors(),
                IsSupersetOf(std::vector<LogEntry>{Error("TQYXSeg::Init", "TQYXSeg DNN inference is not supported."),
                                                   Error("Rvm::Init", "Rvm DNN inference is not supported.")}));
    EXPECT_EQ(backEnd.last, nullptr);
}

struct ShapeCase {
    std::string what;
    EngineTensors tensors;
    std::vector<LogEntry> errors;
};

TEST_F(BkgInitTest, MattingNetworkOfAnotherShapeIsRefusedAtInit) {
    EngineTensors sixth = RvmTensors();
    sixth.outputNames.push_back("r5o");
    sixth.outputShapes.push_back({1, 8, 4, 4});
    EngineTensors fourth = RvmTensors();
    fourth.outputNames.pop_back();
    fourth.outputShapes.pop_back();
    EngineTensors misfit = RvmTensors();
    misfit.outputShapes[2] = {1, 20, 34, 61};
    EngineTensors noAlpha = RvmTensors();
    noAlpha.outputNames[0] = "alpha";
    EngineTensors flatSrc = RvmTensors();
    flatSrc.inputShapes[4] = {1, 3, 135};
    EngineTensors fourInputs = RvmTensors();
    fourInputs.inputNames.erase(fourInputs.inputNames.begin());
    fourInputs.inputShapes.erase(fourInputs.inputShapes.begin());
    const ShapeCase cases[] = {
        {"sixth output",
         sixth,
         {Error("Rvm::RvmInputInit", "inputShapes or outData size error."),
          Error("Rvm::RvmInit", "RvmInputInit failed.")}},
        {"four outputs", fourth, {Error("Rvm::RvmInputInit", "inputShapes or outData size error.")}},
        {"state of another size", misfit, {Error("Rvm::RvmInputInit", "inputShapes or outData size error.")}},
        {"no pha",
         noAlpha,
         {Error("Rvm::GetOutputShape", "pha's shape not found."), Error("Rvm::RvmInit", "GetOutputShape failed.")}},
        {"src of three dimensions", flatSrc, {Error("Rvm::GetInputShape", "src's shape error.")}},
        {"four inputs", fourInputs, {Error("Rvm::RvmInputInit", "inputShapes or inputNames size error.")}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        algo_test::TestLog().clear();
        ScriptedBackEnd backEnd(c.tensors);
        Rvm rvm{_LogParam{}};
        EXPECT_FALSE(rvm.Init(OrtParam(0)));
        EXPECT_THAT(Errors(), IsSupersetOf(c.errors));
        EXPECT_THAT(Errors(), Contains(Error("Rvm::Init", "RvmInit failed.")));
        SegMask mask;
        EXPECT_FALSE(rvm.RvmProcess(cv::Mat(8, 8, CV_8UC3), _ReplaceParam{}, mask));
    }
}

TEST_F(BkgInitTest, SegmenterOfAnotherShapeIsRefusedAtInit) {
    EngineTensors fewCoeffs = YXSegTensors();
    fewCoeffs.outputShapes[0] = {1, 5 + 16, 25};
    EngineTensors flatProto = YXSegTensors();
    flatProto.outputShapes[1] = {1, 32, 1600};
    EngineTensors noDet = YXSegTensors();
    noDet.outputNames[0] = "boxes";
    EngineTensors flatInput = YXSegTensors();
    flatInput.inputShapes[0] = {1, 3, 160};
    const ShapeCase cases[] = {
        {"coefficients",
         fewCoeffs,
         {Error("TQYXSeg::GetOutputShape", "output0's coefficient count does not match output1.")}},
        {"prototypes", flatProto, {Error("TQYXSeg::GetOutputShape", "output1's shape error.")}},
        {"no output0", noDet, {Error("TQYXSeg::GetOutputShape", "output0's shape not found.")}},
        {"input", flatInput, {Error("TQYXSeg::GetInputShape", "images's shape error.")}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        algo_test::TestLog().clear();
        ScriptedBackEnd backEnd(c.tensors);
        TQYXSeg seg{_LogParam{}};
        EXPECT_FALSE(seg.Init(OrtParam(1)));
        EXPECT_THAT(Errors(), IsSupersetOf(c.errors));
        EXPECT_THAT(Errors(), Contains(Error("TQYXSeg::Init", "TQYXSegInit failed.")));
        SegMask mask;
        EXPECT_FALSE(seg.TQYXSegProcess(cv::Mat(8, 8, CV_8UC3), _ReplaceParam{}, mask));
    }
}

} // namespace
} // namespace bkg_test
